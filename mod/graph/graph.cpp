/*
 * Draws the visibility histories as two lines over a weekly grid, in one record for portrait and
 * one for landscape. addGraph builds both: makeRecord prepares the data, draws the fixed parts and
 * places a marker for each table entry and series, then drawLine strokes a path through the
 * markers. The markers link data, animation and lines: code that moves them must call updateGraph,
 * or the strokes stay where they were. removeGraph takes everything down and resets the state for
 * the next addGraph.
 */
#include "mod/graph/graph.h"
#include "mod/graph/record.h"
#include "mod/graph/spoken.h"
#include "platform/services/accessibility.h"
#include "platform/display/bandedline.h"

#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/format/format.h"
#include "mod/kit/kit.h"
#include "platform/scene/runtime.h"

#include <QJsonArray>
#include <cmath>

namespace mod {

using namespace graph;
using platform::Group;
using platform::Image;
using platform::Line;
using platform::Rect;
using platform::Text;

// Organic is blue and paid is green; the second shade of each marks the second line in a
// comparison.
const QColor Graph::colorOrganic1(0, 234, 255);
const QColor Graph::colorOrganic2(0, 179, 224);
const QColor Graph::colorPaid1(114, 248, 91);
const QColor Graph::colorPaid2(41, 191, 31);
const QColor Graph::labelBlue(168, 218, 239);

namespace {

const QString kFont = QStringLiteral("BebasNeue");
const QColor kBand(26, 94, 132);
// The outer glow, the widest of a series' four strokes.
constexpr double widestStroke = 5;

Text* text(const QString& s, double size, const QColor& c, Group* parent)
{
    auto* t = new Text(s, kFont, size, 0, platform::TextAlign::Left, parent);
    t->setFillColor(c);
    return t;
}

// The anchor at 0, 0 makes x and y the top left corner, so bands and gridlines can be placed by
// their edges.
Rect* rect(double x, double y, double w, double h, const QColor& c, double alpha, Group* parent)
{
    auto* r = new Rect(w, h, parent);
    r->setAnchor(0, 0);
    r->setPosition(x, y);
    r->setFillColor(c);
    r->setAlpha(alpha);
    return r;
}

// Accepts null because a QPointer is cleared when its object is destroyed elsewhere, for instance
// with its group.
void remove(platform::DisplayObject* o)
{
    if (o)
        o->removeSelf();
}

} // namespace

// Rounded up to a whole point, 23.2 becoming 24, so that the gridlines and the bends of the lines
// share the same x.
double Graph::Record::gridX(int position) const
{
    return std::ceil(entryX(position, plot.spacing));
}

// The list holds plain pointers taken before the loop starts, which do not turn null when an
// object goes with its parent. The legend and the group therefore come last, after the pieces that
// may sit in them.
Graph::Record::~Record()
{
    // The screen's legend objects were taken over and go with the graph.
    for (platform::DisplayObject* o : std::initializer_list<platform::DisplayObject*>{
             rect1, rect2, text1, text2, data1, data2, switchIcon, switchText, legend, group})
        remove(o);
}

Graph::Graph(App& app)
    : m_app(app)
{
}

Graph::~Graph()
{
    // The records are members and are destroyed after this body, so they still exist while
    // removeRuntime works.
    removeRuntime();
}

// Index 1 is portrait and 2 is landscape. The result is null for any other index and while no
// graph is built, so callers have to check it.
Graph::Record* Graph::record(int index) const
{
    return index >= 1 && index <= 2 ? m_records[size_t(index - 1)].get() : nullptr;
}

// The long side is the stage's height and the short side its width. The side inset is taken off
// twice to keep the graph centred: 132 pixels at a scale of 3 are 44 points, so a height of 844
// leaves 756.
Graph::SafeArea Graph::safeLandscape() const
{
    const platform::Stage& stage = *m_app.runtime.stage;
    const platform::DeviceInfo& d = stage.device();
    const double side = d.landscapeSideInsetPixels / stage.contentScale();
    const double bottom = d.landscapeBottomInsetPixels / stage.contentScale();
    return {stage.actualContentHeight() - 2 * side, stage.actualContentWidth() - bottom, bottom};
}

// A call without a record gives an empty history instead of an error, and the second site's
// histories stay empty outside a comparison.
Histories Graph::histories() const
{
    Histories h;
    if (!m_app.data)
        return h;
    const auto rows = [this](const char* call, bool second) {
        const CallRecord* r = m_app.data->callRecord(QLatin1String(call), second);
        return r ? r->extra.rows : std::vector<Row>{};
    };
    h.organic1 = rows("VisibilityOrganicHistoric", false);
    h.paid1 = rows("VisibilityPaidHistoric", false);
    if (m_app.settings.comparison) {
        h.organic2 = rows("VisibilityOrganicHistoric", true);
        h.paid2 = rows("VisibilityPaidHistoric", true);
    }
    return h;
}

// Needs the plot size and the series group, so makeRecord sets both first. The labels, points and
// description read the data stored here and have to be renewed after a new call.
void Graph::prepareRecord(Record& r, Mode mode)
{
    r.data = prepare(histories(), mode, m_weeks, r.plot.height);
    // Heights count up from the plot's bottom edge. A history of zeros has no scale: its flat
    // line lies on that edge rather than across it, the top of the widest glow stroke on it.
    const double flatDrop = r.data.combined.max == 0 ? widestStroke / 2 : 0;
    // With a maximum of 0 the drop is 5 / 2 = 2.5, so the widest stroke covers the range from the
    // edge to 5 below it.
    r.series->setPosition(0, r.plot.height + flatDrop);
    describe(r, mode);
    // A week without a value means the walk-through would compare made-up zeros.
    if (r.data.missing > 0)
        m_app.settings.unitTest = false;
}

// A reader hears the graph as its summary and weekly table.
void Graph::describe(Record& r, Mode mode)
{
    const SpokenTable t = spokenTable(r.data, mode, m_app.settings.url, m_app.settings.url2);
    platform::setAccessibleTable(r.series, t.summary, t.headers, t.rows);
}

// Returns the portrait group without inserting it, which is left to the caller; the landscape
// group goes into the parent if there is one.
Group* Graph::addGraph(Group* parent, const LegendObjects& legend)
{
    // A second graph needs removeGraph first.
    Q_ASSERT(!exists());
    // Set before the records are made, because their plot size, grid and labels depend on it.
    m_weeks = m_app.settings.registered ? 25 : 12;
    m_records[0] = makeRecord(1, QStringLiteral("portrait"));
    m_records[1] = makeRecord(2, QStringLiteral("landscapeRight"));
    Record& portrait = *m_records[0];
    portrait.rect1 = legend.toggleRect1;
    portrait.rect2 = legend.toggleRect2;
    portrait.data1 = legend.toggleData1;
    portrait.data2 = legend.toggleData2;
    portrait.switchIcon = legend.switchRect;
    portrait.switchText = legend.switchText;
    portrait.legend = legend.legendGroup;
    // makeRecord places the markers but draws no lines, so each series gets its first strokes
    // here.
    for (Record* r : {m_records[0].get(), m_records[1].get()})
        for (Series s : {Series::Organic, Series::Paid})
            drawLine(*r, s);
    if (parent)
        parent->insert(m_records[1]->group);
    // Landscape starts hidden. showGraph does not reach the legend, hence the separate step after
    // it.
    showGraph(2, false);
    if (m_records[1]->legend)
        m_records[1]->legend->setVisible(false);
    return portrait.group;
}

std::unique_ptr<Graph::Record> Graph::makeRecord(int index, const QString& orientation)
{
    auto r = std::make_unique<Record>();
    Record& rec = *r;
    rec.id = index;
    rec.landscape = orientation != QLatin1String("portrait");
    const platform::Stage& stage = *m_app.runtime.stage;
    const SafeArea safe = safeLandscape();
    // Comes first because the data is scaled to the plot's height and each later step places
    // things by its measures.
    rec.plot = plotSize(rec.landscape, m_weeks, safe.longSide, safe.shortSide);

    rec.group = new Group();
    // Landscape gets an inner group, so the content can be centred on the origin of the outer one,
    // which then sits at the middle of the screen. In portrait both are the same group.
    rec.content = rec.landscape ? new Group(rec.group) : rec.group.data();
    rec.background = new Group(rec.content);
    rec.labels = new Group(rec.content);
    rec.series = new Group(rec.content);
    // The bands, grid and labels, and each series' strokes, are drawn from pictures of their
    // own: dozens of translucent fills and eight wide strokes otherwise cost most of a 3x
    // frame. The strokes keep their own pictures too, so a fading layer is put together from
    // them rather than rasterised again. The markers, which every toggle moves, lie outside.
    rec.background->setCached(true);
    rec.labels->setCached(true); // turned sideways, texts would be rasterised on every frame
    for (int s = 0; s < 2; ++s) {
        rec.lineLayer[size_t(s)] = new Group(rec.series);
        rec.lineLayer[size_t(s)]->setCached(true);
    }
    for (int s = 0; s < 2; ++s) {
        // The markers only hold the positions the lines run through (and the animations
        // move); a hidden layer costs no frame time.
        rec.pointLayer[size_t(s)] = new Group(rec.series);
        rec.pointLayer[size_t(s)]->setVisible(false);
    }
    rec.foreground = new Group(rec.content);

    // A comparison opens with the organic lines of both sites.
    prepareRecord(rec, m_app.settings.comparison ? Mode::Organic : Mode::Default);
    drawBackground(rec);
    if (rec.landscape)
        makeStrips(rec);
    drawDateLabels(rec);
    if (rec.landscape) {
        rec.logo = new Image(QStringLiteral("data/img/logolandscape.png"), 410, 248, rec.background);
        rec.logo->setScale(0.7, 0.7);
        rec.logo->setAlpha(0.1);
        rec.logo->setPosition(rec.plot.width / 2, rec.plot.height / 2);
    }
    setLabelText(rec, Scale::Combined);
    makePoints(rec);
    makeDetailBox(rec);
    if (rec.landscape) {
        createLegend(rec);
        // Centred on the part of the screen that stays whole: above the home indicator.
        const QRectF b = rec.content->childrenBounds();
        // Bounds centred on (200, 90) with an inset of 20 give (-200, -100). The bounds must be
        // taken after the legend is made, or it would not count towards the centre.
        rec.content->setPosition(-b.center().x(), -b.center().y() - safe.bottomInset / 2);
        rec.group->setPosition(stage.screenOriginX() + stage.actualContentWidth() / 2,
                               stage.screenOriginY() + stage.actualContentHeight() / 2);
    }
    return r;
}

void Graph::drawBackground(Record& r)
{
    const PlotSize& p = r.plot;
    rect(0, 0, p.spacing, p.height, kBand, 0.4, r.background);
    rect(0, p.height / 3, m_weeks * p.spacing, p.height / 3, Qt::white, 0.05, r.background);
    // One line more than there are weeks, since each week lies between two lines: 12 weeks need
    // 13.
    for (int i = 1; i <= m_weeks + 1; ++i) {
        const double c = r.gridX(i);
        // A one-point fill on the whole point: crisp at 2x and 3x, and no stroke to rasterise.
        r.gridlines.emplace_back(rect(c, 0, 1, p.height, Qt::white, 0.2, r.background));
        // Together with the band drawn at 0 this shades every other week; for 12 weeks the bands
        // start at 0, 2, 4, 6, 8 and 10 spacings.
        if (i % 2 == 0 && i < m_weeks - 1)
            rect(std::ceil(i * p.spacing), 0, std::ceil(p.spacing), p.height, kBand, 0.4, r.background);
    }
}

void Graph::drawDateLabels(Record& r)
{
    const int last = m_weeks + 1;
    for (int i : dateLabelPositions(m_weeks, r.landscape)) {
        // Positions count from 1, the table from 0. The table must have an entry for each position
        // that gets a label.
        const Entry& e = r.data.table[size_t(i - 1)];
        Text* t = text(dateLabel(e.date), 12, Qt::white, r.background);
        t->setAlpha(0.6);
        const double top = r.plot.height + 5;
        // The first label grows to the right and the last to the left, so neither sticks out far
        // beyond the plot; those between are centred on their gridline.
        if (i == 1) {
            t->setAnchor(0, 0);
            t->setPosition(-1, top);
        } else if (i == last) {
            t->setAnchor(1, 0);
            t->setPosition(r.plot.width + 2, top);
        } else {
            t->setAnchor(0.5, 0);
            t->setPosition(std::round(entryX(i, r.plot.spacing)) + 1, top);
        }
        r.dateLabels.emplace_back(i, t);
    }
}

// Replaces the labels of the previous scale, so it can be called again whenever the scale changes.
void Graph::setLabelText(Record& r, Scale scale)
{
    for (const QPointer<Text>& t : r.valueLabels)
        remove(t);
    r.valueLabels.clear();
    r.scale = scale;
    const auto labels = valueLabels(r.data, scale);
    const double h = r.plot.height;
    // Top edge 3 above the plot; the others centred on the thirds and near the bottom.
    const std::array<std::pair<double, double>, 4> places{
        {{-3, 0}, {h / 3 + 1, 0.5}, {2 * h / 3 + 1, 0.5}, {h - 4, 0.5}}};
    // Labels and places share an index, so there can be at most four labels. For a height of 150
    // they sit at -3, 51, 101 and 146; a label without a value leaves its place empty.
    for (size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i])
            continue;
        Text* t = text(*labels[i], 12, Qt::white, r.labels);
        t->setAlpha(0.25);
        t->setAnchor(0, places[i].second);
        t->setPosition(5, places[i].first);
        r.valueLabels.emplace_back(t);
    }
}

