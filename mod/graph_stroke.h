#pragma once
// A stroke of a graph series: a wide antialiased polyline with flat ends and round joins,
// as platform::Line draws it, rasterised in thin bands. A series moved to its own scale
// climbs steeply from week to week, and the rasteriser handles the outline of such a line
// in one piece many times slower than in bands of a few device rows, which cover the same
// pixels; the per-frame redraw of a toggle paints four of them on every frame.
#include "platform/line.h"

namespace mod {

class GraphStroke : public platform::Line {
public:
    GraphStroke(std::vector<QPointF> points, double strokeWidth, const QColor& colour,
                platform::Group* parent = nullptr);
    void paint(QPainter* p, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Device rows per band.
    static constexpr int BandRows = 16;

private:
    double m_strokeWidth;
};

} // namespace mod
