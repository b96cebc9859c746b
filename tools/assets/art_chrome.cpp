/*
 * Paints the app's page background, header, dividers, arrows, round buttons, site icon frames,
 * input boxes and checkbox. drawChrome is the way in: it hands the AssetWriter a file path, a size
 * and a callback that paints with a QPainter, and faviconSet and inputs do the same for their
 * groups. The static helpers keep no state and paint into the size passed to them, which the
 * callback repeats by hand, so both numbers have to change together. tablerIcon is shared: the
 * drawings of the lists build their icon paths with it too.
 */
#include "art.h"
#include "style.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

using namespace style;

// Only joins strings and does not look at the disk; callers notice a missing icon when icon()
// returns false. With the name "world" and filled left false, the path ends in
// /@tabler/icons/icons/outline/world.svg.
QString tablerIcon(const AssetWriter& w, const QString& name, bool filled)
{
    return w.nodeModules() + QStringLiteral("/@tabler/icons/icons/")
        + (filled ? QStringLiteral("filled/") : QStringLiteral("outline/")) + name + QStringLiteral(".svg");
}

static void background(QPainter& p, QSizeF s)
{
    // The layers build up in order: the gradient covers the whole area first, and the glow, floor
    // shade, hatching and noise are translucent and tint what is already there.
    const QRectF r(QPointF(0, 0), s);
    verticalGradient(p, r, bgTop, bgBottom);
    // A wide pool of light behind the logo and a darker floor keep the flat blue from
    // looking like an empty window.
    glow(p, QPointF(s.width() / 2, s.height() * 0.2), s.width() * 0.75, s.height() * 0.32, QColor(40, 140, 180, 70));
    // The shade starts at 0.6 of the height, 439.2 of 732. Above that point the gradient continues
    // its first colour, whose alpha is 0, so filling the whole rectangle leaves the upper part as
    // it was.
    QLinearGradient floor(QPointF(0, s.height() * 0.6), QPointF(0, s.height()));
    floor.setColorAt(0, QColor(0, 20, 30, 0));
    floor.setColorAt(1, QColor(0, 20, 30, 90));
    p.fillRect(r, floor);
    // Faint diagonal hatching, like brushed metal under glass.
    p.setPen(QPen(QColor(255, 255, 255, 5), 1));
    // Lines climb to the right at 45 degrees from the bottom edge. Starting at minus the height
    // lets lines whose foot lies left of the picture still cross its upper left corner; at 380 x
    // 732 that makes 186 lines.
    for (double x = -s.height(); x < s.width(); x += 6)
        p.drawLine(QPointF(x, s.height()), QPointF(x + s.height(), 0));
    // A little noise hides the banding of the gradient on 8-bit screens.
    QRandomGenerator rng(1975);
    p.setPen(Qt::NoPen);
    // One speck per 40 square points, 6954 for 380 x 732. The fixed seed repeats the same number
    // sequence in each run, and bounded(10) gives an alpha from 0 to 9, so a speck stays barely
    // visible.
    for (int i = 0; i < int(s.width() * s.height() / 40); ++i) {
        const int a = int(rng.bounded(10));
        p.setBrush(rng.bounded(2) ? QColor(255, 255, 255, a) : QColor(0, 0, 0, a));
        p.drawRect(QRectF(rng.bounded(s.width()), rng.bounded(s.height()), 1, 1));
    }
}

static void header(QPainter& p, QSizeF s)
{
    const QRectF r(QPointF(0, 0), s);
    verticalGradient(p, r, mix(bar, edge, 0.55), bar);
    QLinearGradient sheen(r.topLeft(), QPointF(0, s.height() * 0.5));
    sheen.setColorAt(0, QColor(255, 255, 255, 22));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, s.width(), s.height() * 0.5), sheen);
    // The last two rows, 49 and 50 for a height of 51, form the lower border, dark above light.
    // They come after the gradient and the sheen so that neither tints them.
    p.fillRect(QRectF(0, s.height() - 2, s.width(), 1), QColor(0, 10, 16));
    p.fillRect(QRectF(0, s.height() - 1, s.width(), 1), edge);
}

static void verticalDivider(QPainter& p, QSizeF s)
{
    // Two columns, dark beside light, fading out at both ends: an engraved groove.
    for (int col = 0; col < 2; ++col) {
        // The columns sit at x 0 and 1 whatever the width passed in, so the picture has to be 2
        // wide. Full strength holds from a quarter to three quarters of the height, 33 to 99 for a
        // height of 132.
        const QColor c = col == 0 ? QColor(0, 0, 0) : QColor(255, 255, 255);
        QLinearGradient g(QPointF(0, 0), QPointF(0, s.height()));
        g.setColorAt(0, alpha(c, 0));
        g.setColorAt(0.25, alpha(c, 1));
        g.setColorAt(0.75, alpha(c, 1));
        g.setColorAt(1, alpha(c, 0));
        p.fillRect(QRectF(col, 0, 1, s.height()), g);
    }
}

