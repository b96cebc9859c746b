#include "views/page/historypage.h"

#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/format/format.h"
#include "mod/kit/kit.h"
#include "mod/kit/layout.h"
#include "mod/app/settings.h"
#include "mod/shell/shell.h"
#include "mod/kit/shadowedtext.h"
#include "mod/kit/toucharea.h"
#include "platform/scene/runtime.h"
#include "platform/input/touch.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace views {

using mod::Graph;
using platform::Group;
using platform::Rect;
using platform::Text;

namespace {

const QString kFont = QStringLiteral("BebasNeue");
const QString kPage = QStringLiteral("seo3");
constexpr double kGraphTop = 18; // the graph's top edge below the content area's top

} // namespace

HistoryPage::HistoryPage(mod::App& app, bool comparison)
    : AnalysisPage(app, {kPage, PageKind::Overview, comparison, kPage})
{
}

double HistoryPage::rowSpacing() const
{
    return tall() ? 40 : 38;
}

double HistoryPage::plotMiddle() const
{
    // Half the graph's height (147, dates included) rounded down, less the dates' share.
    return layout().contentY + kGraphTop + std::floor(147 / 2.0) - 5;
}

HistoryPage::Row HistoryPage::legendRow(int index, const QColor& square, const QString& label, const QString& figure)
{
    Row row;
    const double y = index * rowSpacing();
    if (square.isValid()) {
        auto* sq = new Rect(22, 22, m_legend);
        sq->setAnchor(0, 0);
        sq->setPosition(23, y);
        sq->setFillColor(square);
        row.marker = sq;
    }
    row.label = new Text(label, kFont, 22, 0, platform::TextAlign::Left, m_legend);
    row.label->setFillColor(Graph::labelBlue);
    row.label->setAnchor(0, 0);
    row.label->setPosition(53, y);
    if (!figure.isNull()) {
        mod::RightAlignedText args;
        args.text = figure;
        args.x = platform::Stage::ContentWidth - 22;
        args.y = y;
        args.font = kFont;
        args.size = 22;
        args.align = mod::VAlign::Top;
        args.parent = m_legend;
        row.figure = gui().newRightAlignedText(args);
    }
    return row;
}

bool HistoryPage::goBack()
{
    // Leaving the page sideways would leave the frame hidden: portrait comes first.
    if (shell().inLandscape())
        shell().orient(QStringLiteral("portrait"));
    return AnalysisPage::goBack();
}

