/*
 * Paints the pictures of the list and analysis pages: a network of links, two compared browser
 * cards, winner and loser badges, the list header, the carousel's strip and mask, and small icons
 * in one tint. drawLists gives the writer a callback for each, directly or through tinted. The two
 * large pictures are built from sphere and browserCard and end with fadeBottom, which has to come
 * last because it thins out whatever is already painted. Icons come from SVG files, and one that
 * cannot be drawn is reported through the writer.
 */
#include "art.h"
#include "style.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

using namespace style;

namespace {

// The halo goes down first, then the ball over it. The gradient's centre sits up and to the left,
// 8.4 and 9.6 points for a radius of 24, which puts the light there. Its radius of 1.3 r does not
// reach the opposite edge, about 1.53 r away, so that edge takes the darkest colour.
void sphere(QPainter& p, const QPointF& c, double r, const QColor& colour)
{
    glow(p, c, r * 2.6, r * 2.6, alpha(colour, 0.35));
    QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.4), r * 1.3);
    g.setColorAt(0, mix(colour, Qt::white, 0.75));
    g.setColorAt(0.45, colour);
    g.setColorAt(1, mix(colour, bar, 0.6));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// Pictures over the analysis pages; their lower part lies behind headings, so it fades.
void fadeBottom(QPainter& p, const QSizeF& s, double from)
{
    // Multiplies the painted pixels by the gradient's alpha; nothing above from is touched, as the
    // fill starts there. From 140 in a height of 209, half the strength is left at 174.5. from
    // must be less than the height, and the mode goes back to normal for later drawing.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient g(QPointF(0, from), QPointF(0, s.height()));
    g.setColorAt(0, Qt::black);
    g.setColorAt(1, Qt::transparent);
    p.fillRect(QRectF(0, from, s.width(), s.height() - from), g);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void linkNetwork(QPainter& p, const QSizeF& s)
{
    const QPointF hub(s.width() / 2, 78);
    // a is an angle in radians and d a distance, both from the hub; r and c are the ball's radius
    // and colour. Since y grows downwards, negative angles lie above the hub.
    struct Node {
        double a, d, r;
        QColor c;
    };
    const Node nodes[] = {{-2.6, 118, 9, cyan},   {-2.0, 88, 7, amber}, {-1.3, 70, 6, cyan},   {-0.5, 96, 8, green},
                          {0.25, 124, 10, cyan},  {0.9, 92, 7, amber},  {2.35, 104, 8, green}, {2.95, 130, 6, cyan},
                          {-0.95, 138, 5, amber}, {1.6, 150, 5, cyan}};
    // Positions keep the order of nodes, so one index serves both lists. The factor 0.55 flattens
    // the circle to an ellipse: angle -1.3 at distance 70 lands about 18.7 right of the hub and
    // 37.1 above it.
    QList<QPointF> at;
    for (const Node& n : nodes)
        at << hub + QPointF(qCos(n.a) * n.d, qSin(n.a) * n.d * 0.55);
    // Links first, so the nodes sit on top of them.
    for (int i = 0; i < int(at.size()); ++i) {
        QLinearGradient g(hub, at[i]);
        g.setColorAt(0, QColor(197, 238, 255, 170));
        g.setColorAt(1, alpha(nodes[i].c, 0.55));
        p.setPen(QPen(QBrush(g), 1.6));
        QPainterPath path(hub);
        // The control point is lifted 14 above the midpoint; a quadratic curve goes half way
        // towards it, so the link bulges by 7.
        const QPointF mid = (hub + at[i]) / 2 + QPointF(0, -14);
        path.quadTo(mid, at[i]);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    // Dashed cross links join nodes 0-3, 2-5, 4-7, 6-9 and 8-1, the last by way of the modulo.
    // With ten nodes every one gets exactly one such line; another count would change the pattern.
    p.setPen(QPen(QColor(197, 238, 255, 60), 1, Qt::DashLine));
    for (int i = 0; i + 1 < int(at.size()); i += 2)
        p.drawLine(at[i], at[(i + 3) % at.size()]);
    for (int i = 0; i < int(at.size()); ++i)
        sphere(p, at[i], nodes[i].r, nodes[i].c);
    // The hub is painted after the links and nodes so that it covers the point where the links
    // start.
    sphere(p, hub, 24, QColor(0, 190, 240));
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // A chain link on the hub.
    p.save();
    // The rings are drawn around the origin, moved to the hub and tilted. They span -13 to 2 and
    // -2 to 13, so they overlap by 4. restore() has to come before the fade, which works in the
    // picture's own coordinates.
    p.translate(hub);
    p.rotate(-40);
    p.drawRoundedRect(QRectF(-13, -5, 15, 10), 5, 5);
    p.drawRoundedRect(QRectF(-2, -5, 15, 10), 5, 5);
    p.restore();
    fadeBottom(p, s, 140);
}

// bars must point to five values, as fractions of the tallest bar; the 5 in the parameter is not
// enforced by the language.
void browserCard(QPainter& p, const QRectF& r, const QColor& accent, const double bars[5])
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(r.translated(0, 3), 8, 8);
    verticalGradient(p, r, QColor(10, 95, 130), QColor(2, 45, 66), 8);
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width(), 16), 8, 8);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(QColor(255, 255, 255, 110 - i * 25));
        p.drawEllipse(QPointF(r.left() + 9 + i * 7, r.top() + 8), 2.2, 2.2);
    }
    // On a 118 x 112 card at y 22 the baseline is at 122 and a slot is 17.6 wide. A value of 0.9
    // gives a bar of 0.9 * 72 = 64.8, and even 1.0 would stop at 50, clear of the title strip that
    // ends at 38.
    const double base = r.bottom() - 12;
    const double bw = (r.width() - 30) / 5;
    for (int i = 0; i < 5; ++i) {
        const double h = bars[i] * (r.height() - 40);
        // A bar starts 2 points into its slot and is 5 narrower than it, which leaves a gap of 5
        // between neighbours.
        verticalGradient(p, QRectF(r.left() + 15 + i * bw + 2, base - h, bw - 5, h), mix(accent, Qt::white, 0.3),
                         mix(accent, bar, 0.5), 2);
    }
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawLine(QPointF(r.left() + 12, base + 0.5), QPointF(r.right() - 12, base + 0.5));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 220, 245, 90), 1));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void comparisonPicture(QPainter& p, const QSizeF& s)
{
    glow(p, QPointF(s.width() / 2, 80), 150, 80, QColor(40, 160, 200, 60));
    const double left[5] = {0.35, 0.55, 0.5, 0.75, 0.9};
    const double right[5] = {0.6, 0.45, 0.7, 0.55, 0.65};
    // The cards span 22 to 140 and 176 to 294, mirrored about the middle at 158. The ball is 44
    // wide and the gap 36, so it overlaps both cards by 4 and has to be painted after them. Their
    // shadows end at 137, above the fade that starts at 140.
    browserCard(p, QRectF(22, 22, 118, 112), cyan, left);
    browserCard(p, QRectF(176, 22, 118, 112), green, right);
    const QPointF c(s.width() / 2, 78);
    sphere(p, c, 22, QColor(0, 170, 220));
    engraved(p, QRectF(c.x() - 22, c.y() - 22, 44, 44), bebas(24), QStringLiteral("VS"), Qt::white);
    fadeBottom(p, s, 140);
}

