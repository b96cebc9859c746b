/*
 * Moves the app's time forward and runs the timers and listeners that are due. Handlers run only
 * inside frame(), which advance() calls in steps and the pump's QTimer calls through pumpFrame().
 * With the pump, app time is the elapsed real time plus a correction that fast time raises and a
 * hold lowers. Since the pump stops or rests when little is scheduled, m_now can lag behind, and
 * wake() must bring it up to date and restart the beat before new due times are worked out from
 * it.
 */
#include "platform/core/clock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <optional>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace platform {

struct Clock::RealTime {
    std::function<double()> elapsedMs;
    std::function<bool()> busy;   // fast time only
    // Releasing a hold lowers this too, so it can be negative.
    double skipped = 0;           // app time jumped over in fast time
    bool resting = false;         // no listener: the next beat is the next timer
    std::optional<double> heldAt; // the real time the pump was held at
    QTimer pump;
};

Clock::Clock() = default;
// Defined here because unique_ptr needs the complete RealTime to destroy it.
Clock::~Clock() = default;

double Clock::now() const
{
    return pumpSleeping() ? pumpTime() : m_now;
}

double Clock::pumpTime() const
{
    const RealTime& rt = *m_realTime;
    return (rt.heldAt ? *rt.heldAt : rt.elapsedMs()) + rt.skipped;
}

void Clock::holdPump(bool held)
{
    if (!m_realTime || held == m_realTime->heldAt.has_value())
        return;
    RealTime& rt = *m_realTime;
    if (held) {
        rt.heldAt = rt.elapsedMs();
        rt.pump.stop();
        return;
    }
    // The time held is no part of the app's.
    rt.skipped -= rt.elapsedMs() - *rt.heldAt;
    // Held at 1000 and released at 1250, skipped drops by 250, so app time continues from where it
    // stood.
    rt.heldAt.reset();
    if (hasWork())
        rt.pump.start();
}

bool Clock::isFastTime() const
{
    return m_realTime && m_realTime->busy;
}

bool Clock::pumpSleeping() const
{
    return m_realTime && (!m_realTime->pump.isActive() || m_realTime->resting);
}

double Clock::pumpInterval() const
{
    if (!m_realTime || !m_realTime->pump.isActive())
        return std::numeric_limits<double>::infinity();
    return m_realTime->pump.interval();
}

Clock::TimerId Clock::timer(double delayMs, std::function<void()> fn, int iterations)
{
    wake(); // first, so a sleeping pump's clock is current before the due time is set
    // Timers and listeners share one counter that only goes up, so an old id does not come to mean
    // a newer timer.
    const TimerId id = m_nextId++;
    m_timers[id] = Timer{m_now + delayMs, delayMs, iterations, false, 0, std::move(fn)};
    return id;
}

void Clock::cancel(TimerId id)
{
    m_timers.erase(id);
}

void Clock::pause(TimerId id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end() || it->second.paused)
        return;
    it->second.paused = true;
    it->second.leftWhenPaused = it->second.due - m_now;
}

void Clock::resume(TimerId id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end() || !it->second.paused)
        return;
    // The new due time is built on m_now, so that must be current: 300 ms left, resumed at 2000,
    // gives 2300.
    wake();
    it->second.paused = false;
    it->second.due = m_now + it->second.leftWhenPaused;
}

bool Clock::isActive(TimerId id) const
{
    return m_timers.count(id) != 0;
}

Clock::ListenerId Clock::addFrameListener(std::function<void(double)> fn)
{
    const ListenerId id = m_nextId++;
    m_listeners[id] = std::move(fn);
    wake();
    return id;
}

void Clock::removeFrameListener(ListenerId id)
{
    m_listeners.erase(id);
}

bool Clock::hasWork() const
{
    if (!m_listeners.empty())
        return true;
    for (const auto& [id, t] : m_timers)
        if (!t.paused)
            return true;
    return false;
}

double Clock::nextDue() const
{
    double due = m_listeners.empty() ? std::numeric_limits<double>::infinity() : m_now + FrameMs;
    for (const auto& [id, t] : m_timers)
        if (!t.paused)
            due = std::min(due, t.due);
    return due;
}

