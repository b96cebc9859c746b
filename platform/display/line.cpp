#include "platform/display/line.h"

#include "platform/display/render.h"

#include <QPainter>
#include <algorithm>

namespace platform {

Line::Line(std::vector<QPointF> points, double strokeWidth, const QColor& colour, Group* parent)
    : DisplayObject(parent)
    , m_points(std::move(points))
    , m_strokeWidth(strokeWidth)
    , m_stroke(colour)
{
    // Wide antialiased strokes are costly to rasterise and rarely change: a line is drawn
    // once into a device-pixel cache and blitted on later frames (a changed line draws anew).
    cacheWhileSmall(*this);
    m_fill = colour; // a line has no fill: its colour, as the dump reports it, is the stroke's
    updateGeometry();
}

void Line::append(QPointF p)
{
    prepareGeometryChange();
    m_points.push_back(p);
    // A line only grows; one drawn directly (large, or a banded line's own bands) stays so.
    if (cacheMode() != QGraphicsItem::NoCache)
        cacheWhileSmall(*this);
    update();
}

void Line::setStrokeColor(const QColor& c)
{
    m_stroke = c;
    m_fill = c;
    update();
}

void Line::setStrokeWidth(double w)
{
    prepareGeometryChange();
    m_strokeWidth = w;
    update();
}

QRectF Line::boundingRect() const
{
    if (m_points.empty())
        return QRectF();
    double x0 = m_points[0].x(), x1 = x0, y0 = m_points[0].y(), y1 = y0;
    for (const QPointF& p : m_points) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    const double half = m_strokeWidth / 2 + 1;
    return QRectF(QPointF(x0 - half, y0 - half), QPointF(x1 + half, y1 + half));
}

double Line::width() const
{
    const QRectF r = boundingRect();
    return r.isNull() ? 0 : r.width() - m_strokeWidth - 2;
}

double Line::height() const
{
    const QRectF r = boundingRect();
    return r.isNull() ? 0 : r.height() - m_strokeWidth - 2;
}

bool Line::hitsLocal(const QPointF& p) const
{
    return boundingRect().contains(p);
}

QRectF Line::localBounds() const
{
    if (m_points.empty())
        return QRectF();
    const double half = m_strokeWidth / 2 + 1;
    return boundingRect().adjusted(half, half, -half, -half);
}

void Line::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_points.size() < 2 || m_strokeWidth <= 0)
        return;
    preparePainter(p);
    QPen pen(m_stroke, m_strokeWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawPolyline(m_points.data(), int(m_points.size()));
}

} // namespace platform
