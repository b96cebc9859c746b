#pragma once
// Touch with a phone's semantics: hit testing top-down, handlers that consume or pass an
// event on, touch focus, scroll views taking a touch over from a child, and the
// runtime-wide listeners that see whatever nobody consumed.
#include <QPointF>
#include <QPointer>
#include <functional>
#include <memory>

namespace platform {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;             // content points
    double xStart = 0, yStart = 0;   // where this touch began
    int id = 0;                      // one finger = one id
    double time = 0;                 // clock ms
    DisplayObject* target = nullptr; // the object the event is delivered to
};

// Returns true when the event was consumed.
using TouchHandler = std::function<bool(const TouchEvent&)>;

class Stage;

class TouchDispatcher {
public:
    explicit TouchDispatcher(Stage& stage);

    // Delivers one touch phase at a content point: to the focus holder when there is one,
    // otherwise top-down to every object under the point until one consumes it, then to the
    // runtime-wide listeners.
    void dispatch(TouchPhase phase, double x, double y, int id = 0);

    // All later phases of touch id go to obj alone, consumed or not (nullptr releases);
    // the focus ends with the touch. A focus holder that is deleted drops the focus.
    void setFocus(DisplayObject* obj, int id = 0);
    DisplayObject* focus(int id = 0) const;

    // Listeners that see every touch nobody consumed; returns an id for removal.
    int addRuntimeListener(TouchHandler fn);
    void removeRuntimeListener(int id);

    // Hands touch e.id over to obj (a scroll view taking a touch from a child): obj gets
    // the focus, and the object e was delivered to gets a Cancelled phase.
    void handOver(DisplayObject* obj, const TouchEvent& e);

    // A modal layer: objects below it in z-order, and the runtime listeners, get nothing;
    // touches its own objects do not consume are swallowed. nullptr ends it.
    void setModal(DisplayObject* layer);
    DisplayObject* modal() const;

    // Whether a touch of this id is down (between Began and Ended/Cancelled).
    bool isDown(int id = 0) const;

private:
    struct Impl;
    Stage& m_stage;
    std::shared_ptr<Impl> m_impl;
};

} // namespace platform
