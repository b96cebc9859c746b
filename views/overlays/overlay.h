#pragma once
// What the screens above home (winners and losers, bookmarks, login, registration) share:
// putting the tab bar back on top when they go, and invisible touch areas. They reach the
// home screen beneath through mod::flow::homeScreen.
#include <functional>

namespace mod {
class App;
}

namespace platform {
class Group;
class Rect;
} // namespace platform

namespace views {

// The tab bar went under the overlay when it opened; it returns above the stage, under the
// status bar strip.
void putMenuBack(mod::App& app);
// An invisible area w x h that takes every touch given to it and runs onBegin when one
// begins (nothing when empty).
platform::Rect* touchArea(platform::Group* parent, double w, double h, std::function<void()> onBegin);

} // namespace views
