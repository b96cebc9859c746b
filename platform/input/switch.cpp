/*
 * A two-state control drawn as a rounded track with a knob, flipped by a tap. Touches go through
 * the tap rule, whose callback changes the state, redraws and then reports the new value.
 * setState() called from code redraws without reporting.
 */
#include "platform/input/switch.h"

#include "platform/input/scrollview.h"
#include "platform/scene/stage.h"
#include "platform/input/tapgesture.h"

namespace platform {

Switch::Switch(bool on, Group* parent)
    : Group(parent)
    , m_on(on)
{
    m_track = new RoundedRect(Width, Height, Height / 2, this);
    m_track->setAnchor(0, 0);
    m_track->setStroke(QColor(210, 210, 210), 1.5);
    // The knob is 4 points smaller than the track's height, which leaves 2 points above and below.
    const double knob = Height - 4;
    m_knob = new RoundedRect(knob, knob, knob / 2, this);
    m_knob->setStroke(QColor(190, 190, 190), 0.5);
    m_knob->setFillColor(QColor(255, 255, 255));
    redraw();
}

void Switch::setState(bool on)
{
    m_on = on;
    redraw();
}

void Switch::redraw()
{
    m_track->setFillColor(m_on ? QColor(76, 217, 100) : QColor(255, 255, 255));
    const double r = Height / 2;
    m_knob->setPosition(m_on ? Width - r : r, r);
}

bool Switch::hitsLocal(const QPointF& p) const
{
    return QRectF(0, 0, Width, Height).contains(p);
}

bool Switch::handleTouch(const TouchEvent& e)
{
    Stage* stage = Stage::current();
    if (!stage)
        return false;
    // The rule is built anew for each touch event, so nothing set in it here lasts from one phase
    // to the next.
    TapGesture rule;
    rule.scroller = ScrollView::enclosing(this);
    rule.onTap = [this] {
        setState(!m_on);
        if (const auto press = onPress) // the callback may delete the switch
            press(m_on);
    };
    return rule.handle(stage->touch(), this, e);
}

} // namespace platform
