// A graph stroke paints the pixels a plain line paints, across its band seams, for the shapes
// a series takes: steep zigzags on its own scale, gentle slopes, a flat line, a two-point
// line, at the device scales of the skins.
#include "platform/display/bandedline.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

QImage paint(platform::Line& line, double scale, QPointF at)
{
    QImage img(int(300 * scale), int(140 * scale), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.translate(at);
    line.paint(&p, nullptr, nullptr);
    return img;
}

} // namespace

TEST(BandedLine, PaintsWhatAPlainLinePaints)
{
    struct Case {
        const char* name;
        std::vector<QPointF> points;
    };
    std::vector<QPointF> zigzag, slope, weeks25;
    for (int i = 0; i < 13; ++i) {
        zigzag.emplace_back(i == 0 ? -1 : i * 22.7, i % 2 ? -118 : -3);
        slope.emplace_back(i * 22.7, -40 - 3.1 * i);
    }
    for (int i = 0; i < 26; ++i)
        weeks25.emplace_back(i * 10.9, -59 - 59 * std::sin(i * 1.3));
    const Case cases[] = {{"zigzag", zigzag},
                          {"slope", slope},
                          {"25 weeks", weeks25},
                          {"flat", {{-1, 0}, {22.7, 0}, {46, 0}, {273, 0}}},
                          {"two points", {{0, -10}, {272, -100}}}};
    for (const Case& c : cases) {
        for (double width : {3.0, 5.0}) {
            for (double scale : {1.0, 2.0, 1125 / 320.0}) {
                SCOPED_TRACE(std::string(c.name) + " width " + std::to_string(width) + " scale "
                             + std::to_string(scale));
                platform::Line plain(c.points, width, QColor(0, 234, 255));
                platform::BandedLine banded(c.points, width, QColor(0, 234, 255));
                const QPointF at(5, 125.3); // off the device grid, as a series layer lies
                const QImage a = paint(plain, scale, at), b = paint(banded, scale, at);
                int worst = 0;
                long off = 0, covered = 0;
                for (int y = 0; y < a.height(); ++y) {
                    for (int x = 0; x < a.width(); ++x) {
                        const int d = std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y)));
                        worst = std::max(worst, d);
                        off += d > 12;
                        covered += qAlpha(a.pixel(x, y)) > 0;
                    }
                }
                ASSERT_GT(covered, 0);
                // Rounding on the antialiased edges, and round joins a little rounder than the
                // rasteriser's own coarser arcs: no seam between bands, no gap, no lost join.
                EXPECT_LE(worst, 48);
                EXPECT_LE(off, long(8 * c.points.size()));
            }
        }
    }
}

// A stroke keeps its bands: painted again in place, moved by whole or by part device pixels,
// or recoloured, it shows exactly what a fresh stroke there shows.
TEST(BandedLine, KeptBandsShowWhatAFreshStrokeShows)
{
    std::vector<QPointF> zigzag;
    for (int i = 0; i < 13; ++i)
        zigzag.emplace_back(i == 0 ? -1 : i * 22.7, i % 2 ? -118 : -3);
    const double scale = 2;
    platform::BandedLine kept(zigzag, 5, QColor(0, 234, 255));
    (void)paint(kept, scale, {5, 125.25});
    struct Case {
        const char* what;
        QPointF at;
        QColor colour;
    } cases[] = {
        {"in place", {5, 125.25}, QColor(0, 234, 255)},
        {"three device pixels right, one down", {6.5, 125.75}, QColor(0, 234, 255)},
        {"a third of a device pixel on", {6.5 + 1 / 6.0, 125.75}, QColor(0, 234, 255)},
        {"recoloured", {6.5 + 1 / 6.0, 125.75}, QColor(114, 248, 91)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kept.setStrokeColor(c.colour);
        platform::BandedLine fresh(zigzag, 5, c.colour);
        const QImage a = paint(kept, scale, c.at), b = paint(fresh, scale, c.at);
        EXPECT_EQ(a, b);
        long covered = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                covered += qAlpha(a.pixel(x, y)) > 0;
        EXPECT_GT(covered, 1000);
    }
}