void badge(QPainter& p, AssetWriter& w, const QColor& c, const QString& iconName)
{
    const QRectF r(3, 3, 44, 44);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawEllipse(r.translated(0, 1.5));
    QRadialGradient g(r.center() + QPointF(-7, -9), 32);
    g.setColorAt(0, mix(c, Qt::white, 0.45));
    g.setColorAt(0.6, c);
    g.setColorAt(1, mix(c, bar, 0.55));
    p.setBrush(g);
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 140), 1.4));
    p.drawEllipse(r.adjusted(1.5, 1.5, -1.5, -1.5));
    // The icon's box is centred on the disc, both at (25, 25). If the icon cannot be drawn, the
    // disc is still there and the failure goes to the writer with the icon's name.
    if (!icon(p, tablerIcon(w, iconName), QRectF(12, 12, 26, 26), Qt::white, 2.2))
        w.fail(QStringLiteral("icon %1 missing").arg(iconName));
}

void tinted(AssetWriter& w, const QString& file, QSizeF size, const QString& iconName, double stroke,
            bool filled = false)
{
    w.image(file, size, [&w, size, iconName, stroke, filled](QPainter& p) {
        // The icon gets the largest centred square that fits: in a 20 x 33 picture the side is 20
        // and the square starts at y 6.5.
        const double side = qMin(size.width(), size.height());
        const QRectF r((size.width() - side) / 2, (size.height() - side) / 2, side, side);
        // A dark copy 0.8 lower serves as the shadow and must come first. Its result is ignored
        // because the next call uses the same file and reports a failure once.
        icon(p, tablerIcon(w, iconName, filled), r.translated(0, 0.8), QColor(0, 20, 30, 110), stroke);
        if (!icon(p, tablerIcon(w, iconName, filled), r, ink, stroke))
            w.fail(QStringLiteral("icon %1 missing").arg(iconName));
    });
}

} // namespace

