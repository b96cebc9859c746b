#include "platform/display/bandedline.h"

#include "platform/core/workers.h"
#include "platform/scene/stage.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <cmath>

namespace platform {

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

// The stroke's bands as the rasteriser covers them, drawn opaque in the stroke's colour (the
// item's opacity is the painter's at each copy). Any thread.
std::vector<BandedLine::Band> rasterise(const std::vector<QPointF>& pts, double strokeWidth, const QColor& colour,
                                        const QTransform& toDevice)
{
    std::vector<BandedLine::Band> bands;
    if (pts.size() < 2 || strokeWidth <= 0)
        return bands;
    QPainterPath path(pts.front());
    for (size_t i = 1; i < pts.size(); ++i)
        path.lineTo(pts[i]);
    QPen pen(Qt::black, strokeWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    // Flattened in device pixels, so the round joins keep their device-pixel precision.
    const QList<QPolygonF> outline = flatten(toDevice.map(QPainterPathStroker(pen).createStroke(path)));
    QRectF bounds;
    for (const QPolygonF& polygon : outline)
        bounds = bounds.united(polygon.boundingRect());
    if (bounds.isEmpty())
        return bands;
    for (int y0 = int(std::floor(bounds.top())); y0 < bounds.bottom(); y0 += BandedLine::BandRows) {
        QPainterPath band;
        band.setFillRule(Qt::WindingFill);
        for (const QPolygonF& polygon : outline) {
            const QPolygonF piece = clipToRows(polygon, y0, y0 + BandedLine::BandRows);
            if (piece.size() >= 3)
                band.addPolygon(piece);
        }
        if (band.isEmpty())
            continue;
        const QRectF r = band.boundingRect();
        const QRect px(QPoint(int(std::floor(r.left())), y0),
                       QPoint(int(std::ceil(r.right())), y0 + BandedLine::BandRows - 1));
        QImage pixels(px.size(), QImage::Format_ARGB32_Premultiplied);
        pixels.fill(Qt::transparent);
        QPainter p(&pixels);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.translate(-px.topLeft());
        p.drawPath(band);
        p.end();
        bands.push_back({px.topLeft(), std::move(pixels)});
    }
    return bands;
}

} // namespace

BandedLine::BandedLine(std::vector<QPointF> points, double strokeWidth, const QColor& colour, platform::Group* parent)
    : Line(std::move(points), strokeWidth, colour, parent)
    , m_strokeWidth(strokeWidth)
{
    // Its bands are its own cache; Qt's would hold the whole bounding box once more.
    setCacheMode(QGraphicsItem::NoCache);
}

void BandedLine::rasteriseAhead()
{
    const QTransform toDevice = Stage::paintedToDevice(*this);
    if (toDevice.isIdentity() || !isVisible() || m_ahead.valid())
        return;
    m_ahead = onWorker<Made>(
        [pts = points(), width = m_strokeWidth, colour = fillColor(), toDevice] {
            return Made{toDevice, colour, pts.size(), rasterise(pts, width, colour, toDevice)};
        });
}

bool BandedLine::fits(const Made& m, const QTransform& toDevice) const
{
    // Moved by whole device pixels (a layer's picture placed anew), the bands only shift. The
    // transforms a worker was given and a painter has are products taken in different orders:
    // equal up to rounding.
    const auto same = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    const QPointF shift(toDevice.dx() - m.toDevice.dx(), toDevice.dy() - m.toDevice.dy());
    const bool sameShape = same(toDevice.m11(), m.toDevice.m11()) && same(toDevice.m12(), m.toDevice.m12())
        && same(toDevice.m21(), m.toDevice.m21()) && same(toDevice.m22(), m.toDevice.m22())
        && toDevice.type() <= QTransform::TxRotate;
    const bool wholePixels = same(shift.x(), std::round(shift.x())) && same(shift.y(), std::round(shift.y()));
    return sameShape && wholePixels && m.colour == fillColor() && m.points == points().size();
}

void BandedLine::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QTransform toDevice = p->deviceTransform();
    if (m_ahead.valid())
        m_made = m_ahead.get();
    if (!m_made || !fits(*m_made, toDevice))
        m_made = Made{toDevice, fillColor(), points().size(), rasterise(points(), m_strokeWidth, fillColor(), toDevice)};
    const QPoint offset(int(std::lround(toDevice.dx() - m_made->toDevice.dx())),
                        int(std::lround(toDevice.dy() - m_made->toDevice.dy())));
    p->save();
    p->resetTransform();
    p->setRenderHint(QPainter::SmoothPixmapTransform, false); // copied 1:1
    for (const Band& b : m_made->bands)
        p->drawImage(b.at + offset, b.pixels);
    p->restore();
}

} // namespace platform
