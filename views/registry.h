#pragma once
// Every screen of the app, registered with the scene manager under its name.
namespace mod {
class App;
}

namespace views {

// Registers every screen factory. Start-up calls it before the shell is built.
void registerScreens(mod::App& app);

} // namespace views