// Throws away the old markers and sets new ones from the table. The lines do not follow until
// drawLine runs.
void Graph::makePoints(Record& r)
{
    for (int s = 0; s < 2; ++s) {
        for (const QPointer<platform::Circle>& c : r.points[size_t(s)])
            remove(c);
        r.points[size_t(s)].clear();
    }
    int i = 1;
    for (const Entry& e : r.data.table) {
        for (Series s : {Series::Organic, Series::Paid}) {
            auto* marker = new platform::Circle(1, r.pointLayer[size_t(s)]);
            marker->setAlpha(0.001);
            const double h = s == Series::Organic ? e.organicG : e.paidG;
            // The series group's origin is at the bottom of the plot and y grows downwards, so a
            // height of 40 is stored as -40; heights() turns the sign back.
            marker->setPosition(entryX(i, r.plot.spacing), -h);
            r.points[size_t(s)].emplace_back(marker);
        }
        ++i;
    }
}

// In a comparison the two series stand for the first and second line of one kind, not for organic
// and paid: under "paidpaid" the organic slot is light green and the paid slot dark green. Outside
// a comparison the colour mode is ignored.
std::pair<QColor, QString> Graph::seriesStyle(Series s) const
{
    const bool organic = s == Series::Organic;
    if (!m_app.settings.comparison)
        return organic ? std::pair{colorOrganic1, QStringLiteral("data/img/circleblue.png")}
                       : std::pair{colorPaid1, QStringLiteral("data/img/circlegreen.png")};
    if (m_colourMode == QLatin1String("paidpaid"))
        return organic ? std::pair{colorPaid1, QStringLiteral("data/img/circlegreen.png")}
                       : std::pair{colorPaid2, QStringLiteral("data/img/circlegreendark.png")};
    return organic ? std::pair{colorOrganic1, QStringLiteral("data/img/circleblue.png")}
                   : std::pair{colorOrganic2, QStringLiteral("data/img/circlebluedark.png")};
}

