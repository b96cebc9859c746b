#pragma once
// The app names fonts by the families of the phone ("BebasNeue", "Arial", "DroidSans",
// "Helvetica"); this maps them onto faces installed on the machine.
namespace platform {

// Registers the faces and the family substitutions; safe to call more than once. Needs a
// QGuiApplication.
void registerFonts();

} // namespace platform
