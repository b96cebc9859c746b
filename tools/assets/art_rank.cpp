/*
 * Paints the layers of the rank bars as separate images: one shared track, a fill and a glow strip
 * for each of four colours, and two masks. They are drawn on the same 320 by 55 canvas with the
 * same fill geometry, so they line up when stacked at one position. Each fill is painted at full
 * length; the displayed value comes from sliding a mask sideways over it. The glow mask moves by
 * the same offset, which keeps the light at the visible end.
 */
#include "art.h"
#include "style.h"

#include <QLinearGradient>

using namespace style;

namespace {

// The fill spans 251 points, so a mask offset of -251 + w leaves exactly w of it showing.
constexpr double FillX = 34;
// At offset 0 the mask's white area ends at 34 + 251 = 285. With w = 115 the offset is -136, so
// that edge lands on 149, which is 34 + 115.
constexpr double FillW = 251;
constexpr double MidY = 27.5;
const QSizeF Size(320, 55);

void track(QPainter& p)
{
    // The track reaches 4 points past the fill at either end and 3 above and below it, so a dark
    // rim stays visible around a full bar.
    const QRectF outer(FillX - 4, MidY - 9, FillW + 8, 18);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawRoundedRect(outer.translated(0, 1), 9, 9);
    verticalGradient(p, outer, QColor(0, 16, 24, 230), QColor(1, 36, 52, 230), 9);
    // Level notches, a quiet scale under the fill.
    p.setPen(QPen(QColor(120, 200, 230, 40), 1));
    for (int i = 1; i < 10; ++i) {
        const double x = FillX + FillW * i / 10.0;
        p.drawLine(QPointF(x, MidY - 4), QPointF(x, MidY + 4));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    p.drawRoundedRect(outer.adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
}

void fill(QPainter& p, const QColor& c)
{
    const QRectF r(FillX, MidY - 6, FillW, 12);
    QLinearGradient along(r.topLeft(), r.topRight());
    along.setColorAt(0, mix(c, bar, 0.55));
    along.setColorAt(1, c);
    p.setPen(Qt::NoPen);
    p.setBrush(along);
    p.drawRoundedRect(r, 6, 6);
    QLinearGradient gloss(r.topLeft(), r.bottomLeft());
    gloss.setColorAt(0, QColor(255, 255, 255, 150));
    gloss.setColorAt(0.45, QColor(255, 255, 255, 30));
    // The stops at 0.45 and 0.55 turn highlight into shade within a tenth of the height, which
    // gives a glossy edge instead of an even fade.
    gloss.setColorAt(0.55, QColor(0, 0, 0, 0));
    gloss.setColorAt(1, QColor(0, 0, 0, 60));
    p.setBrush(gloss);
    p.drawRoundedRect(r, 6, 6);
}

void glowStrip(QPainter& p, const QColor& c)
{
    // Light along the whole bar; the glow mask lets only the part at the fill's end through.
    const QColor hot = mix(c, Qt::white, 0.55);
    QLinearGradient g(QPointF(0, MidY - 16), QPointF(0, MidY + 16));
    g.setColorAt(0, alpha(c, 0));
    g.setColorAt(0.35, alpha(c, 0.45));
    g.setColorAt(0.5, alpha(hot, 0.95));
    g.setColorAt(0.65, alpha(c, 0.45));
    g.setColorAt(1, alpha(c, 0));
    p.fillRect(QRectF(FillX - 10, MidY - 16, FillW + 20, 32), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(QRectF(FillX, MidY - 1.5, FillW, 3), 1.5, 1.5);
}

} // namespace

void drawRankBars(AssetWriter& w)
{
    w.image(QStringLiteral("img/rank/bar_bg.png"), Size, [](QPainter& p) { track(p); });
    const std::pair<const char*, QColor> kinds[]
        = {{"seo", cyan}, {"ppc", green}, {"links", amber}, {"social", violet}};
    for (const auto& [kind, colour] : kinds) {
        const QString k = QString::fromLatin1(kind);
        // The init capture gives the lambda its own copy of the colour; before C++20 a structured
        // binding cannot be captured by its plain name.
        w.image(QStringLiteral("img/rank/bar_%1.png").arg(k), Size, [c = colour](QPainter& p) { fill(p, c); });
        w.image(QStringLiteral("img/rank/bar_%1_glow.png").arg(k), Size,
                [c = colour](QPainter& p) { glowStrip(p, c); });
    }
    // Masks are opaque: white shows, black hides.
    w.image(QStringLiteral("img/rank/bar_mask.png"), Size, [](QPainter& p) {
        p.fillRect(QRectF(QPointF(0, 0), Size), Qt::black);
        // White starts at the canvas edge, not at FillX, so sliding the mask left moves only its
        // right edge across the fill.
        p.fillRect(QRectF(0, 0, FillX + FillW, Size.height()), Qt::white);
    });
    w.image(QStringLiteral("img/rank/bar_glow_mask.png"), Size, [](QPainter& p) {
        p.fillRect(QRectF(QPointF(0, 0), Size), Qt::black);
        // The light is centred 3 points before the white edge of the other mask, at 282. The
        // smaller second ellipse brightens the core.
        glow(p, QPointF(FillX + FillW - 3, MidY), 20, 26, Qt::white);
        glow(p, QPointF(FillX + FillW - 3, MidY), 9, 26, Qt::white);
    });
}
