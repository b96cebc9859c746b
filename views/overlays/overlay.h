#pragma once
// What the screens above home (winners and losers, bookmarks, login, registration) share:
// reaching the home screen beneath and putting the tab bar back on top when they go.
namespace mod {
class App;
}

namespace views {

class PolicyHost;

// The home screen as the overlays see it, or nullptr when there is none.
PolicyHost* homeHost(mod::App& app);
// The tab bar went under the overlay when it opened; it returns above the stage, under the
// status bar strip.
void putMenuBack(mod::App& app);

} // namespace views