static void horizontalDivider(QPainter& p, QSizeF s)
{
    // The two rows meet at the middle: for a height of 17, y is 8.5, the dark row covers 7.5 to
    // 8.5 and the light one 8.5 to 9.5.
    const double y = s.height() / 2;
    for (int row = 0; row < 2; ++row) {
        const QColor c = row == 0 ? QColor(0, 16, 24, 200) : QColor(120, 200, 230, 90);
        QLinearGradient g(QPointF(0, 0), QPointF(s.width(), 0));
        // The middle stops use c unchanged because it carries its own alpha, 200 or 90; only the
        // ends are brought down to 0.
        g.setColorAt(0, alpha(c, 0));
        g.setColorAt(0.2, c);
        g.setColorAt(0.8, c);
        g.setColorAt(1, alpha(c, 0));
        p.fillRect(QRectF(0, y - 1 + row, s.width(), 1), g);
    }
}

static void roundIconButton(QPainter& p, QSizeF s, const QString& glyph, const QColor& fill, const QColor& mark,
                            double inset)
{
    // Stroke and mark are measured from the circle left after the inset, not from the picture. A
    // 22 point picture with an inset of 3 has a 16 point circle, a stroke of 1.92 and k of 3.2.
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(inset, inset, -inset, -inset);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(r);
    const double w = r.width() * 0.12;
    p.setPen(QPen(mark, w, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = r.center();
    const double k = r.width() * 0.2;
    // Any glyph other than "x" draws a plus. Its arms are 1.3 k long because the diagonal arms of
    // the cross reach about 1.41 k; the factor keeps the two marks close in size.
    if (glyph == QLatin1String("x")) {
        p.drawLine(c + QPointF(-k, -k), c + QPointF(k, k));
        p.drawLine(c + QPointF(-k, k), c + QPointF(k, -k));
    } else {
        p.drawLine(c + QPointF(-k * 1.3, 0), c + QPointF(k * 1.3, 0));
        p.drawLine(c + QPointF(0, -k * 1.3), c + QPointF(0, k * 1.3));
    }
}

static void info(QPainter& p, QSizeF s)
{
    // The inset of 3 leaves room for half the pen and the shadow's shift: in a 35 point picture
    // the shadow ends at 32 + 0.8 + 1.1 = 33.9.
    const QRectF r = QRectF(QPointF(0, 0), s).adjusted(3, 3, -3, -3);
    p.setPen(QPen(QColor(0, 0, 0, 70), 2.2));
    p.setBrush(QColor(255, 255, 255, 20));
    p.drawEllipse(r.translated(0, 0.8));
    // Only the pen changes here. The faint white brush is still set, so the ring's inside is
    // filled a second time over the shadow's.
    p.setPen(QPen(ink, 2.2));
    p.drawEllipse(r);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const QPointF c = r.center();
    // The letter is placed from the centre: at 17.5 its dot spans 8.6 to 12.4 and its stem 14.5 to
    // 25.5.
    p.drawEllipse(QPointF(c.x(), c.y() - 7), 1.9, 1.9);
    p.drawRoundedRect(QRectF(c.x() - 1.6, c.y() - 3, 3.2, 11), 1.4, 1.4);
}

static void faviconSet(AssetWriter& w)
{
    const QSizeF s(36, 36);
    w.image(QStringLiteral("img/favicon_bg.png"), s, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(1, 1, 34, 34), 8, 8);
    });
    w.image(QStringLiteral("img/favicon.png"), s, [](QPainter& p) {
        // The frame around a site's icon: a bright rim with a soft inner edge.
        p.setBrush(Qt::NoBrush);
        // The dark outline goes first and 0.8 lower, so it shows as a shadow under the bright rim.
        // Without a brush the middle stays transparent and whatever lies beneath shows through.
        p.setPen(QPen(QColor(0, 0, 0, 90), 2));
        p.drawRoundedRect(QRectF(2, 2.8, 32, 32), 7.5, 7.5);
        p.setPen(QPen(QColor(255, 255, 255, 235), 1.6));
        p.drawRoundedRect(QRectF(2, 2, 32, 32), 7.5, 7.5);
        p.setPen(QPen(QColor(255, 255, 255, 70), 1));
        p.drawRoundedRect(QRectF(3.6, 3.6, 28.8, 28.8), 6, 6);
    });
    // w is captured by reference, for the icon's path and to report a failure. A missing icon
    // leaves the tile's gradient painted and records the error instead of stopping here.
    w.image(QStringLiteral("img/favicon_na.png"), s, [&w](QPainter& p) {
        verticalGradient(p, QRectF(3, 3, 30, 30), QColor(40, 110, 140), QColor(10, 60, 85), 6.5);
        if (!icon(p, tablerIcon(w, QStringLiteral("world")), QRectF(8, 8, 20, 20), QColor(197, 238, 255, 220), 1.6))
            w.fail(QStringLiteral("icon world missing"));
    });
    // The mask lies over the whole icon, 33.6 points for its 80 pixels, centred on the
    // button; its window is the frame's rim (27.2 of the button's 30.6 points, less half the
    // rim), so the icon fills the frame exactly.
    w.pixels(QStringLiteral("img/favicon_mask_hd.png"), QSize(80, 80), [](QPainter& p) {
        p.fillRect(QRectF(0, 0, 80, 80), Qt::black);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // A pixel is 33.6 / 80 = 0.42 points here, so the 63 pixel window measures 26.46 points;
        // margins of 8.5 pixels on both sides keep it centred.
        p.drawRoundedRect(QRectF(8.5, 8.5, 63, 63), 14, 14);
    });
}

