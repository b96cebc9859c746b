#pragma once
// Tweened transitions on the app clock. A tween keeps its target weakly: a target removed
// mid-way simply ends the tween (no callback).
// Hand-written rather than QPropertyAnimation: Qt's animations run on their own timer, not the
// steppable clock that tests drive.
#include "platform/core/clock.h"

#include <QEasingCurve>
#include <QPointer>
#include <functional>
#include <optional>

namespace platform {

class DisplayObject;

struct TweenParams {
    double time = 500;                                           // ms
    double delay = 0;                                            // ms
    QEasingCurve easing = QEasingCurve::Linear;                  // e.g. QEasingCurve::OutExpo
    std::optional<double> x, y, alpha, xScale, yScale, rotation; // end values
    // When above 0, x and y step by whole multiples of it (a device pixel, in points): a layer
    // moved so keeps every picture inside it on the same fraction of a pixel, so the pictures
    // Qt keeps of its texts and lines stay good all through the move.
    double step = 0;
    std::function<void()> onComplete;
};

class Tweens {
public:
    using Id = int;
    explicit Tweens(Clock& clock);
    ~Tweens();
    Id to(DisplayObject* target, TweenParams p);
    // Starts at the given values and tweens to the object's current ones.
    Id from(DisplayObject* target, TweenParams p);
    void cancel(Id id);
    void cancelAll(DisplayObject* target);
    void pause(Id id);
    void resume(Id id);
    bool isRunning(Id id) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
