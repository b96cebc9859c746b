/*
 * Draws three sprite sheets for loading animations, each a grid of equal cells that hold one frame
 * of motion apiece. drawLoading asks the writer for a canvas per sheet and passes a cell rectangle
 * and a frame number to the matching helper. The helpers keep no state, so a frame depends on its
 * number and cell alone. Cell size times grid has to equal the sheet size, as in 4 x 192 by 6 x 64
 * for 768 x 384.
 */
#include "art.h"
#include "style.h"

#include <QtMath>

using namespace style;

namespace {

// Five chart bars rising and falling in a wave; the error frames turn them red and
// let them sink.
void equalizerFrame(QPainter& p, const QRectF& f, int frame)
{
    const int bars = 5;
    const double bw = 16, gap = 9;
    const double x0 = f.center().x() - (bars * bw + (bars - 1) * gap) / 2;
    // Frames 21 to 24 are the error run: sink goes from 0.25 to 1, so the bars shrink together
    // from 22.5 to 12 high.
    const bool error = frame > 20;
    const double sink = error ? (frame - 20) / 4.0 : 0;
    for (int i = 0; i < bars; ++i) {
        double level;
        if (!error) {
            // Twenty frames make one full sine cycle, so frame 20 leads back into frame 1 without
            // repeating a pose. Each bar lags its left neighbour by 0.9 radians.
            const double phase = (frame - 1) / 20.0 * 2 * M_PI - i * 0.9;
            level = 0.5 + 0.5 * qSin(phase);
        } else {
            level = 0.35 * (1 - sink) + 0.05;
        }
        const double h = 10 + level * 40;
        const QRectF r(x0 + i * (bw + gap), f.bottom() - 7 - h, bw, h);
        const QColor top = error ? mix(red, Qt::white, 0.2) : mix(cyan, Qt::white, 0.25 * level);
        const QColor bottom = error ? QColor(170, 30, 40) : QColor(0, 110, 160);
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(top, 0.25));
        p.drawRoundedRect(r.adjusted(-2, -2, 2, 2), 5, 5);
        verticalGradient(p, r, top, bottom, 4);
    }
}

void spinnerFrame(QPainter& p, const QRectF& f, int frame)
{
    const int dots = 8;
    for (int i = 0; i < dots; ++i) {
        const double a = i * 2 * M_PI / dots - M_PI / 2;
        // Adding dots keeps the left side of % from going negative: frame 0 with dot 7 gives 1,
        // not -7.
        const int age = (frame - i + dots) % dots; // 0: the leading dot
        const double o = 1.0 - age / double(dots) * 0.85;
        const QPointF c = f.center() + QPointF(qCos(a), qSin(a)) * 16;
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(mix(ink, Qt::white, 0.5), o));
        p.drawEllipse(c, 2.2 + 1.6 * o, 2.2 + 1.6 * o);
    }
}

void linesFrame(QPainter& p, const QRectF& f, int frame)
{
    const int bars = 4;
    for (int i = 0; i < bars; ++i) {
        const double phase = frame / 8.0 * 2 * M_PI - i * 1.1;
        const double level = 0.5 + 0.5 * qSin(phase);
        // Heights run from 4 to 11, which stays inside the 12-high cell.
        const double h = 4 + level * 7;
        const QRectF r(f.left() + 6 + i * 8, f.center().y() - h / 2, 5, h);
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(ink, 0.35 + 0.65 * level));
        p.drawRoundedRect(r, 1.5, 1.5);
    }
}

} // namespace

void drawLoading(AssetWriter& w)
{
    w.pixels(QStringLiteral("img/loading_hd.png"), QSize(768, 384), [](QPainter& p) {
        for (int i = 0; i < 24; ++i)
            equalizerFrame(p, QRectF((i % 4) * 192, (i / 4) * 64, 192, 64), i + 1);
    });
    w.pixels(QStringLiteral("img/loadingcircles_hd.png"), QSize(368, 46), [](QPainter& p) {
        for (int i = 0; i < 8; ++i)
            spinnerFrame(p, QRectF(i * 46, 0, 46, 46), i);
    });
    w.pixels(QStringLiteral("img/loadinglines.png"), QSize(320, 12), [](QPainter& p) {
        for (int i = 0; i < 8; ++i)
            linesFrame(p, QRectF(i * 40, 0, 40, 12), i);
    });
}