void drawLists(AssetWriter& w)
{
    w.image(QStringLiteral("img/links.png"), QSizeF(316, 209), [](QPainter& p) { linkNetwork(p, QSizeF(316, 209)); });
    w.image(QStringLiteral("img/comparison.png"), QSizeF(316, 209),
            [](QPainter& p) { comparisonPicture(p, QSizeF(316, 209)); });
    w.image(QStringLiteral("img/winners.png"), QSizeF(50, 51),
            [&w](QPainter& p) { badge(p, w, QColor(40, 190, 70), QStringLiteral("trophy")); });
    w.image(QStringLiteral("img/losers.png"), QSizeF(50, 51),
            [&w](QPainter& p) { badge(p, w, QColor(215, 60, 60), QStringLiteral("trending-down")); });
    w.image(QStringLiteral("img/wl_head.png"), QSizeF(320, 53), [](QPainter& p) {
        verticalGradient(p, QRectF(0, 0, 320, 53), QColor(28, 72, 98), QColor(21, 54, 76));
        p.fillRect(QRectF(0, 52, 320, 1), QColor(0, 20, 30, 160));
        engraved(p, QRectF(0, 6, 320, 28), bebas(25), QStringLiteral("WINNERS & LOSERS"), Qt::white);
        p.setFont(sans(10));
        p.setPen(QColor(197, 238, 255, 190));
        p.drawText(QRectF(0, 32, 320, 14), Qt::AlignCenter, QStringLiteral("SEO visibility, last week"));
    });
    w.image(QStringLiteral("img/wl_cc_round.png"), QSizeF(32, 43), [](QPainter& p) {
        const QRectF r(1, 1, 30, 41);
        verticalGradient(p, r, QColor(10, 40, 58), QColor(4, 26, 38), 9);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(150, 220, 245, 120), 1));
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    });
    w.image(QStringLiteral("img/pagedSV.png"), QSizeF(320, 80), [](QPainter& p) {
        verticalGradient(p, QRectF(0, 0, 320, 80), QColor(2, 35, 52, 150), QColor(2, 35, 52, 90));
        // The two lines lie on the first and the last row of the strip, so the second value has to
        // follow its height.
        for (double y : {0.0, 79.0}) {
            QLinearGradient g(QPointF(0, 0), QPointF(320, 0));
            g.setColorAt(0, QColor(120, 200, 230, 0));
            g.setColorAt(0.5, QColor(120, 200, 230, 90));
            g.setColorAt(1, QColor(120, 200, 230, 0));
            p.fillRect(QRectF(0, y, 320, 1), g);
        }
    });
    // Pages fade out towards the screen's sides as they slide.
    w.image(QStringLiteral("img/pagedSVmask.png"), QSizeF(320, 100), [](QPainter& p) {
        // The change between black and white takes 0.08 of the width at both ends, 25.6 of 320
        // points.
        QLinearGradient g(QPointF(0, 0), QPointF(320, 0));
        g.setColorAt(0, Qt::black);
        g.setColorAt(0.08, Qt::white);
        g.setColorAt(0.92, Qt::white);
        g.setColorAt(1, Qt::black);
        p.fillRect(QRectF(0, 0, 320, 100), g);
    });
    // The smallest pictures get a heavier stroke, 2.6 at 10 points against 1.6 at 42.
    tinted(w, QStringLiteral("img/pagedSV/winners.png"), QSizeF(30, 31), QStringLiteral("trending-up"), 2);
    tinted(w, QStringLiteral("img/pagedSV/losers.png"), QSizeF(29, 32), QStringLiteral("trending-down"), 2);
    tinted(w, QStringLiteral("img/pagedSV/fb.png"), QSizeF(42, 42), QStringLiteral("brand-facebook"), 1.6);
    tinted(w, QStringLiteral("img/pagedSV/twitter.png"), QSizeF(42, 42), QStringLiteral("brand-twitter"), 1.6);
    tinted(w, QStringLiteral("img/pagedSV/pen.png"), QSizeF(32, 33), QStringLiteral("pencil"), 1.8);
    tinted(w, QStringLiteral("img/pagedSV/download.png"), QSizeF(20, 33), QStringLiteral("download"), 2);
    tinted(w, QStringLiteral("img/pagedSV/check.png"), QSizeF(24, 20), QStringLiteral("check"), 2.4);
    tinted(w, QStringLiteral("img/seo.png"), QSizeF(12, 10), QStringLiteral("search"), 2.6);
    tinted(w, QStringLiteral("img/anchor_sm.png"), QSizeF(10, 10), QStringLiteral("external-link"), 2.6);
}
