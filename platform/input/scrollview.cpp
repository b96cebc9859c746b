/*
 * Moves a content group up and down behind a clipped window. A touch starts a drag, its moves set
 * the offset and leave samples, and its end turns the last samples into a speed or springs back
 * from past an edge. Coasting and timed moves share one frame listener on the stage's clock, which
 * is attached only while something moves. Changes of offset go through setScroll(), which places
 * the content and the bar together.
 */
#include "platform/input/scrollview.h"

#include "platform/core/clock.h"
#include "platform/scene/stage.h"
#include "platform/input/touch.h"

#include <QEasingCurve>
#include <cmath>

namespace platform {

namespace {
constexpr double SampleWindow = 100; // ms of finger movement that set the release speed
constexpr double Coast = 325;        // ms in which the speed falls to 1/e
constexpr double Overshoot = 40;     // the same past an edge, where it stops quickly
constexpr double MinSpeed = 0.02;    // points per ms below which coasting ends
constexpr double SpringBack = 300;   // ms to return to the edge after an overshoot
constexpr double BarWidth = 3;
} // namespace

ScrollView::ScrollView(double width, double height, Group* parent)
    : Group(parent)
    , m_w(width)
    , m_h(height)
{
    m_background = new Rect(width, height);
    m_background->setAnchor(0, 0);
    m_background->setFillColor(QColor(0, 0, 0, 0));
    insertChild(-1, m_background);
    m_content = new Group();
    insertChild(-1, m_content);
    m_bar = new Rect(BarWidth, 0);
    m_bar->setAnchor(0, 0);
    m_bar->setFillColor(QColor(128, 128, 128, 140));
    m_bar->setVisible(false);
    insertChild(-1, m_bar);
    setClip(QRectF(0, 0, width, height));
    setScroll(0);
}

ScrollView::~ScrollView()
{
    // The frame listener captures this, so it must be off the clock before the view is gone.
    listen(false);
}

void ScrollView::setSize(double w, double h)
{
    m_w = w;
    m_h = h;
    m_background->setSize(w, h);
    setClip(QRectF(0, 0, w, h));
    // A taller view has a shorter range: with 1000 points in all, growing from 400 to 600 moves
    // the lower limit from -600 to -400, and an offset of -500 is pulled to -400.
    setScroll(std::clamp(m_scroll, minScrollY(), 0.0));
}

void ScrollView::setPadding(double top, double bottom)
{
    m_top = top;
    m_bottom = bottom;
    setScroll(m_scroll);
}

void ScrollView::setScrollHeight(double h)
{
    m_scrollHeight = h;
    updateBar();
}

double ScrollView::scrollHeight() const
{
    if (m_scrollHeight > 0)
        return m_scrollHeight;
    const QRectF b = m_content->childrenBounds();
    return b.isNull() ? 0 : std::max(0.0, b.bottom());
}

double ScrollView::minScrollY() const
{
    // A view of 400 with paddings of 20 and 20 and content of 960 gives 400 - 1000 = -600. Content
    // that fits gives 0, so the result is never positive and can serve as the lower bound of the
    // clamps.
    return std::min(0.0, m_h - (m_top + scrollHeight() + m_bottom));
}

void ScrollView::setLocked(bool on)
{
    m_locked = on;
    if (on) {
        m_dragging = false;
        m_animating = false;
        listen(false);
    }
}

void ScrollView::setScrollBarVisible(bool on)
{
    m_barVisible = on;
    updateBar();
}

void ScrollView::setBackground(const QColor& c)
{
    m_background->setFillColor(c);
}

bool ScrollView::hitsLocal(const QPointF& p) const
{
    return QRectF(0, 0, m_w, m_h).contains(p);
}

void ScrollView::setScroll(double y)
{
    m_scroll = y;
    m_content->setPosition(0, m_top + y);
    updateBar();
}

void ScrollView::updateBar()
{
    const double total = m_top + scrollHeight() + m_bottom;
    const bool show = m_barVisible && total > m_h + 0.5;
    m_bar->setVisible(show);
    if (!show)
        return;
    // The bar's share of the view is the view's share of the whole: 400 of 1000 gives 160. Halfway
    // down the range it stands at 0.5 * (400 - 160) = 120. The clamp below holds it inside the
    // view while the content is past an edge.
    const double length = std::max(12.0, m_h * m_h / total);
    const double range = -minScrollY();
    const double at = range > 0 ? std::clamp(-m_scroll / range, 0.0, 1.0) : 0;
    m_bar->setSize(BarWidth, length);
    m_bar->setPosition(m_w - BarWidth - 1, at * (m_h - length));
}

void ScrollView::scrollTo(double y, double time)
{
    y = std::clamp(y, minScrollY(), 0.0);
    // This ends a drag as well: further moves of the same finger no longer shift the content.
    m_dragging = false;
    if (time <= 0) {
        m_animating = false;
        listen(false);
        setScroll(y);
        return;
    }
    animateTo(y, time);
}

void ScrollView::animateTo(double y, double time)
{
    Stage* stage = Stage::current();
    if (!stage) {
        setScroll(y);
        return;
    }
    m_animating = true;
    m_easing = true;
    // Starting from the present offset lets a new move replace a running one without a jump.
    m_from = m_scroll;
    m_to = y;
    m_start = stage->clock().now();
    m_duration = time;
    listen(true);
}

void ScrollView::listen(bool on)
{
    Stage* stage = Stage::current();
    if (on && !m_listener && stage) {
        // The first frame's step is counted from here, not from the end of an earlier movement.
        m_last = stage->clock().now();
        m_listener = stage->clock().addFrameListener([this](double now) { onFrame(now); });
    } else if (!on && m_listener) {
        if (stage)
            stage->clock().removeFrameListener(m_listener);
        m_listener = 0;
    }
}

void ScrollView::onFrame(double now)
{
    const double dt = now - m_last;
    m_last = now;
    if (!m_animating) {
        listen(false);
        return;
    }
    if (m_easing) {
        // OutQuad starts fast and slows down: from 0 to -200, half the time already gives -150. A
        // duration of 0 counts as finished, which avoids the division.
        const double p = m_duration > 0 ? std::min(1.0, (now - m_start) / m_duration) : 1.0;
        setScroll(m_from + (m_to - m_from) * QEasingCurve(QEasingCurve::OutQuad).valueForProgress(p));
        if (p >= 1.0) {
            m_animating = false;
            listen(false);
        }
        return;
    }
    const double lo = minScrollY();
    double y = m_scroll + m_velocity * dt;
    const bool outside = y > 0 || y < lo;
    if (outside && m_edges == Edges::Clamped) {
        setScroll(std::clamp(y, lo, 0.0));
        m_animating = false;
        listen(false);
        return;
    }
    // At 1 point per ms, a frame of 16 ms moves 16 points and leaves a speed of about 0.95, or
    // about 0.67 past an edge.
    m_velocity *= std::exp(-dt / (outside ? Overshoot : Coast));
    setScroll(y);
    if (std::abs(m_velocity) < MinSpeed) {
        // Coasting that dies out past an edge becomes a timed move back to it, on the same
        // listener.
        if (outside)
            animateTo(std::clamp(y, lo, 0.0), SpringBack);
        else {
            m_animating = false;
            listen(false);
        }
    }
}

bool ScrollView::holdsTouch(int id) const
{
    Stage* stage = Stage::current();
    return stage && stage->touch().focus(id) == this;
}

void ScrollView::startDrag(const TouchEvent& e)
{
    m_animating = false;
    listen(false);
    m_dragging = true;
    m_dragY = e.y;
    m_dragScroll = m_scroll;
    // There is one sample from the start, so release() can read the last one.
    m_samples.assign(1, Sample{e.time, e.y});
}

void ScrollView::release(double now)
{
    m_dragging = false;
    const double lo = minScrollY();
    if (m_scroll > 0 || m_scroll < lo) {
        animateTo(std::clamp(m_scroll, lo, 0.0), SpringBack);
        return;
    }
    // The speed of the last stretch of the finger's way, not of the whole drag.
    const Sample* first = nullptr;
    // The first sample in the window is paired with the last: y 300 at 900 ms and 240 at 1000 ms
    // give -0.6 points per ms. handleTouch() adds the final touch before release(), so a finger
    // that rested longer than the window pairs that sample with itself and the speed stays 0.
    for (const Sample& s : m_samples) {
        if (s.t >= now - SampleWindow) {
            first = &s;
            break;
        }
    }
    const Sample& last = m_samples.back();
    m_velocity = 0;
    if (first && last.t > first->t)
        m_velocity = (last.y - first->y) / (last.t - first->t);
    // Twice the stopping speed is asked for, so that coasting does not end almost as soon as it
    // starts.
    if (std::abs(m_velocity) < MinSpeed * 2)
        return;
    Stage* stage = Stage::current();
    if (!stage)
        return;
    m_animating = true;
    m_easing = false;
    listen(true);
}

void ScrollView::takeFocus(const TouchEvent& e)
{
    Stage* stage = Stage::current();
    if (!stage)
        return;
    stage->touch().handOver(this, e);
    // The copy names this view as target. A locked view does not drag but still tells its
    // listener.
    TouchEvent mine = e;
    mine.target = this;
    if (!m_locked)
        startDrag(mine);
    notify(mine);
}

ScrollView* ScrollView::enclosing(const DisplayObject* obj)
{
    // The search starts at the parent, so a scroll view inside another finds the outer one, not
    // itself.
    for (Group* g = obj ? obj->parentGroup() : nullptr; g; g = g->parentGroup())
        if (auto sv = dynamic_cast<ScrollView*>(g))
            return sv;
    return nullptr;
}

bool ScrollView::handleTouch(const TouchEvent& e)
{
    Stage* stage = Stage::current();
    switch (e.phase) {
    case TouchPhase::Began:
        if (stage)
            stage->touch().setFocus(this, e.id);
        if (!m_locked)
            startDrag(e);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        if (m_dragging && !holdsTouch(e.id))
            m_dragging = false; // the touch was let go (a sideways swipe took it)
        if (m_dragging) {
            // The offset is worked out from the start of the drag, not from the last move, so the
            // halving below does not build up: 60 past the top shows 30, and -640 with a limit of
            // -600 shows -620.
            double y = m_dragScroll + (e.y - m_dragY);
            const double lo = minScrollY();
            if (m_edges == Edges::Clamped)
                y = std::clamp(y, lo, 0.0);
            else if (y > 0)
                y *= 0.5; // rubber band: past an edge the content follows at half the pace
            else if (y < lo)
                y = lo + (y - lo) * 0.5;
            setScroll(y);
            m_samples.push_back(Sample{e.time, e.y});
            // Long drags keep a bounded history: the 65th sample drops the oldest 32.
            if (m_samples.size() > 64)
                m_samples.erase(m_samples.begin(), m_samples.begin() + 32);
        }
        if (e.phase != TouchPhase::Moved) {
            if (m_dragging)
                release(e.time);
            m_dragging = false;
        }
        break;
    }
    notify(e);
    return true;
}

void ScrollView::notify(const TouchEvent& e)
{
    // Last, and from a copy: a page move the listener makes may delete this view.
    const auto fn = listener;
    if (fn)
        fn(e);
}

} // namespace platform
