#pragma once
// Every hook between the modules, and from the modules to the screens, is filled here at
// start-up, once the shell exists; nothing else fills one. A hook whose screen is not built
// yet gets an explicit stand-in, so building the screen replaces one line.
namespace mod {

class App;

void wireHooks(App& app);

} // namespace mod
