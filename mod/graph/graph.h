#pragma once
// The visibility history graph: two records drawn from the same numbers, the portrait
// graph inside the history screen (index 1) and the full-screen landscape graph (index 2),
// with their legends, the detail box of a touched week, the legend toggles, the comparison
// switch and the orientation. Everything is drawn with display objects (lines, rects,
// circles, images, texts), so the automation dump sees the graph as the user does.
#include "mod/graph/prepare.h"

#include "platform/core/clock.h"
#include "platform/display/display.h"
#include "platform/scene/tween.h"

#include <QColor>
#include <QJsonObject>
#include <QPointer>
#include <array>
#include <memory>
#include <vector>

namespace platform {
class Circle;
struct TouchEvent;
} // namespace platform

namespace mod {

class App;

using graph::Entry;
using graph::Histories;
using graph::Mode;
using graph::PlotSize;
using graph::Prepared;
using graph::Scale;

enum class Series { Organic = 0, Paid = 1 };

class Graph {
public:
    static const QColor colorOrganic1, colorOrganic2, colorPaid1, colorPaid2;
    static const QColor labelBlue; // legend and detail texts
    // The comparison's metric switch: its icon at x, y (top left) and its words, both of the
    // metric a tap leads to.
    static platform::Image* createSwitch(bool showsOrganic, double x, double y, platform::Group* parent);
    static QString switchText(bool showsOrganic);

    // The history screen's own legend objects, which the portrait graph takes over.
    struct LegendObjects {
        QPointer<platform::Rect> toggleRect1, toggleRect2;
        QPointer<platform::Text> toggleData1, toggleData2;
        QPointer<platform::Image> switchRect;
        QPointer<platform::Text> switchText;
        QPointer<platform::Group> legendGroup;
    };

    explicit Graph(App& app);
    ~Graph();
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // Makes both records and returns the portrait graph's group, which the caller places.
    // No record may exist.
    platform::Group* addGraph(platform::Group* parent, const LegendObjects& legend);
    void removeGraph();
    bool exists() const { return m_records[0] != nullptr; }
    void showGraph(int index, bool visible);

    // --- interaction
    void toggle(Series s, bool fromLandscape);
    // A legend row that shows or hides s: a screen reader finds it as a toggle, checked while
    // s shows (mod/graph/spoken.cpp).
    void addToggle(platform::DisplayObject* row, Series s);
    void switchMetric();
    void landscape(const QString& orientation);
    void hideDetails(int index);
    // A touch on a week's strip of the landscape graph (1-based entry position).
    bool stripTouch(int position, const platform::TouchEvent& e);

    // --- state
    int weeks() const { return m_weeks; }
    QString colourMode() const { return m_colourMode; }
    QString orientation() const { return m_orientation; }
    bool animating() const { return m_frameListener != 0; }

    struct Record;
    Record* record(int index) const;
    // Current plot heights of a series' markers, oldest week first.
    std::vector<double> heights(int index, Series s) const;
    // Opacity of a series' layer.
    double seriesAlpha(int index, Series s) const;
    // What the automation dump shows of the graph.
    QJsonObject state() const;

    // The histories of the page `seo3` as delivered (read from the call records).
    Histories histories() const;

private:
    // The screen turned sideways, in content points, less what its corners, sensor housing
    // and home indicator cut off.
    struct SafeArea {
        double longSide, shortSide, bottomInset;
    };
    SafeArea safeLandscape() const;
    std::unique_ptr<Record> makeRecord(int index, const QString& orientation);
    void prepareRecord(Record& r, Mode mode);
    void describe(Record& r, Mode mode);
    void drawBackground(Record& r);
    void drawDateLabels(Record& r);
    void setLabelText(Record& r, Scale scale);
    void makePoints(Record& r);
    void drawLine(Record& r, Series s);
    void clearLines(Record& r);
    void updateGraph(Record& r, Series s);
    void updateGraph();
    void makeDetailBox(Record& r);
    void makeStrips(Record& r);
    void createLegend(Record& r);
    void colourLegend(Record& r);
    void showDetails(Record& r, int position, const platform::TouchEvent& e);

    void bigSingle(int index, Series s, bool now);
    void smallSingle(int index, Series s, bool now);
    void fade(int index, Series s, bool show, bool now);
    void moveMarkers(int index, Series s, bool single, bool now);
    void addRuntime(int index, Series s);
    void removeRuntime();
    void cacheLayers(bool on);
    void tweenComplete(size_t position);
    void startTween(platform::DisplayObject* target, platform::TweenParams p);

    std::pair<QColor, QString> seriesStyle(Series s) const;
    bool flat(Series s) const;

    App& m_app;
    std::array<std::unique_ptr<Record>, 2> m_records;
    int m_weeks = 12;
    QString m_colourMode = QStringLiteral("organicorganic");
    QString m_switchmode; // empty until the first switch
    QString m_orientation = QStringLiteral("portrait");
    int m_selected = 0;
    std::vector<platform::Tweens::Id> m_tweens;
    std::vector<std::pair<int, Series>> m_registered;
    std::vector<std::pair<QPointer<platform::DisplayObject>, Series>> m_toggles;
    void speakToggles(Series s, bool shown);
    platform::Clock::ListenerId m_frameListener = 0;
};

} // namespace mod
