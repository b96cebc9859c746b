#pragma once
// A wide antialiased polyline with flat ends and round joins, as Line draws it, rasterised in
// thin bands; the history graph draws its series with it. A series moved to its own scale
// climbs steeply from week to week, and the rasteriser handles the outline of such a line
// in one piece many times slower than in bands of a few device rows, which cover the same
// pixels; the per-frame redraw of a toggle paints four of them on every frame. The bands are
// kept as pictures of the device pixels they cover, so a stroke that stands still (a fading
// series, a series layer drawn anew) is only copied: far less memory than a picture of the
// stroke's whole bounding box, which a long diagonal series fills with nothing.
#include "platform/display/line.h"

#include <QImage>
#include <QTransform>
#include <future>
#include <optional>

namespace platform {

class BandedLine : public Line {
public:
    BandedLine(std::vector<QPointF> points, double strokeWidth, const QColor& colour, Group* parent = nullptr);
    void paint(QPainter* p, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Starts rasterising the stroke on a worker for the pixels the stage will paint it at, so
    // that the frame showing a line just drawn (the graph's switch) only copies its bands.
    // Nothing when the stage does not paint or the line is hidden; call it once the line is
    // placed and coloured.
    void rasteriseAhead();

    // Device rows per band.
    static constexpr int BandRows = 16;

    struct Band {
        QPoint at; // device pixel of the picture's top left
        QImage pixels;
    };

private:
    // What the bands are made for: the item-to-device transform, colour and points.
    struct Made {
        QTransform toDevice;
        QColor colour;
        size_t points = 0;
        std::vector<Band> bands;
    };
    bool fits(const Made& m, const QTransform& toDevice) const;

    double m_strokeWidth;
    std::optional<Made> m_made;
    std::future<Made> m_ahead;
};

} // namespace platform