void HistoryPage::build()
{
    const platform::Stage& stage = *app().runtime.stage;
    auto* backdrop = new Rect(stage.actualContentWidth(), stage.actualContentHeight(), view());
    backdrop->setAnchor(0, 0);
    backdrop->setPosition(stage.screenOriginX(), stage.screenOriginY());
    backdrop->setFillColor(QColor(6, 42, 66));
    backdrop->setVisible(false);
    m_backdrop = backdrop;
    m_portrait = new Group(view());
    shell().setHistoryFaces(m_backdrop, m_portrait);

    auto* panel = new platform::Image(QStringLiteral("data/img/graphbg.png"), 320, 263, m_portrait);
    panel->setAnchor(0.5, 0);
    panel->setPosition(platform::Stage::ContentWidth / 2, layout().contentY + (tall() ? 59 : 54));

    m_legend = new Group(m_portrait);
    const mod::Settings& s = settings();
    if (comparison()) {
        m_rows.push_back(legendRow(0, Graph::colorOrganic1, mod::format::shortUrl(s.urlrequested),
                                   get(QStringLiteral("OrganicVisibility"), QStringLiteral("thousands"))));
        m_rows.push_back(legendRow(1, Graph::colorOrganic2, mod::format::shortUrl(s.url2requested),
                                   get(QStringLiteral("OrganicVisibility"), QStringLiteral("thousands"), true)));
        Row sw = legendRow(2, QColor(), Graph::switchText(false), QString());
        sw.marker = Graph::createSwitch(false, 23, sw.label->y(), m_legend);
        m_rows.push_back(sw);
    } else {
        m_rows.push_back(legendRow(0, Graph::colorOrganic1, QStringLiteral("SEO VISIBILITY"),
                                   get(QStringLiteral("OrganicVisibility"), QStringLiteral("thousands"))));
        m_rows.push_back(legendRow(1, Graph::colorPaid1, QStringLiteral("PAID VISIBILITY"),
                                   get(QStringLiteral("PaidVisibility"), QStringLiteral("thousands"))));
    }
    placeLegend();
    // The switch takes a tap from the frame it first shows in; before the history has arrived
    // the tap is kept and acted on once the graph is made.
    if (comparison())
        addRowArea(2);

    // "More and deeper data?" and the sign-up link, centred as a pair.
    auto* more = new Text(QStringLiteral("More and deeper data?"), defaultFont(), 12, 0, platform::TextAlign::Left,
                          m_portrait);
    more->setFillColor(Qt::white);
    more->setAnchor(0, 1);
    Group* link = gui().addLink(0, 0, QStringLiteral("signup"), QStringLiteral("signup"), kPage);
    m_portrait->insert(link);
    const double width = more->width() + 5 + link->width();
    const double left = (platform::Stage::ContentWidth - width) / 2;
    const double bottom = layout().contentY + layout().contentHeight - 20;
    more->setPosition(left, bottom);
    link->setPosition(left + more->width() + 5, bottom - link->height());

    if (platform::Sprite* indicator = gui().loadingIndicator()) {
        m_portrait->insert(indicator);
        indicator->setPosition(platform::Stage::ContentWidth / 2, plotMiddle());
        keepIndicator(indicator);
    }
}

namespace {

// The offset that centres a group's content on the screen, on a whole point so its squares
// and lines keep crisp edges.
double centringX(const platform::Group& g)
{
    return std::floor(platform::Stage::ContentWidth / 2 - g.childrenBounds().center().x() + 0.5);
}

} // namespace

void HistoryPage::placeLegend()
{
    // Its top at the middle of the content area, lower on a short screen, higher on a tall one.
    const mod::Layout& l = layout();
    const double top = std::ceil(l.contentY + l.contentHeight / 2) + (tall() ? -20 : 15);
    m_legend->setPosition(centringX(*m_legend), top - m_legend->childrenBounds().top());
}

void HistoryPage::fill()
{
    const QString record = kPage;
    if (!data().isLoaded(record) || data().hasError(record)) {
        notAvailable();
        return;
    }
    // A tap taken while waiting: the graph starts as the switch made and shows it as its own.
    const bool switchWanted = std::exchange(m_switchWanted, false);
    if (switchWanted)
        showSwitchLeadingTo(false);
    Graph::LegendObjects objects;
    objects.toggleRect1 = qobject_cast<Rect*>(m_rows[0].marker);
    objects.toggleRect2 = qobject_cast<Rect*>(m_rows[1].marker);
    objects.toggleData1 = m_rows[0].figure;
    objects.toggleData2 = m_rows[1].figure;
    if (comparison()) {
        objects.switchRect = qobject_cast<platform::Image*>(m_rows[2].marker);
        objects.switchText = m_rows[2].label;
    }
    objects.legendGroup = m_legend;
    Group* graph = app().graph->addGraph(view(), objects);
    m_portrait->insert(graph);
    graph->setPosition(centringX(*graph), layout().contentY + kGraphTop - graph->childrenBounds().top());
    placeLegend();

    for (size_t i = 0; i < m_rows.size(); ++i) {
        addRowArea(i);
        if (i < 2)
            app().graph->addToggle(m_rowAreas[i], i == 0 ? mod::Series::Organic : mod::Series::Paid);
    }
    subscribe();
    m_graphMade = true;
    if (switchWanted)
        app().graph->switchMetric();
    if (settings().unitTest && !comparison())
        timers().add(1000, [this] { shell().btnHome(false); });
}

