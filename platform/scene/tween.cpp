/*
 * Moves numeric properties of display objects between start and end values, driven by the frames
 * of a shared clock. to() and from() fill a tween's slots and pass it to Impl::add(), which hooks
 * one frame listener for the whole map. onFrame() then advances the tweens, writes their values
 * and removes those that are done, and the listener goes when the map runs empty. Start and end
 * slots are indexed by Prop, so targets(), read() and write() have to agree on its order. Ids
 * count up from 1, and 0 means that no tween was made.
 */
#include "platform/scene/tween.h"

#include "platform/display/display.h"

#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace platform {

namespace {

// The values index the slot arrays, so PropCount stays last and a new property also needs its
// place in targets() and a case in read() and write(), whose default is the rotation.
enum Prop { PX, PY, PAlpha, PXScale, PYScale, PRotation, PropCount };

double read(const DisplayObject& o, int prop)
{
    switch (prop) {
    case PX:
        return o.x();
    case PY:
        return o.y();
    case PAlpha:
        return o.alpha();
    case PXScale:
        return o.xScale();
    case PYScale:
        return o.yScale();
    default:
        return o.rotation();
    }
}

void write(DisplayObject& o, int prop, double v, double step)
{
    // Snaps positions to the step grid: 10.3 with a step of 0.5 is 20.6 steps, rounded to 21, so
    // 10.5 is written.
    if (step > 0 && (prop == PX || prop == PY))
        v = std::round(v / step) * step;
    switch (prop) {
    case PX:
        o.setX(v);
        break;
    case PY:
        o.setY(v);
        break;
    case PAlpha:
        // Easing curves such as OutBack overshoot their end, which would take the alpha outside 0
        // to 1.
        o.setAlpha(std::clamp(v, 0.0, 1.0));
        break;
    case PXScale:
        o.setScale(v, o.yScale());
        break;
    case PYScale:
        o.setScale(o.xScale(), v);
        break;
    default:
        o.setRotation(v);
        break;
    }
}

std::array<std::optional<double>, PropCount> targets(const TweenParams& p)
{
    return {p.x, p.y, p.alpha, p.xScale, p.yScale, p.rotation};
}

} // namespace

struct Tweens::Impl {
    struct Tween {
        QPointer<DisplayObject> target;
        TweenParams params;
        // An empty end slot means the property is left alone; an empty start slot is filled when
        // the tween first runs.
        std::array<std::optional<double>, PropCount> start, end;
        double elapsed = 0; // ms of running time, pauses excluded
        double last = 0;    // clock time of the last frame seen
        bool started = false;
        bool paused = false;
    };
    Clock& clock;
    std::map<Id, Tween> tweens;
    Id next = 1;
    Clock::ListenerId listener = 0;

    explicit Impl(Clock& c)
        : clock(c)
    {
    }

    Id add(Tween t)
    {
        t.last = clock.now();
        const Id id = next++;
        tweens.emplace(id, std::move(t));
        if (!listener)
            listener = clock.addFrameListener([this](double now) { onFrame(now); });
        return id;
    }

    void sleepWhenIdle()
    {
        // Without a listener an idle app's clock can stop pumping.
        if (tweens.empty() && listener) {
            clock.removeFrameListener(listener);
            listener = 0;
        }
    }

    void onFrame(double now)
    {
        // Callbacks may add or cancel tweens while this runs, so the loop goes over copied ids and
        // looks each one up again. A tween added by a callback waits for the next frame.
        std::vector<Id> ids;
        for (const auto& [id, t] : tweens)
            ids.push_back(id);
        for (Id id : ids) {
            auto it = tweens.find(id);
            if (it == tweens.end())
                continue;
            Tween& t = it->second;
            if (!t.target) { // the object went away: the tween ends without a word
                tweens.erase(it);
                continue;
            }
            const double dt = now - t.last;
            // Moved on during a pause too, so the paused time is not added in one jump after
            // resume().
            t.last = now;
            if (t.paused)
                continue;
            t.elapsed += dt;
            // Frame steps add up with rounding errors; a tween due within a microsecond is due.
            const double run = t.elapsed - t.params.delay + 1e-6;
            if (run < 0)
                continue;
            if (!t.started) {
                // Start values are read once the delay is over, so a move made during the delay is
                // where the tween sets out from.
                t.started = true;
                for (int p = 0; p < PropCount; ++p)
                    if (t.end[size_t(p)] && !t.start[size_t(p)])
                        t.start[size_t(p)] = read(*t.target, p);
            }
            const double progress = t.params.time > 0 ? std::min(1.0, run / t.params.time) : 1.0;
            // The last frame lands on the end value whatever the curve gives there, and is written
            // below without snapping.
            const double eased = progress >= 1.0 ? 1.0 : t.params.easing.valueForProgress(progress);
            for (int p = 0; p < PropCount; ++p) {
                const auto& e = t.end[size_t(p)];
                if (!e)
                    continue;
                const double s = *t.start[size_t(p)];
                write(*t.target, p, s + (*e - s) * eased, progress >= 1.0 ? 0.0 : t.params.step);
            }
            if (progress >= 1.0) {
                // Taken out and erased before the call, so the callback finds this id no longer
                // running.
                auto done = std::move(t.params.onComplete);
                tweens.erase(it);
                if (done)
                    done();
            }
        }
        sleepWhenIdle();
    }
};

Tweens::Tweens(Clock& clock)
    : m_impl(std::make_unique<Impl>(clock))
{
}

Tweens::~Tweens()
{
    // The listener holds a pointer to the Impl, so it has to go before the Impl does.
    if (m_impl->listener)
        m_impl->clock.removeFrameListener(m_impl->listener);
}

Tweens::Id Tweens::to(DisplayObject* target, TweenParams p)
{
    if (!target)
        return 0;
    Impl::Tween t;
    t.target = target;
    t.end = targets(p);
    t.params = std::move(p);
    return m_impl->add(std::move(t));
}

Tweens::Id Tweens::from(DisplayObject* target, TweenParams p)
{
    if (!target)
        return 0;
    Impl::Tween t;
    t.target = target;
    t.start = targets(p);
    for (int prop = 0; prop < PropCount; ++prop) {
        if (!t.start[size_t(prop)])
            continue;
        // The current value is kept as the end before the start overwrites it. That write happens
        // at once, so the object shows its start value all through a delay.
        t.end[size_t(prop)] = read(*target, prop);
        write(*target, prop, *t.start[size_t(prop)], 0);
    }
    t.params = std::move(p);
    return m_impl->add(std::move(t));
}

// The object stays where the last frame put it and onComplete is not called.
void Tweens::cancel(Id id)
{
    m_impl->tweens.erase(id);
    m_impl->sleepWhenIdle();
}

void Tweens::cancelAll(DisplayObject* target)
{
    for (auto it = m_impl->tweens.begin(); it != m_impl->tweens.end();) {
        if (it->second.target == target || !it->second.target)
            it = m_impl->tweens.erase(it);
        else
            ++it;
    }
    m_impl->sleepWhenIdle();
}

void Tweens::pause(Id id)
{
    auto it = m_impl->tweens.find(id);
    if (it != m_impl->tweens.end())
        it->second.paused = true;
}

void Tweens::resume(Id id)
{
    auto it = m_impl->tweens.find(id);
    if (it != m_impl->tweens.end())
        it->second.paused = false;
}

bool Tweens::isRunning(Id id) const
{
    return m_impl->tweens.count(id) != 0;
}

} // namespace platform
