#include "graph_stroke.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <cmath>

namespace mod {

namespace {

// The part of a closed polygon between two horizontal lines (y0 above y1). Clipping each
// subpath to a convex band keeps the winding of every point inside it, and the band's edges
// lie on whole device rows, so each pixel keeps the coverage the whole outline gives it.
QPolygonF clipToRows(const QPolygonF& polygon, double y0, double y1)
{
    QPolygonF upper;
    for (int pass = 0; pass < 2; ++pass) {
        const QPolygonF& in = pass == 0 ? polygon : upper;
        const double edge = pass == 0 ? y0 : y1;
        const auto inside = [&](const QPointF& q) { return pass == 0 ? q.y() >= edge : q.y() <= edge; };
        QPolygonF out;
        for (qsizetype i = 0; i < in.size(); ++i) {
            const QPointF& cur = in[i];
            const QPointF& prev = in[(i + in.size() - 1) % in.size()];
            if (inside(cur) != inside(prev)) {
                const double t = (edge - prev.y()) / (cur.y() - prev.y());
                out << QPointF(prev.x() + t * (cur.x() - prev.x()), edge);
            }
            if (inside(cur))
                out << cur;
        }
        if (pass == 1)
            return out;
        upper = std::move(out);
    }
    return upper;
}

// The subpaths of a path as closed polygons, its curves (the round joins) cut into pieces
// of about a quarter of a device pixel, finer than the rasteriser would cut them itself.
QList<QPolygonF> flatten(const QPainterPath& path)
{
    QList<QPolygonF> out;
    QPolygonF current;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (current.size() >= 3)
                out << current;
            current = QPolygonF();
            current << QPointF(e);
        } else if (e.isLineTo()) {
            current << QPointF(e);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPointF p0 = current.isEmpty() ? QPointF(e) : current.last();
            const QPointF c1(e), c2(path.elementAt(i + 1)), p3(path.elementAt(i + 2));
            const double length = QLineF(p0, c1).length() + QLineF(c1, c2).length() + QLineF(c2, p3).length();
            const int steps = std::max(2, int(std::ceil(length * 4)));
            for (int k = 1; k <= steps; ++k) {
                const double t = double(k) / steps, u = 1 - t;
                current << u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p3;
            }
            i += 2;
        }
    }
    if (current.size() >= 3)
        out << current;
    return out;
}

} // namespace

GraphStroke::GraphStroke(std::vector<QPointF> points, double strokeWidth, const QColor& colour,
                         platform::Group* parent)
    : Line(std::move(points), strokeWidth, colour, parent), m_strokeWidth(strokeWidth)
{
}

void GraphStroke::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    const std::vector<QPointF>& pts = points();
    if (pts.size() < 2 || m_strokeWidth <= 0)
        return;
    QPainterPath path(pts.front());
    for (size_t i = 1; i < pts.size(); ++i)
        path.lineTo(pts[i]);
    QPen pen(fillColor(), m_strokeWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    const QTransform toDevice = p->deviceTransform();
    // Flattened in device pixels, so the round joins keep their device-pixel precision.
    const QList<QPolygonF> outline = flatten(toDevice.map(QPainterPathStroker(pen).createStroke(path)));
    QRectF bounds;
    for (const QPolygonF& polygon : outline)
        bounds = bounds.united(polygon.boundingRect());
    if (bounds.isEmpty())
        return;

    p->save();
    p->resetTransform();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(fillColor());
    for (int y0 = int(std::floor(bounds.top())); y0 < bounds.bottom(); y0 += BandRows) {
        QPainterPath band;
        band.setFillRule(Qt::WindingFill);
        for (const QPolygonF& polygon : outline) {
            const QPolygonF piece = clipToRows(polygon, y0, y0 + BandRows);
            if (piece.size() >= 3)
                band.addPolygon(piece);
        }
        if (!band.isEmpty())
            p->drawPath(band);
    }
    p->restore();
}

} // namespace mod