void HistoryPage::addRowArea(size_t i)
{
    if (i < m_rowAreas.size() && m_rowAreas[i]) { // made early: the legend has moved since
        m_rowAreas[i]->setY(rowTop(i));
        return;
    }
    platform::DisplayObject* marker = m_rows[i].marker;
    Rect* area = mod::touchArea(m_portrait, 274, marker->height());
    area->setAnchor(0.5, 0);
    area->setPosition(platform::Stage::ContentWidth / 2, rowTop(i));
    // A tap: a finger that slid off sideways is the page swipe's.
    area->onTouch = [this, i](const platform::TouchEvent& e) {
        if (e.phase != platform::TouchPhase::Ended || std::abs(e.x - e.xStart) > 10 || std::abs(e.y - e.yStart) > 10)
            return false;
        if (i == 0)
            app().graph->toggle(mod::Series::Organic, false);
        else if (i == 1)
            app().graph->toggle(mod::Series::Paid, false);
        else if (m_graphMade)
            app().graph->switchMetric();
        else
            showSwitchLeadingTo(m_switchWanted = !m_switchWanted);
        return true;
    };
    if (m_rowAreas.size() <= i)
        m_rowAreas.resize(i + 1);
    m_rowAreas[i] = area;
}

double HistoryPage::rowTop(size_t i) const
{
    const platform::DisplayObject* marker = m_rows[i].marker;
    return m_legend->y() + marker->y() - marker->height() * marker->anchorY();
}

void HistoryPage::showSwitchLeadingTo(bool organic)
{
    // As the graph's switch shows it: the icon and text of the metric a tap leads to.
    Row& sw = m_rows[2];
    platform::Image* icon = Graph::createSwitch(organic, sw.marker->x(), sw.marker->y(), m_legend);
    sw.marker->removeSelf();
    sw.marker = icon;
    sw.label->setText(Graph::switchText(organic));
}

void HistoryPage::notAvailable()
{
    // The history did not come: the switch is inert, as the other rows are.
    if (comparison()) {
        if (std::exchange(m_switchWanted, false))
            showSwitchLeadingTo(false);
        if (!m_rowAreas.empty() && m_rowAreas.back())
            m_rowAreas.back()->removeSelf();
        m_rowAreas.clear();
    }

    // Drawn twice, dark and then white one point lower, like the engraved headings.
    const double y = plotMiddle();
    mod::ShadowedTextStyle style;
    style.font = defaultFont();
    style.size = 12;
    style.colour = Qt::white;
    style.shadowColour = mod::palette::LabelShadow;
    style.shadowDy = -1;
    mod::shadowedText(m_portrait, QStringLiteral("n/a"), platform::Stage::ContentWidth / 2, y + 1, style);
}

void HistoryPage::subscribe()
{
    if (m_orientationListener)
        return;
    m_orientationListener
        = app().runtime.events.addOrientationListener([this](const QString& o) { onOrientationChange(o); });
}

void HistoryPage::unsubscribe()
{
    if (!m_orientationListener)
        return;
    app().runtime.events.remove(m_orientationListener);
    m_orientationListener = 0;
}

void HistoryPage::onOrientationChange(const QString& orientation)
{
    shell().orient(orientation);
}

void HistoryPage::showDid(const platform::SceneParams& params)
{
    if (m_graphMade)
        subscribe();
    AnalysisPage::showDid(params);
}

void HistoryPage::hideWill()
{
    unsubscribe();
    AnalysisPage::hideWill();
}

void HistoryPage::destroy()
{
    unsubscribe();
    AnalysisPage::destroy();
    m_graphMade = false;
    if (app().graph)
        app().graph->removeGraph();
    gui().removeAllLinks(kPage);
    for (platform::DisplayObject* o : std::initializer_list<platform::DisplayObject*>{m_portrait, m_backdrop})
        if (o)
            o->removeSelf();
}

} // namespace views