void Clock::frame(double at)
{
    if (at > m_now)
        m_now = at;

    // Handlers may add or cancel timers and listeners: walk over a snapshot of ids and
    // look each one up again before running it.
    std::vector<TimerId> due;
    // The tolerance absorbs rounding from adding up frame lengths, which could otherwise delay a
    // timer by a whole frame.
    for (const auto& [id, t] : m_timers)
        if (!t.paused && t.due <= m_now + 1e-9)
            due.push_back(id);
    // Ids come out of the map in ascending order, so timers due in one frame fire in order of
    // creation, not of due time.
    for (TimerId id : due) {
        auto it = m_timers.find(id);
        if (it == m_timers.end() || it->second.paused)
            continue;
        Timer& t = it->second;
        auto fn = t.fn; // the handler may cancel (and so destroy) its own record
        bool last = false;
        if (t.remaining == 1) {
            last = true;
        } else {
            if (t.remaining > 1)
                --t.remaining;
            // Counting from the old due time keeps a steady rhythm: a 50 ms timer due at 50 but
            // run at 67 is next due at 100. Firings missed in a long gap are dropped, not made up.
            t.due += t.delay > 0 ? t.delay : FrameMs;
            if (t.due <= m_now)
                t.due = m_now + (t.delay > 0 ? t.delay : FrameMs);
        }
        // Erased before the call, so isActive() is already false inside the last handler; t must
        // not be used after this.
        if (last)
            m_timers.erase(it);
        fn();
    }

    // Taken after the timers ran, so a listener added by a timer handler already runs in this
    // frame.
    std::vector<ListenerId> ids;
    ids.reserve(m_listeners.size());
    for (const auto& [id, fn] : m_listeners)
        ids.push_back(id);
    for (ListenerId id : ids) {
        auto it = m_listeners.find(id);
        if (it == m_listeners.end())
            continue;
        auto fn = it->second;
        fn(m_now);
    }
}

void Clock::advance(double ms)
{
    double left = ms;
    while (left > 1e-9) {
        const double step = left < FrameMs ? left : FrameMs;
        left -= step;
        frame(m_now + step);
    }
}

void Clock::startRealTime(std::function<double()> elapsedMs)
{
    if (m_realTime)
        return;
    m_realTime = std::make_unique<RealTime>();
    if (!elapsedMs) {
        auto since = std::make_shared<QElapsedTimer>();
        since->start();
        elapsedMs = [since] { return double(since->elapsed()); };
    }
    m_realTime->elapsedMs = std::move(elapsedMs);
    m_realTime->pump.setTimerType(Qt::PreciseTimer);
    m_realTime->pump.setInterval(int(FrameMs));
    QObject::connect(&m_realTime->pump, &QTimer::timeout, [this] { pumpFrame(); });
    wake();
}

void Clock::startFastTime(std::function<bool()> busy, std::function<double()> elapsedMs)
{
    startRealTime(std::move(elapsedMs));
    m_realTime->busy = std::move(busy);
}

void Clock::pumpFrame()
{
    if (!m_realTime)
        return;
    RealTime& rt = *m_realTime;
    rt.resting = false;
    const bool fast = rt.busy && !rt.busy();
    if (fast) {
        // At 1000 with the next work due at 1500, skipped grows by 500 and the frame below runs at
        // about 1500.
        const double due = nextDue(), at = pumpTime();
        if (due > at && due != std::numeric_limits<double>::infinity())
            rt.skipped += due - at;
    }
    frame(pumpTime());
    if (!hasWork()) {
        rt.pump.stop(); // an idle app takes no CPU
        return;
    }
    if (rt.busy) {
        rt.pump.setInterval(rt.busy() ? int(FrameMs) : 0);
    } else if (m_listeners.empty()) {
        // Nothing moves before the next timer: sleep until it is due.
        rt.resting = true;
        // Rounding up keeps the beat from coming a fraction before the timer is due; an overdue
        // timer gives 0.
        const double wait = std::ceil(nextDue() - pumpTime());
        rt.pump.setInterval(int(std::clamp(wait, 0.0, double(std::numeric_limits<int>::max()))));
    } else {
        rt.pump.setInterval(int(FrameMs));
    }
}

void Clock::wake()
{
    if (m_realTime && m_realTime->heldAt)
        return; // released later
    if (pumpSleeping()) {
        // Time went on while the pump slept; catch up without running the missed frames.
        m_now = pumpTime();
        m_realTime->resting = false;
        m_realTime->pump.setInterval(int(FrameMs));
        m_realTime->pump.start();
    }
}

} // namespace platform
