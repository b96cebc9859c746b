#pragma once
// One graph record: its numbers and the display objects it made or took over. Everything
// the record does not own alone is held weakly, so a removed object reads as null.
#include "mod/graph/graph.h"

#include "platform/display/circle.h"

namespace mod {

struct Graph::Record {
    int id = 1;
    bool landscape = false;
    PlotSize plot;
    Prepared data;
    Scale scale = Scale::Combined;

    // Layers. `group` holds background, series and foreground; in landscape it turns about
    // its origin, the screen's middle, and `content` holds the layers centred on it.
    QPointer<platform::Group> group, content;
    // The value labels lie over the background in a layer of their own: a switch or toggle
    // that writes them anew leaves the background's picture as it is.
    QPointer<platform::Group> background, labels, series, foreground;
    std::array<QPointer<platform::Group>, 2> lineLayer;  // the organic and the paid line
    std::array<QPointer<platform::Group>, 2> pointLayer; // their week points
    QPointer<platform::Group> legend;

    std::array<std::vector<QPointer<platform::Circle>>, 2> points;
    // Strokes of each series: shadow, outer glow, inner glow, main line.
    std::array<std::vector<QPointer<platform::Line>>, 2> lines;
    std::array<std::array<QPointer<platform::Image>, 2>, 2> ends; // left and right end markers
    std::vector<QPointer<platform::Rect>> gridlines;
    std::vector<QPointer<platform::Text>> valueLabels;
    std::vector<std::pair<int, QPointer<platform::Text>>> dateLabels;
    QPointer<platform::Image> logo;

    // Legend: squares, texts, figures (portrait: the screen's), switch icon and text.
    QPointer<platform::Rect> rect1, rect2;
    QPointer<platform::Text> text1, text2, data1, data2;
    QPointer<platform::Image> switchIcon;
    QPointer<platform::Text> switchText;

    // Touch strips (landscape) and the detail box.
    struct Strip {
        QPointer<platform::Rect> rect;
        int position = 0;
        bool active = false;
    };
    std::vector<Strip> strips;
    struct Detail {
        QPointer<platform::Group> group;
        QPointer<platform::Text> date, url, desc1, desc2, text1, text2;
        QPointer<platform::Rect> bg;
        QPointer<platform::Circle> circleOrganic, circlePaid;
    } detail;

    double gridX(int position) const;
    ~Record();
};

} // namespace mod