void Graph::drawLine(Record& r, Series s)
{
    const size_t k = size_t(s);
    const auto& markers = r.points[k];
    if (markers.empty())
        return;
    const auto [colour, endImage] = seriesStyle(s);
    std::vector<QPointF> path;
    path.reserve(markers.size());
    for (size_t i = 0; i < markers.size(); ++i) {
        const double y = markers[i] ? markers[i]->y() : 0;
        // Just the height comes from the marker. The x values follow the grid, with the first
        // point one to the left of the plot's edge; index 2, for example, uses gridX(3).
        const double x = i == 0 ? -1 : i == 1 ? r.plot.spacing : r.gridX(int(i) + 1);
        path.emplace_back(x, y);
    }
    Group* layer = r.lineLayer[k];
    struct Stroke {
        QColor colour;
        double width, alpha, dy;
    };
    // Listed from the bottom up: a faint shadow 2 lower, then ever narrower and stronger strokes,
    // which together look like a glowing line.
    const Stroke strokes[]
        = {{Qt::black, 4, 0.1, 2}, {colour, widestStroke, 0.3, 0}, {colour, 4, 0.7, 0}, {colour, 3, 1, 0}};
    for (const QPointer<Line>& l : r.lines[k])
        remove(l);
    r.lines[k].clear();
    for (const Stroke& st : strokes) {
        auto* line = new platform::BandedLine(path, st.width, st.colour, layer);
        line->setAlpha(st.alpha);
        line->setPosition(0, st.dy);
        // Rasterised on workers, side by side, by the frame that shows it.
        line->rasteriseAhead();
        r.lines[k].emplace_back(line);
    }
    const std::array<QPointF, 2> endAt{path.front(), QPointF(r.gridX(m_weeks + 1), path.back().y())};
    for (size_t e = 0; e < 2; ++e) {
        // The end dots are created once and later just change their height. A change of colours
        // therefore needs clearLines first, or the dots keep their old picture.
        if (!r.ends[k][e]) {
            r.ends[k][e] = new Image(endImage, 4, 4, layer);
            r.ends[k][e]->setPosition(endAt[e].x(), endAt[e].y());
        }
        r.ends[k][e]->setY(endAt[e].y());
        // The strokes are new on each call and were added after the dots, so the dots have to be
        // raised again.
        layer->toFront(r.ends[k][e]);
    }
}

