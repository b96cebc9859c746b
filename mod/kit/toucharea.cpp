/*
 * Builds unseen rectangles that take touches, and wraps a plain callback as a touch handler. Both
 * public rectangle functions go through area() and differ only in the colour and alpha they pass.
 */
#include "mod/kit/toucharea.h"

namespace mod {

namespace {

platform::Rect* area(platform::Group* parent, double width, double height, const QColor& colour, double alpha,
                     platform::TouchHandler onTouch)
{
    auto* r = new platform::Rect(width, height, parent);
    r->setFillColor(colour);
    r->setAlpha(alpha);
    r->setHitTestable(true);
    r->onTouch = std::move(onTouch);
    return r;
}

} // namespace

platform::Rect* touchArea(platform::Group* parent, double width, double height, platform::TouchHandler onTouch)
{
    return area(parent, width, height, Qt::white, 0, std::move(onTouch));
}

platform::Rect* faintTouchArea(platform::Group* parent, double width, double height, const QColor& colour,
                               platform::TouchHandler onTouch)
{
    return area(parent, width, height, colour, 0.01, std::move(onTouch));
}

platform::TouchHandler onTouchBegan(std::function<void()> fn)
{
    return [fn = std::move(fn)](const platform::TouchEvent& e) {
        // An empty fn is allowed: the handler then does nothing but keep the touch, as it returns
        // true in every phase.
        if (e.phase == platform::TouchPhase::Began && fn)
            fn();
        return true;
    };
}

} // namespace mod
