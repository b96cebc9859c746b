#pragma once
// Every hook of the modules is subscribed to here at start-up, once the shell exists; nothing
// else fills one. A hook is an event of the module that emits it (named for what happened
// there); the subscribers are the modules above it.
namespace mod {

class App;

void wireHooks(App& app);

} // namespace mod
