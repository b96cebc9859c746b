// The graph's answers to the user: the detail box of a touched week, the legend toggles with
// their animations, the comparison switch and the orientation.
#include "mod/graph/graph.h"
#include "mod/graph/record.h"

#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/format/format.h"
#include "mod/kit/kit.h"
#include "mod/kit/toucharea.h"
#include "platform/scene/runtime.h"
#include "platform/input/touch.h"
#include "platform/services/accessibility.h"

#include <algorithm>
#include <cmath>

namespace mod {

using namespace graph;
using platform::Group;
using platform::Image;
using platform::Rect;
using platform::Text;
using platform::TouchEvent;
using platform::TouchPhase;

namespace {

const QString kFont = QStringLiteral("BebasNeue");
// Shared by all tweens of a toggle; tweenComplete relies on equal durations to know which one ends
// last.
constexpr double kAnimationMs = 1000;
// The labels at 10 and 190 in the box assume this width, leaving a margin of 10 on both sides.
constexpr double kBoxWidth = 200;

// The vertical anchor is the middle, so y is the centre of the text line; ax 0 puts the left edge
// at x, ax 1 the right edge.
Text* label(const QString& s, double size, const QColor& c, double ax, double x, double y, Group* parent)
{
    auto* t = new Text(s, kFont, size, 0, platform::TextAlign::Left, parent);
    t->setFillColor(c);
    t->setAnchor(ax, 0.5);
    t->setPosition(x, y);
    return t;
}

// Anchored at the top left, so x() of an area is its left edge. stripTouch depends on that when it
// looks for the strip under a finger.
Rect* plotArea(double x, double y, double w, double h, Group* parent)
{
    Rect* r = mod::touchArea(parent, w, h);
    r->setAnchor(0, 0);
    r->setPosition(x, y);
    return r;
}

bool began(const TouchEvent& e)
{
    return e.phase == TouchPhase::Began;
}

QString thousands(double v)
{
    return format::toFormat(QStringLiteral("thousands"), platform::Value(v)).text();
}

} // namespace

// ---------------------------------------------------------------- strips and detail box

void Graph::makeStrips(Record& r)
{
    // Strips are centred on the week lines, shifted right by 2, and meet without gaps; the outer
    // two are about half as wide because the plot ends there. With a spacing of 40 and m_weeks 2
    // they cover 0 to 22, 22 to 62 and 62 to 84. Positions count from 1, which leaves 0 free to
    // mean no week in m_selected.
    const double x = r.plot.spacing;
    for (int i = 1; i <= m_weeks + 1; ++i) {
        double left = (i - 1) * x - x / 2 + 2, width = x;
        if (i == 1) {
            left = 0;
            width = x / 2 + 2;
        } else if (i == m_weeks + 1) {
            left = m_weeks * x - x / 2 + 2;
            width = x / 2 + 2;
        }
        Rect* strip = plotArea(left, 0, width, r.plot.height, r.foreground);
        strip->onTouch = [this, i](const TouchEvent& e) { return stripTouch(i, e); };
        // The reader has the weeks in the graph's table.
        platform::setAccessible(strip, platform::AccessibleRole::Hidden);
        r.strips.push_back({strip, i, false});
    }
}

// Works on record 2, the landscape graph, and consumes the touch in every phase. m_selected holds
// the week the current touch last reported, so showDetails runs once per week entered and not on
// every movement.
bool Graph::stripTouch(int position, const TouchEvent& e)
{
    Record* r = record(2);
    if (!r)
        return true;
    switch (e.phase) {
    case TouchPhase::Began:
    case TouchPhase::Moved: {
        // No touch focus: a sliding finger reaches strip after strip, so find the one under it.
        int under = position;
        // The event's point is in scene coordinates and the graph may be rotated, so it is mapped
        // into the plot first. The left edge belongs to a strip and the right edge to its
        // neighbour, so a border matches one strip. A finger outside the strips keeps the position
        // of the strip that got the event.
        if (e.phase == TouchPhase::Moved && r->foreground) {
            const QPointF local = r->foreground->mapFromScene(QPointF(e.x, e.y));
            for (const Record::Strip& s : r->strips)
                if (s.rect && local.x() >= s.rect->x() && local.x() < s.rect->x() + s.rect->width())
                    under = s.position;
        }
        // Without this test, a small movement within one week would call showDetails again and
        // close the box just opened.
        if (under != m_selected) {
            showDetails(*r, under, e);
            m_selected = under;
        }
        return true;
    }
    // Lifting the finger leaves the box open but forgets the week, so the next touch of the same
    // week reaches showDetails and can close it.
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        m_selected = 0;
        return true;
    }
    return true;
}

void Graph::makeDetailBox(Record& r)
{
    // Only the lasting parts are made here: the group and its four labels. The background, the
    // values and the circles depend on the week and on the shown series, so showDetails creates
    // them and clearBox removes them.
    Record::Detail& d = r.detail;
    d.group = new Group(r.foreground);
    d.date = label(QStringLiteral("n/a"), 14, labelBlue, 0, 10, 17, d.group);
    d.url = label(format::shortUrl(m_app.settings.urlrequested), 14, labelBlue, 1, 190, 17, d.group);
    d.desc1 = label(QStringLiteral("SEO VISIBILITY"), 18, colorOrganic1, 0, 10, 40, d.group);
    d.desc2 = label(QStringLiteral("PAID VISIBILITY"), 18, colorPaid1, 0, 10, 65, d.group);
    d.group->setVisible(false);
}

namespace {

// Undoes what one showing added: the highlighted gridline and the objects made for that week. The
// group's visibility and the strips' active flags are left to the callers.
void clearBox(Graph::Record& r)
{
    for (const QPointer<platform::Rect>& g : r.gridlines)
        if (g)
            g->setAlpha(0.2);
    Graph::Record::Detail& d = r.detail;
    for (platform::DisplayObject* o :
         std::initializer_list<platform::DisplayObject*>{d.bg, d.circleOrganic, d.circlePaid, d.text1, d.text2})
        if (o)
            o->removeSelf();
}

} // namespace

void Graph::showDetails(Record& r, int position, const TouchEvent& e)
{
    // Comes before the branches, so that closing the box and moving it to another week both start
    // without the old highlight, values and circles.
    clearBox(r);
    Record::Detail& d = r.detail;
    Record::Strip* strip = nullptr;
    for (Record::Strip& s : r.strips)
        if (s.position == position)
            strip = &s;
    if (!strip || !d.group)
        return;
    if (strip->active) {
        // A second touch of the same week closes the box.
        strip->active = false;
        d.group->setVisible(false);
        return;
    }
    // At most one strip is active, the one whose week the box shows.
    for (Record::Strip& s : r.strips)
        s.active = false;
    // Positions count from 1, gridlines, points and table entries from 0.
    if (QPointer<platform::Rect> g = r.gridlines[size_t(position - 1)])
        g->setAlpha(0.6);

    const Entry& entry = r.data.table[size_t(position - 1)];
    Gui& gui = *m_app.gui;
    // Makes a value in the box whose right edge is at 190, the same edge as the label in the top
    // row.
    const auto value = [&](double v, double y) {
        RightAlignedText args;
        args.text = thousands(v);
        args.x = 190;
        args.y = y;
        args.font = kFont;
        args.size = 18;
        args.parent = d.group;
        return gui.newRightAlignedText(args);
    };
    const Settings& settings = m_app.settings;
    // In a comparison the two rows are domains and the top right label names the metric; otherwise
    // the rows are metrics and that label names the domain. The metric can change between two
    // showings, so texts and colours are set anew on each one.
    if (settings.comparison) {
        const bool paid = m_colourMode == QLatin1String("paidpaid");
        d.desc1->setText(format::shortUrl(settings.urlrequested));
        d.desc2->setText(format::shortUrl(settings.url2requested));
        d.url->setText(paid ? QStringLiteral("PAID") : QStringLiteral("ORGANIC"));
        d.desc1->setFillColor(paid ? colorPaid1 : colorOrganic1);
        d.desc2->setFillColor(paid ? colorPaid2 : colorOrganic2);
    } else {
        d.url->setText(format::shortUrl(settings.urlrequested));
        d.desc1->setText(QStringLiteral("SEO VISIBILITY"));
        d.desc2->setText(QStringLiteral("PAID VISIBILITY"));
        d.desc1->setFillColor(colorOrganic1);
        d.desc2->setFillColor(colorPaid1);
    }

    // Asked of the graph as it looks now: a series caught in the middle of a fade gets a row once
    // it is at least half opaque.
    const bool organicShown = seriesAlpha(r.id, Series::Organic) >= 0.5;
    const bool paidShown = seriesAlpha(r.id, Series::Paid) >= 0.5;
    // With organic hidden, the paid row moves up into the first row's place at 40 instead of
    // leaving a gap.
    const double paidRow = organicShown ? 65 : 40;
    d.desc1->setVisible(organicShown);
    d.desc2->setVisible(paidShown);
    d.desc2->setY(paidRow);
    if (organicShown)
        d.text1 = value(entry.organic, 40);
    if (paidShown)
        d.text2 = value(entry.paid, paidRow);
    // The circle goes into the series' line layer, not the box, so it lies on the line and fades
    // with it. That is also why hiding the group is not enough to get rid of it.
    const auto marker = [&](Series s, const QColor& outline) {
        const QPointer<platform::Circle>& at = r.points[size_t(s)][size_t(position - 1)];
        auto* c = new platform::Circle(2.5, r.lineLayer[size_t(s)]);
        c->setAlpha(0.6);
        c->setStroke(outline, 1);
        if (at)
            c->setPosition(at->x() + 1, at->y());
        return c;
    };
    if (organicShown)
        d.circleOrganic = marker(Series::Organic, QColor(17, 69, 96, 60));
    if (paidShown)
        d.circlePaid = marker(Series::Paid, QColor(25, 96, 17, 60));

    // Room for two rows, one row, or the date line alone.
    const double height = organicShown && paidShown ? 83 : organicShown || paidShown ? 58 : 32;
    d.bg = new Rect(kBoxWidth, height, d.group);
    d.bg->setAnchor(0, 0);
    d.bg->setFillColor(Qt::black);
    d.bg->setAlpha(0.7);
    // The background is created after the texts and would otherwise cover them.
    d.group->toBack(d.bg);
    d.date->setText(detailDate(entry.date));

    const double line = r.gridX(position);
    // The box stands left of the week's line with a gap of 7, or right of it with a gap of 12
    // where the left side has no room. A line at 300 puts the box at 93; a line at 150 puts it at
    // 162.
    d.group->setX(line - kBoxWidth <= 0 ? line + 12 : line - 7 - kBoxWidth);
    // The box's middle follows the finger along the plot's height.
    const double finger = r.foreground ? r.foreground->mapFromScene(QPointF(e.x, e.y)).y() : r.plot.height / 2;
    // The middle is held between 60 and 240. With both rows, 83 high, a finger at 100 gives a top
    // of 58.5, and one at 10 gives 18.5.
    d.group->setY(std::clamp(finger, 60.0, 240.0) - height / 2);
    d.group->setVisible(true);
    // Set last, once the box is up, so that the next touch of this week takes the closing branch
    // above.
    strip->active = true;
}

// Closes the box whatever its state and can be called when none is open. Clearing the active flags
// makes the next tap on that week open the box again.
void Graph::hideDetails(int index)
{
    Record* r = record(index);
    if (!r)
        return;
    clearBox(*r);
    for (Record::Strip& s : r->strips)
        s.active = false;
    if (r->detail.group)
        r->detail.group->setVisible(false);
}

// ---------------------------------------------------------------- legend

platform::Image* Graph::createSwitch(bool showsOrganic, double x, double y, Group* parent)
{
    auto* icon = new Image(showsOrganic ? QStringLiteral("data/img/graphorganic.png")
                                        : QStringLiteral("data/img/graphpaid.png"),
                           22, 22, parent);
    // The top left anchor matters to colourLegend, which puts a replacement icon at the old one's
    // top left corner.
    icon->setAnchor(0, 0);
    icon->setPosition(x, y);
    return icon;
}

QString Graph::switchText(bool showsOrganic)
{
    return showsOrganic ? QStringLiteral("ORGANIC VISIBILITY") : QStringLiteral("PAID VISIBILITY");
}

void Graph::createLegend(Record& r)
{
    const Settings& settings = m_app.settings;
    const bool tall = m_app.layout.tall;
    const double column = !settings.comparison ? 160 : tall ? 180 : 150;
    r.legend = new Group(r.content);
    // Turned sideways, texts are rasterised on every frame (Qt keeps pictures only of upright
    // or unscaled quarter-turned items): the legend is kept as one picture instead.
    r.legend->setCached(true);
    const auto square = [&](double x, const QColor& c) {
        auto* sq = new Rect(22, 22, r.legend);
        sq->setAnchor(0, 0);
        sq->setPosition(x, 0);
        sq->setFillColor(c);
        return sq;
    };
    const auto name = [&](const QString& s, double x) {
        auto* t = new Text(s, kFont, 22, 0, platform::TextAlign::Left, r.legend);
        t->setFillColor(labelBlue);
        t->setAnchor(0, 0);
        t->setPosition(x, 0);
        return t;
    };
    r.rect1 = square(0, colorOrganic1);
    // In a comparison both squares start in organic colours, one per domain, since that metric is
    // shown first.
    r.rect2 = square(column, settings.comparison ? colorOrganic2 : colorPaid1);
    if (settings.comparison) {
        const int longest = tall ? 14 : 12, head = tall ? 6 : 4;
        r.text1 = name(format::shortUrl(settings.urlrequested, longest, head), 30);
        r.text2 = name(format::shortUrl(settings.url2requested, longest, head), column + 30);
    } else {
        r.text1 = name(QStringLiteral("SEO VISIBILITY"), 30);
        r.text2 = name(QStringLiteral("PAID VISIBILITY"), column + 30);
    }
    // Directly below the plot and its date labels (5 below the plot, a line of 14, a gap).
    r.legend->setPosition(0, r.plot.height + 5 + 14 + 12);
    // A touch area spans the whole column and reaches from -8 to 32, beyond the square's 22, to be
    // easier to hit.
    for (const auto& [x, s] : {std::pair{0.0, Series::Organic}, std::pair{column, Series::Paid}}) {
        Rect* area = plotArea(x, -8, column, 40, r.legend);
        addToggle(area, s);
        // Reacts to the start of a touch only, so one tap toggles once. The box is closed because
        // its rows and height were laid out for the series shown before.
        area->onTouch = [this, s = s](const TouchEvent& e) {
            if (began(e)) {
                toggle(s, true);
                hideDetails(2);
            }
            return true;
        };
    }
    if (settings.comparison) {
        // The switch shows the metric a tap would bring, not the current one: the graph starts
        // with organic, so icon and text start with paid.
        const double x = safeLandscape().longSide - 180;
        r.switchIcon = createSwitch(false, x, 0, r.legend);
        r.switchText = name(switchText(false), x + 30);
        Rect* area = plotArea(x, -8, 160, 40, r.legend);
        area->onTouch = [this](const TouchEvent& e) {
            if (began(e))
                switchMetric();
            return true;
        };
    }
}

// ---------------------------------------------------------------- toggles

bool Graph::flat(Series s) const
{
    // True when the series has the same value in all weeks, and also for an empty table or a
    // missing record. moveMarkers then leaves the series where it is. Record 1 answers for both
    // graphs.
    const Record* r = record(1);
    if (!r || r->data.table.empty())
        return true;
    const auto v = [s](const Entry& e) { return s == Series::Organic ? e.organic : e.paid; };
    const double first = v(r->data.table.front());
    return std::all_of(r->data.table.begin(), r->data.table.end(), [&](const Entry& e) { return v(e) == first; });
}

void Graph::startTween(platform::DisplayObject* target, platform::TweenParams p)
{
    // Numbered from 1 in starting order. The number is taken before the tween is added, so the
    // newest tween's number equals the list's size, which is what tweenComplete checks.
    const size_t position = m_tweens.size() + 1;
    p.time = kAnimationMs;
    p.easing = QEasingCurve::OutExpo;
    p.onComplete = [this, position] { tweenComplete(position); };
    m_tweens.push_back(m_app.runtime.tweens->to(target, std::move(p)));
}

// Moves a series between its own scale (single) and the scale shared by both. With now the markers
// jump and the line is redrawn once; otherwise tweens move them and the frame listener redraws the
// line along the way. A flat series returns before the scale labels are touched.
void Graph::moveMarkers(int index, Series s, bool single, bool now)
{
    Record* r = record(index);
    if (!r || flat(s))
        return;
    const bool organic = s == Series::Organic;
    setLabelText(*r, single ? (organic ? Scale::Organic : Scale::Paid) : Scale::Combined);
    if (!now)
        addRuntime(index, s);
    const auto& markers = r->points[size_t(s)];
    for (size_t i = 0; i < markers.size() && i < r->data.table.size(); ++i) {
        const Entry& e = r->data.table[i];
        // Heights are stored upwards while y grows downwards: a height of 80 becomes y -80.
        const double target
            = -(single ? (organic ? e.organicGsingle : e.paidGsingle) : (organic ? e.organicG : e.paidG));
        if (!markers[i])
            continue;
        if (now) {
            markers[i]->setY(target);
        } else {
            platform::TweenParams p;
            p.y = target;
            startTween(markers[i], std::move(p));
        }
    }
    if (now)
        updateGraph(*r, s);
}

void Graph::bigSingle(int index, Series s, bool now)
{
    moveMarkers(index, s, true, now);
}
void Graph::smallSingle(int index, Series s, bool now)
{
    moveMarkers(index, s, false, now);
}

// Changes only the layer's opacity; the markers stay on their scale while hidden.
void Graph::fade(int index, Series s, bool show, bool now)
{
    Record* r = record(index);
    if (!r || !r->lineLayer[size_t(s)])
        return;
    Group* layer = r->lineLayer[size_t(s)];
    if (now) {
        layer->setAlpha(show ? 1 : 0);
        return;
    }
    platform::TweenParams p;
    p.alpha = show ? 1 : 0;
    startTween(layer, std::move(p));
}

// Shows or hides one series and rescales the other: a series alone uses its own scale, two
// together share one. While just one is shown, the hidden one keeps the shared scale, so it can
// come back without moving. fromLandscape tells which graph was tapped.
void Graph::toggle(Series s, bool fromLandscape)
{
    if (!exists())
        return;
    const Series o = s == Series::Organic ? Series::Paid : Series::Organic;
    // Both states are read before the loop, because it changes record 1 and the second graph has
    // to take the same branch as the first.
    const bool sShown = seriesAlpha(1, s) >= 0.4;
    const bool oShown = seriesAlpha(1, o) >= 0.4;
    // Tweens of an unfinished toggle are cancelled before the list is cleared. Numbering restarts
    // at 1, so a late completion could otherwise pass for the last tween of the new run.
    for (platform::Tweens::Id id : m_tweens)
        m_app.runtime.tweens->cancel(id);
    m_tweens.clear();

    for (int index : {1, 2}) {
        // The graph in view animates; the other one follows at once.
        const bool now = (index == 1) == fromLandscape;
        Record* r = record(index);
        if (!r)
            continue;
        // The tapped series fades out while the remaining one grows to its own scale.
        if (sShown && oShown) {
            bigSingle(index, o, now);
            fade(index, s, false, now);
        } else if (!sShown && oShown) {
            // The remaining series returns to the shared scale, where the tapped one already is,
            // so that one only needs to fade in.
            smallSingle(index, o, now);
            fade(index, s, true, now);
        } else if (sShown && !oShown) {
            fade(index, s, false, now);
            fade(index, o, false, now);
            setLabelText(*r, Scale::None);
        } else {
            // Nothing was shown, so both series are put in place unseen and only the tapped one
            // fades in. It takes its own scale, the other the shared one. bigSingle comes second
            // because both calls set the scale labels and the last one counts.
            fade(index, s, false, true);
            fade(index, o, false, true);
            smallSingle(index, o, true);
            bigSingle(index, s, true);
            fade(index, s, true, now);
        }
        // A half transparent square marks a hidden series in the legend.
        Rect* square = s == Series::Organic ? r->rect1 : r->rect2;
        if (square)
            square->setAlpha(sShown ? 0.5 : 1);
    }
    speakToggles(s, !sShown);
}

void Graph::addRuntime(int index, Series s)
{
    // One listener serves all moving series and is kept when a new toggle interrupts a running
    // one; 0 means there is none.
    if (!m_frameListener) {
        m_frameListener = m_app.runtime.clock.addFrameListener([this](double) { updateGraph(); });
        cacheLayers(false);
    }
    // An interrupted toggle leaves its pairs registered, so the same pair may come again and must
    // not be listed twice.
    const std::pair<int, Series> pair{index, s};
    if (std::find(m_registered.begin(), m_registered.end(), pair) == m_registered.end())
        m_registered.push_back(pair);
}

void Graph::cacheLayers(bool on)
{
    // While a toggle runs, one layer's strokes change on every frame and the other's fade
    // changes its picture as often: a picture of either would only be one more copy.
    for (const auto& r : m_records)
        if (r)
            for (Group* layer : r->lineLayer)
                if (layer)
                    layer->setCached(on);
}

void Graph::tweenComplete(size_t position)
{
    // With 52 moving markers and one fade, only tween 53 gets past this test; the earlier ones
    // return.
    if (position != m_tweens.size())
        return;
    // The last one started ends last: every marker is where it goes.
    updateGraph();
    removeRuntime();
}

// Ends a toggle, finished or not: cancels what still runs and stops the redraw per frame. The
// layers are cached again only if the listener was on, and a second call does nothing more.
void Graph::removeRuntime()
{
    if (m_app.runtime.tweens)
        for (platform::Tweens::Id id : m_tweens)
            m_app.runtime.tweens->cancel(id);
    m_tweens.clear();
    m_registered.clear();
    if (m_frameListener) {
        m_app.runtime.clock.removeFrameListener(m_frameListener);
        m_frameListener = 0;
        cacheLayers(true);
    }
}

// ---------------------------------------------------------------- switch and orientation

void Graph::colourLegend(Record& r)
{
    // Follows m_colourMode, which has to be set before the call.
    const bool paid = m_colourMode == QLatin1String("paidpaid");
    if (r.rect1) {
        r.rect1->setFillColor(paid ? colorPaid1 : colorOrganic1);
        // Full opacity undoes the dimming by toggle(), as a switch of the metric shows both series
        // again.
        r.rect1->setAlpha(1);
    }
    if (r.rect2) {
        r.rect2->setFillColor(paid ? colorPaid2 : colorOrganic2);
        r.rect2->setAlpha(1);
    }
    if (r.switchIcon) {
        Group* parent = r.switchIcon->parentGroup();
        // Parent and top left corner are read while the old icon is still in place. An icon 22
        // wide at x 111 with an anchor of 0.5 would have its left edge at 100.
        const double x = r.switchIcon->x() - r.switchIcon->width() * r.switchIcon->anchorX();
        const double y = r.switchIcon->y() - r.switchIcon->height() * r.switchIcon->anchorY();
        r.switchIcon->removeSelf();
        r.switchIcon = createSwitch(paid, x, y, parent);
    }
    if (r.switchText)
        r.switchText->setText(switchText(paid));
    const QString figure = paid ? QStringLiteral("PaidVisibility") : QStringLiteral("OrganicVisibility");
    for (const auto& [t, second] : {std::pair{r.data1.data(), false}, std::pair{r.data2.data(), true}}) {
        // The figure comes from the first domain's call for data1 and from the second's for data2;
        // without a call the text is a dash.
        const CallRecord* call = m_app.data ? m_app.data->callRecord(figure, second) : nullptr;
        if (!t)
            continue;
        // Right-aligned texts keep their right edge.
        const double right = t->x() + t->width() * (1 - t->anchorX());
        // The right edge was measured with the old text. At x 100, 40 wide and anchored in the
        // middle it is 120; if the new text is 60 wide, x becomes 90.
        t->setText(call ? call->get(QStringLiteral("thousands")) : QStringLiteral("-"));
        t->setX(right - t->width() * (1 - t->anchorX()));
    }
}

void Graph::switchMetric()
{
    if (!exists() || !m_app.settings.comparison)
        return;
    // Stops a running toggle first, so that no tween goes on moving markers while the series are
    // rebuilt.
    removeRuntime();
    cacheLayers(false);
    // An empty mode means the switch was never used and counts as organic, so the first tap goes
    // to paid.
    const bool toPaid = m_switchmode.isEmpty() || m_switchmode == QLatin1String("organic");
    m_colourMode = toPaid ? QStringLiteral("paidpaid") : QStringLiteral("organicorganic");
    m_switchmode = toPaid ? QStringLiteral("paid") : QStringLiteral("organic");
    for (int index : {1, 2}) {
        Record& r = *record(index);
        // The data of the new metric has to be prepared before points and lines are made from it.
        // Both graphs are rebuilt at once, without animation, and end with both domains visible on
        // the shared scale, whatever was toggled before.
        prepareRecord(r, toPaid ? Mode::Paid : Mode::Organic);
        clearLines(r);
        makePoints(r);
        drawLine(r, Series::Organic);
        drawLine(r, Series::Paid);
        setLabelText(r, Scale::Combined);
        colourLegend(r);
        fade(index, Series::Organic, true, true);
        fade(index, Series::Paid, true, true);
    }
    // An open box would still show the old metric's values.
    hideDetails(2);
}

void Graph::landscape(const QString& orientation)
{
    if (!exists())
        return;
    m_orientation = orientation;
    const bool portrait = orientation == QLatin1String("portrait");
    Record& l = *record(2);
    // Record 1 is the portrait graph and record 2 the landscape one; exactly one of them is asked
    // to show.
    showGraph(1, portrait);
    showGraph(2, !portrait);
    if (l.legend)
        l.legend->setVisible(!portrait);
    // The landscape graph is turned within the scene, by -90 for landscapeLeft and by 90 for any
    // other landscape value. Portrait leaves the last rotation alone, since the graph is hidden
    // then.
    if (!portrait && l.group)
        l.group->setRotation(orientation == QLatin1String("landscapeLeft") ? -90 : 90);
    // The strips forget the box too: left marked, the first tap on that week after the turn
    // would only close a box that is no longer there.
    hideDetails(1);
    hideDetails(2);
}

} // namespace mod
