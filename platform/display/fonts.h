#pragma once
// The app names fonts by the families of the phone ("BebasNeue", "Arial", "DroidSans",
// "Helvetica"); this maps them onto faces installed on the machine.
class QString;

namespace platform {

// Starts reading the system's font configuration on a worker thread, so that it is read by
// the time registerFonts (which waits for it) needs it. Before the application object, once.
void readFontConfigurationAhead();

// Starts listing the faces into Qt's font database on a worker thread once the configuration
// read ahead is in. After the application object, before its first text; once.
void readFontDatabaseAhead();

// Registers the faces and the family substitutions; safe to call more than once. Needs a
// QGuiApplication.
void registerFonts();

// The installed family a font name of the app's stands for, where its face is installed; the
// name itself otherwise. Asking Qt for a name no face carries costs it a search through
// every face for the nearest one, at each new font size. GUI thread.
QString installedFamily(const QString& name);

} // namespace platform
