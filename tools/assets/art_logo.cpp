/*
 * Paints the logo in its several forms: a sheet of frames in which a disc turns once, a still
 * version, round masks for both, a credit line, a watermark and a share image. disc paints the
 * metal disc at a given angle and calls emblemMark for the sign on its front. For the turning and
 * still logos, backdrop first supplies the piece of home background that lies behind them, and
 * maskCircle makes the matching mask. Sizes and positions are tied across these steps, so a change
 * to one picture usually touches its mask and backdrop.
 */
#include "art.h"
#include "style.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

using namespace style;

namespace {

// The emblem: a "Q" as a lens, its tail the handle, and inside it a rising trend line.
void emblemMark(QPainter& p, const QPointF& c, double r, const QColor& ink, double width)
{
    // Everything is a multiple of r around c, so the sign scales as a whole; the pen widths depend
    // on width alone. The parameter ink hides the style colour of the same name inside this
    // function.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawEllipse(c, r, r);
    p.drawLine(c + QPointF(r * 0.62, r * 0.62), c + QPointF(r * 1.18, r * 1.18));
    QPainterPath trend;
    trend.moveTo(c + QPointF(-r * 0.55, r * 0.3));
    trend.lineTo(c + QPointF(-r * 0.15, -r * 0.08));
    trend.lineTo(c + QPointF(r * 0.08, r * 0.15));
    trend.lineTo(c + QPointF(r * 0.42, -r * 0.28));
    p.setPen(QPen(ink, width * 0.62, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(trend);
    QPainterPath head;
    // The tip lies beyond the end of the trend line, which stops inside the triangle, so the head
    // covers the line's round cap.
    const QPointF tip = c + QPointF(r * 0.58, -r * 0.46);
    head.moveTo(tip);
    head.lineTo(tip + QPointF(-r * 0.4, r * 0.03));
    head.lineTo(tip + QPointF(-r * 0.03, r * 0.4));
    head.closeSubpath();
    p.setPen(QPen(ink, width * 0.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    p.drawPath(head);
}

void disc(QPainter& p, const QPointF& c, double radius, double turn)
{
    // turn is in radians: 0 is face on, a quarter turn is edge on, and half a turn shows the back.
    // The cosine narrows the face while the sine shifts the rim sideways, and rx stays at 0.6 or
    // more so that the edge-on disc remains visible.
    const double sx = qCos(turn);
    const double depth = radius * 0.14 * qSin(turn); // how much of the rim shows, and where
    const double rx = qMax(0.6, radius * qAbs(sx));
    // The rim: the disc's edge seen as it turns, darker metal.
    const int steps = 24;
    // Counts down so that the farthest slice is painted first and nearer ones cover it; the last,
    // at t = 0, lies exactly where the face goes.
    for (int i = steps; i >= 0; --i) {
        const double t = double(i) / steps;
        QRadialGradient g(c + QPointF(depth * t, 0), radius);
        g.setColorAt(0, QColor(0, 90, 120));
        g.setColorAt(1, QColor(0, 40, 60));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c + QPointF(depth * t, 0), rx, radius);
    }
    // The face, lit from the upper left; the back is plain and darker.
    const bool front = sx >= 0;
    QLinearGradient face(c + QPointF(-rx, -radius), c + QPointF(rx, radius));
    face.setColorAt(0, front ? QColor(60, 220, 250) : QColor(20, 120, 150));
    face.setColorAt(0.55, front ? QColor(0, 140, 190) : QColor(0, 80, 110));
    face.setColorAt(1, front ? QColor(0, 70, 110) : QColor(0, 45, 70));
    p.setBrush(face);
    p.drawEllipse(c, rx, radius);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 245, 255, 200), qMax(0.6, radius * 0.035)));
    p.drawEllipse(c, rx - radius * 0.05 * qAbs(sx), radius * 0.95);
    if (front) {
        p.save();
        p.translate(c);
        // Squeezes the sign by the same factor as the face. The lower limit of 0.01 keeps the
        // scale from reaching zero when the disc is edge on.
        p.scale(qMax(0.01, sx), 1);
        emblemMark(p, QPointF(-radius * 0.1, -radius * 0.1), radius * 0.42, QColor(0, 40, 66, 120), radius * 0.16);
        emblemMark(p, QPointF(-radius * 0.1, -radius * 0.14), radius * 0.42, Qt::white, radius * 0.14);
        p.restore();
    }
    // A highlight that slides across the glass as it turns.
    p.save();
    QPainterPath clip;
    // The glow is wider than a narrow face, so it is clipped to the ellipse; restore() then lifts
    // the clip for whatever is drawn next.
    clip.addEllipse(c, rx, radius);
    p.setClipPath(clip);
    glow(p, c + QPointF(-rx * 0.35 + radius * 0.3 * qSin(turn), -radius * 0.55), radius * 0.7, radius * 0.35,
         QColor(255, 255, 255, 90));
    p.restore();
}

// The home background under the logo, so the sheet's corners match what they cover.
QImage backdrop(const QSizeF& points, const QPointF& atInBackground, double scale)
{
    // Renders the whole background and cuts out the wanted piece, so the gradient and glow have
    // the same proportions as on the full page. The floor shade is left out; it starts at 439.2,
    // below both pieces cut here, which end at 318 and 360.
    QImage bg(QSize(qRound(380 * scale), qRound(732 * scale)), QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is copied.
        QPainter p(&bg);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        verticalGradient(p, QRectF(0, 0, 380, 732), bgTop, bgBottom);
        glow(p, QPointF(190, 732 * 0.2), 380 * 0.75, 732 * 0.32, QColor(40, 140, 180, 70));
    }
    return bg.copy(QRect((atInBackground * scale).toPoint(), (points * scale).toSize()));
}

void maskCircle(QPainter& p, const QSizeF& s, const QPointF& c, double r)
{
    p.fillRect(QRectF(QPointF(0, 0), s), Qt::black);
    // White up to 0.93 of the radius, then a soft edge: 70.7 to 76 for the sheet. The disc of
    // radius 66 reaches at most about 66.6 from the centre with its rim, so it stays in the white
    // part.
    QRadialGradient g(c, r);
    g.setColorAt(0, Qt::white);
    g.setColorAt(0.93, Qt::white);
    g.setColorAt(1, Qt::black);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

void wordmark(QPainter& p, const QRectF& r, const QColor& c)
{
    QFont f = bebas(r.height());
    f.setLetterSpacing(QFont::AbsoluteSpacing, r.height() * 0.06);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QUILLON"));
}

} // namespace

void drawLogos(AssetWriter& w)
{
    // 41 frames of 192 x 160 in rows of six; one full, eased turn that ends face on.
    const QSize frame(192, 160);
    const int frames = 41;
    const QImage under = backdrop(QSizeF(frame), QPointF(94, 158), 1.0);
    w.pixels(QStringLiteral("img/sheets/logo3d.jpg"), QSize(1152, 1120), [&](QPainter& p) {
        // The sheet has 6 x 7 = 42 cells for 41 frames. qMin makes the last cell repeat frame 40,
        // so no cell is left empty.
        for (int i = 0; i < 42; ++i) {
            const QPointF at((i % 6) * frame.width(), (i / 6) * frame.height());
            p.drawImage(at, under);
            const double t = double(qMin(i, frames - 1)) / (frames - 1);
            // Speeds up in the first half and slows down in the second, meeting at 0.5. Frame 10
            // has t = 0.25, eased 0.125, an eighth of the turn; frame 40 reaches the full turn,
            // which looks like frame 0.
            const double eased = t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
            disc(p, at + QPointF(96, 80), 66, eased * 2 * M_PI);
        }
    });
    w.image(QStringLiteral("img/sheets/logo3dmask.png"), QSizeF(frame),
            [](QPainter& p) { maskCircle(p, QSizeF(192, 160), QPointF(96, 80), 76); });
    w.image(QStringLiteral("img/sheets/logo3d@android_noanim.jpg"), QSizeF(284, 240), [](QPainter& p) {
        // Cut at double scale, 568 x 480 pixels, and drawn into 284 x 240 points. The offset of 48
        // plus half the width is 190, the middle of the 380 wide background.
        const QImage u = backdrop(QSizeF(284, 240), QPointF(48, 120), 2.0);
        p.drawImage(QRectF(0, 0, 284, 240), u);
        disc(p, QPointF(142, 120), 99, 0);
    });
    w.image(QStringLiteral("img/sheets/logo3dmask@android.png"), QSizeF(284, 240),
            [](QPainter& p) { maskCircle(p, QSizeF(284, 240), QPointF(142, 120), 114); });

    w.image(QStringLiteral("img/logopoweredfinal.png"), QSizeF(300, 36), [](QPainter& p) {
        const QString lead = QStringLiteral("POWERED BY ");
        const QString name = QStringLiteral("TORVANE");
        QFont small = bebas(24);
        small.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
        QFont big = bebas(34);
        big.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        // The two parts differ in font, so they are measured separately and centred as one line.
        // The 4 extra points in the boxes do not move the text, which is aligned left.
        const double wLead = QFontMetricsF(small).horizontalAdvance(lead);
        const double wName = QFontMetricsF(big).horizontalAdvance(name);
        const double x = (300 - wLead - wName) / 2;
        engraved(p, QRectF(x, 4, wLead + 4, 30), small, lead, QColor(197, 238, 255, 200),
                 Qt::AlignLeft | Qt::AlignVCenter);
        engraved(p, QRectF(x + wLead, 0, wName + 4, 36), big, name, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    });
    // A monochrome mark for the landscape graph's watermark.
    w.image(QStringLiteral("img/logolandscape.png"), QSizeF(410, 248), [](QPainter& p) {
        emblemMark(p, QPointF(205, 92), 52, Qt::white, 16);
        QFont f = bebas(64);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 6);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 168, 410, 70), Qt::AlignCenter, QStringLiteral("QUILLON"));
    });
    w.image(QStringLiteral("img/shareimage.jpg"), QSizeF(600, 315), [](QPainter& p) {
        verticalGradient(p, QRectF(0, 0, 600, 315), bgTop, bgBottom);
        glow(p, QPointF(170, 150), 260, 200, QColor(40, 150, 190, 90));
        // The disc ends at x 258, which leaves 34 points before the wordmark at 292.
        disc(p, QPointF(160, 157), 98, 0);
        wordmark(p, QRectF(292, 86, 300, 92), Qt::white);
        p.setFont(sans(21));
        p.setPen(ink);
        p.drawText(QRectF(296, 180, 300, 60), Qt::AlignLeft | Qt::TextWordWrap,
                   QStringLiteral("The search-marketing profile\nof any domain, in your pocket."));
    });
}