void Graph::clearLines(Record& r)
{
    for (size_t k = 0; k < 2; ++k) {
        for (const QPointer<Line>& l : r.lines[k])
            remove(l);
        r.lines[k].clear();
        // Clearing the pointer makes the next drawLine create the dot anew with the picture for
        // the current colours.
        for (QPointer<Image>& e : r.ends[k]) {
            remove(e);
            e = nullptr;
        }
    }
}

void Graph::updateGraph(Record& r, Series s)
{
    drawLine(r, s);
}

void Graph::updateGraph()
{
    // Redraws just the registered pairs of record and series; a pair whose record is gone is
    // skipped.
    for (const auto& [index, s] : m_registered)
        if (Record* r = record(index))
            updateGraph(*r, s);
}

void Graph::showGraph(int index, bool visible)
{
    Record* r = record(index);
    if (!r)
        return;
    for (Group* g : {r->background.data(), r->labels.data(), r->series.data(), r->foreground.data()})
        if (g)
            g->setVisible(visible);
}

void Graph::removeGraph()
{
    // Runs before the records are reset, while their objects can still be reached.
    removeRuntime();
    for (auto& r : m_records)
        r.reset();
    // addGraph itself does not set these, so old values would carry over into the next graph.
    m_selected = 0;
    m_orientation = QStringLiteral("portrait");
    m_colourMode = QStringLiteral("organicorganic");
    m_switchmode.clear();
}

