#pragma once
// The touch area: a rectangle that takes touches without being seen, over a picture or a
// text too small to hit or with no touch of its own.
#include "platform/display/display.h"

#include <QColor>
#include <functional>

namespace mod {

// At alpha 0: the platform delivers touches to it only because it is hit-testable.
platform::Rect* touchArea(platform::Group* parent, double width, double height, platform::TouchHandler onTouch = {});
// Painted at alpha 0.01 in colour: no eye sees it, but the automation dump lists it, so a
// script finds the control.
platform::Rect* faintTouchArea(platform::Group* parent, double width, double height, const QColor& colour,
                               platform::TouchHandler onTouch = {});
// A handler that runs fn when a touch begins and keeps every phase from what lies beneath.
platform::TouchHandler onTouchBegan(std::function<void()> fn);

} // namespace mod
