#include "platform/input/tapgesture.h"

#include "platform/input/scrollview.h"
#include "platform/input/touch.h"

#include <QPointer>
#include <cmath>

namespace platform {

bool TapGesture::movedBeyondHandOver(const TouchEvent& e)
{
    return std::abs(e.x - e.xStart) > HandOver || std::abs(e.y - e.yStart) > HandOver;
}

bool TapGesture::isTap(const TouchEvent& e)
{
    return std::abs(e.x - e.xStart) <= TapSlop && std::abs(e.y - e.yStart) <= TapSlop;
}

bool TapGesture::handle(TouchDispatcher& touch, DisplayObject* control, const TouchEvent& e) const
{
    // A control that lost the focus (to a scroll view, or because the finger moved on and
    // came back) is out of this touch: only its highlight still goes off.
    const bool focused = control && touch.focus(e.id) == control;
    switch (e.phase) {
    case TouchPhase::Began:
        touch.setFocus(control, e.id);
        if (pressed)
            pressed(true);
        break;
    case TouchPhase::Moved:
        if (focused && movedBeyondHandOver(e)) {
            if (pressed)
                pressed(false);
            touch.setFocus(nullptr, e.id);
            if (scroller)
                scroller->takeFocus(e);
        }
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        if (pressed)
            pressed(false);
        if (!focused)
            break;
        touch.setFocus(nullptr, e.id);
        if (e.phase == TouchPhase::Ended && isTap(e) && onTap) {
            // The action may remove the control and this rule with it, so it runs from a
            // copy, last.
            const std::function<void()> fire = onTap;
            fire();
        }
        break;
    }
    return true;
}

} // namespace platform
