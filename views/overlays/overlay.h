#pragma once
// What the screens above home (winners and losers, bookmarks, login, registration) share:
// reaching the home screen beneath, putting the tab bar back on top when they go, and
// invisible touch areas.
#include <functional>

namespace mod {
class App;
}

namespace platform {
class Group;
class Rect;
} // namespace platform

namespace views {

class PolicyHost;

// The home screen as the overlays see it, or nullptr when there is none.
PolicyHost* homeHost(mod::App& app);
// The tab bar went under the overlay when it opened; it returns above the stage, under the
// status bar strip.
void putMenuBack(mod::App& app);
// An invisible area w x h that takes every touch given to it and runs onBegin when one
// begins (nothing when empty).
platform::Rect* touchArea(platform::Group* parent, double w, double h, std::function<void()> onBegin);

} // namespace views
