/*
 * Draws a filled circle from its box's top-left corner, with an optional outline centred on the
 * edge, so that a stroke widens the painted bounds but not the reported width and height.
 */
#include "platform/display/circle.h"

#include "platform/display/render.h"

#include <QPainter>

namespace platform {

Circle::Circle(double radius, Group* parent)
    : DisplayObject(parent)
    , m_radius(radius)
{
    updateGeometry();
}

void Circle::setStroke(const QColor& c, double width)
{
    // Comes before the new width is stored, because boundingRect depends on it and Qt has to note
    // the old bounds first.
    prepareGeometryChange();
    m_stroke = c;
    m_strokeWidth = width;
    update();
}

QRectF Circle::boundingRect() const
{
    const double half = m_strokeWidth / 2;
    return QRectF(-half, -half, width() + 2 * half, height() + 2 * half);
}

void Circle::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    preparePainter(p);
    p->setRenderHint(QPainter::Antialiasing);
    if (m_strokeWidth > 0 && m_stroke.isValid())
        p->setPen(QPen(m_stroke, m_strokeWidth));
    else
        p->setPen(Qt::NoPen);
    p->setBrush(m_fill);
    p->drawEllipse(QRectF(0, 0, width(), height()));
}

} // namespace platform
