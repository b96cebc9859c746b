/*
 * Paints the pictures around the graph: the panel behind the plot, the small dots, the icons that
 * swap the series, the trend arrows and a pill-shaped badge. drawGraphArt passes the writer a
 * path, a size and a callback for each picture, and the helpers above it do the more involved
 * painting. They share no state, and colour or direction comes in as a parameter, so one helper
 * serves several files.
 */
#include "art.h"
#include "style.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QTransform>

using namespace style;

namespace {

void plotPanel(QPainter& p, const QSizeF& s)
{
    // The plot stands on its upper part and the legend rows lie across its middle: the panel
    // rises out of the page behind the plot and fades away again below the rows, so none of
    // its edges cuts through what is drawn over it, whichever screen height spaces them.
    const QRectF r(QPointF(0, 0), s);
    // At a height of 263 the panel reaches its full strength at about 95 and begins to fade at
    // about 210.
    QLinearGradient fall(r.topLeft(), r.bottomLeft());
    fall.setColorAt(0, QColor(2, 35, 52, 0));
    fall.setColorAt(0.36, QColor(1, 28, 42, 165));
    fall.setColorAt(0.8, QColor(0, 20, 30, 165));
    fall.setColorAt(1, QColor(0, 20, 30, 0));
    p.setPen(Qt::NoPen);
    p.fillRect(r, fall);
    QLinearGradient sides(r.topLeft(), r.topRight());
    sides.setColorAt(0, QColor(0, 0, 0, 0));
    sides.setColorAt(0.06, QColor(0, 0, 0, 255));
    sides.setColorAt(0.94, QColor(0, 0, 0, 255));
    sides.setColorAt(1, QColor(0, 0, 0, 0));
    // DestinationIn multiplies what is already painted by the alpha of the new fill, so the black
    // of the stops does not matter. The panel must be painted first; its sides then fade over 19.2
    // of 320 points. The mode is set back afterwards, or later drawing would erase instead of
    // paint.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.fillRect(r, sides);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void dot(QPainter& p, const QColor& c)
{
    p.setPen(QPen(QColor(255, 255, 255, 200), 0.6));
    p.setBrush(c);
    // With half of the 0.6 pen outside, the circle spans 0.05 to 3.95 and just fits the 4 point
    // picture.
    p.drawEllipse(QRectF(0.35, 0.35, 3.3, 3.3));
}

void switchIcon(QPainter& p, const QColor& c)
{
    const QRectF r(1, 1, 20, 20);
    verticalGradient(p, r, mix(c, Qt::white, 0.25), mix(c, bar, 0.35), 5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 80), 1));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    // Two opposing arrows: tapping swaps the series.
    p.setPen(QPen(bar, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(6, 8.5), QPointF(15.5, 8.5));
    p.drawPolyline(QPolygonF({QPointF(12.5, 5.5), QPointF(15.5, 8.5), QPointF(12.5, 11.5)}));
    // The lower arrow is the upper one turned by half about (11, 11.25), so moving a point of one
    // means moving its partner.
    p.drawLine(QPointF(16, 14), QPointF(6.5, 14));
    p.drawPolyline(QPolygonF({QPointF(9.5, 11), QPointF(6.5, 14), QPointF(9.5, 17)}));
}

void trend(QPainter& p, bool up)
{
    const QColor c = up ? green : red;
    // One arrow pointing up; the falling one is its mirror image.
    QPainterPath arrow;
    arrow.moveTo(10, 2);
    arrow.lineTo(18, 11);
    arrow.lineTo(13, 11);
    arrow.lineTo(13, 18);
    arrow.lineTo(7, 18);
    arrow.lineTo(7, 11);
    arrow.lineTo(2, 11);
    arrow.closeSubpath();
    // The matrix maps y to 20 - y: the tip goes from 2 to 18 and the foot from 18 to 2. Turning
    // the path and not the painter keeps the shadow below and the light at the top for both
    // directions.
    if (!up)
        arrow = QTransform(1, 0, 0, -1, 0, 20).map(arrow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPath(arrow.translated(0, 0.8));
    QLinearGradient g(QPointF(0, 2), QPointF(0, 18));
    g.setColorAt(0, mix(c, Qt::white, 0.3));
    g.setColorAt(1, mix(c, Qt::black, 0.15));
    p.setBrush(g);
    p.setPen(QPen(mix(c, Qt::black, 0.35), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(arrow);
}

} // namespace

void drawGraphArt(AssetWriter& w)
{
    w.image(QStringLiteral("img/graphbg.png"), QSizeF(320, 263), [](QPainter& p) { plotPanel(p, QSizeF(320, 263)); });
    const std::pair<const char*, QColor> dots[] = {{"img/circleblue.png", cyan},
                                                   {"img/circlebluedark.png", cyanDark},
                                                   {"img/circlegreen.png", green},
                                                   {"img/circlegreendark.png", greenDark}};
    for (const auto& [file, c] : dots)
        w.image(QString::fromLatin1(file), QSizeF(4, 4), [c = c](QPainter& p) { dot(p, c); });
    w.image(QStringLiteral("img/graphorganic.png"), QSizeF(22, 22), [](QPainter& p) { switchIcon(p, cyan); });
    w.image(QStringLiteral("img/graphpaid.png"), QSizeF(22, 22), [](QPainter& p) { switchIcon(p, green); });
    w.image(QStringLiteral("img/trendup.png"), QSizeF(20, 20), [](QPainter& p) { trend(p, true); });
    w.image(QStringLiteral("img/trenddown.png"), QSizeF(20, 20), [](QPainter& p) { trend(p, false); });
    w.image(QStringLiteral("img/pos.png"), QSizeF(32, 18), [](QPainter& p) {
        const QRectF r(0.5, 0.5, 31, 17);
        // A radius of 8.5 is half the height of 17, which makes the ends full half circles. The
        // border lies half a point further in, so its radius is 8 for a height of 16.
        verticalGradient(p, r, QColor(22, 110, 150), QColor(4, 58, 84), 8.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(150, 220, 245, 110), 1));
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    });
}
