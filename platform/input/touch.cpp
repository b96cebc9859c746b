#include "platform/input/touch.h"

#include "platform/core/clock.h"
#include "platform/display/display.h"
#include "platform/scene/stage.h"

#include <map>
#include <vector>

namespace platform {

struct TouchDispatcher::Impl {
    struct Touch {
        QPointF start;
        QPointer<DisplayObject> focus;
    };
    std::map<int, Touch> touches;
    std::map<int, TouchHandler> listeners;
    int nextListener = 1;
    QPointer<DisplayObject> modal;
    // Held while a finger is down, so the clock (and with it the time stamps of the
    // touch phases a scroll view's speed is read from) runs on during a drag.
    Clock::ListenerId awake = 0;
    Clock& clock;

    explicit Impl(Clock& c)
        : clock(c)
    {
    }
    ~Impl()
    {
        if (awake)
            clock.removeFrameListener(awake);
    }

    // Collects the objects under a scene point, top-down: within a group its children
    // from the top, then the group itself. Returns whether anything in obj was hit; stop
    // is set once the modal layer has been walked, as nothing below it may see the touch.
    bool collect(DisplayObject* obj, const QPointF& scenePt, std::vector<QPointer<DisplayObject>>& out,
                 bool& stop) const
    {
        if (!obj->isVisible())
            return false;
        const QPointF local = obj->sceneTransform().inverted().map(scenePt);
        const bool shows = obj->effectiveOpacity() > 0 || obj->isHitTestable();
        bool hit = false;
        if (auto g = dynamic_cast<Group*>(obj)) {
            if (g->clip().isNull() || g->clip().contains(local)) {
                for (int i = g->numChildren() - 1; i >= 0 && !stop; --i)
                    hit = collect(g->child(i), scenePt, out, stop) || hit;
                if (shows && g->hitsLocal(local))
                    hit = true;
                if (hit)
                    out.emplace_back(g);
            }
        } else if (shows && obj->hitsLocal(local)) {
            out.emplace_back(obj);
            hit = true;
        }
        if (obj == modal.data())
            stop = true;
        return hit;
    }

    void toListeners(TouchEvent e)
    {
        e.target = nullptr;
        std::vector<int> ids;
        for (const auto& [id, fn] : listeners)
            ids.push_back(id);
        for (int id : ids) {
            auto it = listeners.find(id);
            if (it == listeners.end())
                continue;
            auto fn = it->second; // the listener may remove itself
            fn(e);
        }
    }
};

TouchDispatcher::TouchDispatcher(Stage& stage)
    : m_stage(stage)
    , m_impl(std::make_shared<Impl>(stage.clock()))
{
}

void TouchDispatcher::dispatch(TouchPhase phase, double x, double y, int id)
{
    // Handlers may delete objects or this dispatcher's stage; keep the state alive.
    std::shared_ptr<Impl> d = m_impl;
    if (phase == TouchPhase::Began)
        d->touches[id] = Impl::Touch{QPointF(x, y), nullptr};
    else if (!d->touches.count(id))
        return; // a move or end without a press (the finger came from outside)
    Impl::Touch& t = d->touches[id];
    TouchEvent e;
    e.phase = phase;
    e.x = x;
    e.y = y;
    e.xStart = t.start.x();
    e.yStart = t.start.y();
    e.id = id;
    const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;

    Clock& clock = d->clock;
    if (!d->awake)
        d->awake = clock.addFrameListener([](double) {});
    e.time = clock.now();
    auto finish = [d, id, ends, &clock] {
        if (ends)
            d->touches.erase(id);
        if (d->touches.empty() && d->awake) {
            clock.removeFrameListener(d->awake);
            d->awake = 0;
        }
    };

    if (QPointer<DisplayObject> f = t.focus) {
        e.target = f;
        f->handleTouch(e);
        finish();
        return;
    }

    std::vector<QPointer<DisplayObject>> hits;
    bool stop = false;
    d->collect(m_stage.root(), QPointF(x, y), hits, stop);
    bool consumed = false;
    for (const QPointer<DisplayObject>& h : hits) {
        if (!h)
            continue;
        e.target = h;
        if (h->handleTouch(e)) {
            consumed = true;
            break;
        }
    }
    if (!consumed && !(d->modal && stop))
        d->toListeners(e);
    finish();
}

void TouchDispatcher::setFocus(DisplayObject* obj, int id)
{
    auto it = m_impl->touches.find(id);
    if (it != m_impl->touches.end()) // focus lives as long as its touch
        it->second.focus = obj;
}

DisplayObject* TouchDispatcher::focus(int id) const
{
    auto it = m_impl->touches.find(id);
    return it == m_impl->touches.end() ? nullptr : it->second.focus.data();
}

int TouchDispatcher::addRuntimeListener(TouchHandler fn)
{
    const int id = m_impl->nextListener++;
    m_impl->listeners[id] = std::move(fn);
    return id;
}

void TouchDispatcher::removeRuntimeListener(int id)
{
    m_impl->listeners.erase(id);
}

void TouchDispatcher::handOver(DisplayObject* obj, const TouchEvent& e)
{
    // The child hears of the loss first: it may release the focus it held, which must not
    // undo the hand-over.
    QPointer<DisplayObject> from = e.target;
    QPointer<DisplayObject> to = obj;
    if (from && from != obj) {
        TouchEvent c = e;
        c.phase = TouchPhase::Cancelled;
        from->handleTouch(c);
    }
    auto it = m_impl->touches.find(e.id);
    if (it != m_impl->touches.end())
        it->second.focus = to;
}

void TouchDispatcher::setModal(DisplayObject* layer)
{
    m_impl->modal = layer;
}
DisplayObject* TouchDispatcher::modal() const
{
    return m_impl->modal.data();
}
bool TouchDispatcher::isDown(int id) const
{
    return m_impl->touches.count(id) != 0;
}

} // namespace platform