// Read from the markers, not from the data, so during an animation these are the heights of that
// moment.
std::vector<double> Graph::heights(int index, Series s) const
{
    std::vector<double> out;
    if (const Record* r = record(index))
        for (const QPointer<platform::Circle>& c : r->points[size_t(s)])
            out.push_back(c ? -c->y() : 0);
    return out;
}

double Graph::seriesAlpha(int index, Series s) const
{
    const Record* r = record(index);
    return r && r->lineLayer[size_t(s)] ? r->lineLayer[size_t(s)]->alpha() : 0;
}

QJsonObject Graph::state() const
{
    QJsonObject o{{QStringLiteral("orientation"), m_orientation},
                  {QStringLiteral("colormode"), m_colourMode},
                  {QStringLiteral("weeks"), m_weeks},
                  {QStringLiteral("animating"), animating()}};
    QJsonArray records;
    for (int index : {1, 2}) {
        const Record* r = record(index);
        if (!r)
            continue;
        QJsonObject rec{{QStringLiteral("id"), index},
                        {QStringLiteral("shown"), r->background && r->background->isVisible()}};
        QJsonArray values, dates;
        for (const QPointer<Text>& t : r->valueLabels)
            if (t)
                values.append(t->text());
        for (const auto& [position, t] : r->dateLabels)
            if (t)
                dates.append(QJsonObject{{QStringLiteral("position"), position}, {QStringLiteral("text"), t->text()}});
        rec[QStringLiteral("valueLabels")] = values;
        rec[QStringLiteral("dateLabels")] = dates;
        for (Series s : {Series::Organic, Series::Paid}) {
            QJsonArray hs;
            // Two decimals are kept, so 12.3456 is given as 12.35.
            for (double h : heights(index, s))
                hs.append(std::round(h * 100) / 100);
            const QString name = s == Series::Organic ? QStringLiteral("organic") : QStringLiteral("paid");
            rec[name] = QJsonObject{{QStringLiteral("heights"), hs},
                                    {QStringLiteral("opacity"), std::round(seriesAlpha(index, s) * 100) / 100}};
        }
        const Record::Detail& d = r->detail;
        // The detail key is present just while the box is visible, and it lists the visible texts
        // from top to bottom of this order.
        if (d.group && d.group->isVisible()) {
            QJsonArray lines;
            for (Text* t :
                 {d.date.data(), d.url.data(), d.desc1.data(), d.text1.data(), d.desc2.data(), d.text2.data()})
                if (t && t->isVisible())
                    lines.append(t->text());
            rec[QStringLiteral("detail")] = lines;
        }
        records.append(rec);
    }
    o[QStringLiteral("records")] = records;
    return o;
}

} // namespace mod
