#pragma once
// The small-control rule, written once for every control that takes a tap: a press takes
// the touch focus, a finger that moves more than 10 points (either direction) hands the
// touch to the surrounding scroll view (or lets it go when there is none), and a release
// within 7 points of the start in both directions, while the control still holds the
// focus, is a tap. A cancelled touch never taps.
#include <functional>

namespace platform {

class DisplayObject;
class ScrollView;
class TouchDispatcher;
struct TouchEvent;

struct TapGesture {
    static constexpr double HandOver = 10;
    static constexpr double TapSlop = 7;
    static bool movedBeyondHandOver(const TouchEvent& e);
    static bool isTap(const TouchEvent& e);

    ScrollView* scroller = nullptr;         // takes the touch over when the finger moves on
    std::function<void(bool down)> pressed; // the control's highlight, on while it holds the touch
    std::function<void()> onTap;            // may delete the control

    // Runs one touch phase of the rule for control, the object that takes the focus (the
    // object e was delivered to, or a group around it). Always consumes the event.
    bool handle(TouchDispatcher& touch, DisplayObject* control, const TouchEvent& e) const;
};

} // namespace platform
