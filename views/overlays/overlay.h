#pragma once
// What the screens above home (winners and losers, bookmarks, login, registration) share:
// putting the tab bar back on top when they go. They reach the home screen beneath through
// mod::flow::homeScreen.
namespace mod {
class App;
}

namespace views {

// The tab bar went under the overlay when it opened; it returns above the stage, under the
// status bar strip.
void putMenuBack(mod::App& app);

} // namespace views