static void inputs(AssetWriter& w)
{
    w.image(QStringLiteral("img/input_bg.png"), QSizeF(292, 50),
            [](QPainter& p) { inputBox(p, QRectF(0, 0, 292, 50)); });
    w.image(QStringLiteral("img/email_bg_full.png"), QSizeF(292, 50),
            [](QPainter& p) { inputBox(p, QRectF(0, 0, 292, 50)); });
    w.image(QStringLiteral("img/email_bg.png"), QSizeF(292, 50), [](QPainter& p) {
        // The box has to be painted before the seam, which lies on top of it. The seam at 210
        // leaves 82 points to its right, more than the 72 of the labelled buttons below.
        inputBox(p, QRectF(0, 0, 292, 50));
        // A faint seam where the button at the right end begins.
        p.fillRect(QRectF(210, 12, 1, 25), QColor(0, 60, 90, 45));
    });
    w.image(QStringLiteral("img/input_bg_vs.png"), QSizeF(33, 50), [](QPainter& p) {
        // The body fills y 4 to 45 of the 50 and leaves the rest transparent. The shading below
        // follows these numbers: an inner shadow from 4 to 11 and border rows at 4 and 44, the
        // body's first and last.
        verticalGradient(p, QRectF(0, 4, 33, 41), QColor(222, 232, 238), paper);
        QLinearGradient inner(QPointF(0, 4), QPointF(0, 11));
        inner.setColorAt(0, QColor(0, 30, 45, 70));
        inner.setColorAt(1, QColor(0, 30, 45, 0));
        p.fillRect(QRectF(0, 4, 33, 7), inner);
        p.fillRect(QRectF(0, 4, 33, 1), QColor(0, 40, 60, 90));
        p.fillRect(QRectF(0, 44, 33, 1), QColor(0, 40, 60, 90));
        // Both seams stand 4 points in from their side: 4 to 5 on the left, 28 to 29 of 33 on the
        // right.
        for (double x : {4.0, 28.0})
            p.fillRect(QRectF(x, 12, 1, 25), QColor(0, 60, 90, 60));
        engraved(p, QRectF(0, 4, 33, 41), bebas(17), QStringLiteral("VS"), QColor(0, 120, 160));
    });
    const QColor goTop(70, 226, 120), goBottom(22, 150, 70);
    const QColor blueTop(40, 200, 240), blueBottom(0, 112, 160);
    w.image(QStringLiteral("img/input_go.png"), QSizeF(50, 32),
            [=](QPainter& p) { button(p, QRectF(0, 0, 50, 32), QStringLiteral("GO"), goTop, goBottom); });
    struct Labelled {
        const char* file;
        const char* label;
        QColor top, bottom;
    };
    const Labelled labelled[] = {{"img/input_login.png", "LOGIN", blueTop, blueBottom},
                                 {"img/input_signup.png", "SIGN UP", goTop, goBottom},
                                 {"img/input_agree.png", "I AGREE", goTop, goBottom}};
    // The callback copies the row through [=], although b is a reference, so it does not depend on
    // the loop variable; the label pointer inside refers to a string literal.
    for (const Labelled& b : labelled)
        w.image(QString::fromLatin1(b.file), QSizeF(72, 32),
                [=](QPainter& p) { button(p, QRectF(0, 0, 72, 32), QString::fromLatin1(b.label), b.top, b.bottom); });
}

static void checkbox(QPainter& p, const QRectF& r, bool on)
{
    const QRectF box = r.adjusted(3, 3, -3, -3);
    p.setPen(QPen(QColor(0, 0, 0, 90), 1.5));
    verticalGradient(p, box, QColor(225, 235, 240), paper, 5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(on ? greenDark : QColor(0, 60, 90, 140), 1.5));
    p.drawRoundedRect(box, 5, 5);
    if (on) {
        QPainterPath tick;
        // The points are offsets from the box, so the tick follows it to any frame. For the frame
        // at x 28 the box starts at 31 and the tick runs (36, 14.5), (40.5, 19.5), (48.5, 8).
        tick.moveTo(box.left() + 5, box.center().y() + 0.5);
        tick.lineTo(box.left() + 9.5, box.bottom() - 5.5);
        tick.lineTo(box.right() - 4.5, box.top() + 5);
        p.setPen(QPen(greenDark, 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
    }
}

void drawChrome(AssetWriter& w)
{
    // backdrop in art_logo.cpp repeats this size and the gradient and glow of background() to
    // paint what lies under the logo; a change to one has to be made in the other.
    w.image(QStringLiteral("img/backgrounds/background.jpg"), QSizeF(380, 732),
            [](QPainter& p) { background(p, QSizeF(380, 732)); });
    w.image(QStringLiteral("img/header.png"), QSizeF(380, 51), [](QPainter& p) { header(p, QSizeF(380, 51)); });
    w.image(QStringLiteral("img/hdsh.png"), QSizeF(320, 13), [](QPainter& p) {
        QLinearGradient g(QPointF(0, 0), QPointF(0, 13));
        g.setColorAt(0, QColor(0, 10, 16, 130));
        g.setColorAt(0.35, QColor(0, 10, 16, 55));
        g.setColorAt(1, QColor(0, 10, 16, 0));
        p.fillRect(QRectF(0, 0, 320, 13), g);
    });
    w.image(QStringLiteral("img/division.png"), QSizeF(320, 17),
            [](QPainter& p) { horizontalDivider(p, QSizeF(320, 17)); });
    const std::pair<const char*, double> verticals[] = {{"img/division2.png", 90},
                                                        {"img/division2long.png", 132},
                                                        {"img/division2longratio.png", 168},
                                                        {"img/divisionshort.png", 23}};
    // h = h makes a copy with a name of its own, since a structured binding cannot be captured
    // directly before C++20.
    for (const auto& [file, h] : verticals)
        w.image(QString::fromLatin1(file), QSizeF(2, h), [h = h](QPainter& p) { verticalDivider(p, QSizeF(2, h)); });
    // The boxes of the left and right arrows mirror each other: 1 point free on the pointing side
    // and 2 behind, within a width of 14.
    w.image(QStringLiteral("img/previous.png"), QSizeF(14, 19),
            [](QPainter& p) { chevron(p, QRectF(1, 1, 11, 17), -1, ink, 2.6); });
    w.image(QStringLiteral("img/next.png"), QSizeF(14, 19),
            [](QPainter& p) { chevron(p, QRectF(2, 1, 11, 17), 1, ink, 2.6); });
    w.image(QStringLiteral("img/wl_back.png"), QSizeF(14, 19),
            [](QPainter& p) { chevron(p, QRectF(1, 1, 11, 17), -1, Qt::white, 2.6); });
    w.image(QStringLiteral("img/info.png"), QSizeF(35, 35), [](QPainter& p) { info(p, QSizeF(35, 35)); });
    w.image(QStringLiteral("img/close.png"), QSizeF(22, 22), [](QPainter& p) {
        roundIconButton(p, QSizeF(22, 22), QStringLiteral("x"), QColor(0, 50, 75, 120), Qt::white, 3);
    });
    w.image(QStringLiteral("img/hide.png"), QSizeF(20, 20), [](QPainter& p) {
        roundIconButton(p, QSizeF(20, 20), QStringLiteral("x"), QColor(255, 255, 255, 40), ink, 0.5);
    });
    w.image(QStringLiteral("img/plus.png"), QSizeF(20, 20), [](QPainter& p) {
        roundIconButton(p, QSizeF(20, 20), QStringLiteral("+"), QColor(255, 255, 255, 40), ink, 0.5);
    });
    faviconSet(w);
    inputs(w);
    // Two frames side by side: off, then on.
    w.pixels(QStringLiteral("img/switch.png"), QSize(56, 28), [](QPainter& p) {
        checkbox(p, QRectF(0, 0, 28, 28), false);
        checkbox(p, QRectF(28, 0, 28, 28), true);
    });
}
