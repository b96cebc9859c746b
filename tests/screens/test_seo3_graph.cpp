// The graph as drawn and touched: bands and grid, a flat history, the detail box, the legend
// toggles with their animations on the stepped clock, and the comparison switch.
#include "screens/test_seo3_harness.h"

#include <gtest/gtest.h>

using mod::Series;
using platform::TouchPhase;

namespace {

std::vector<double> columnsBanded(const mod::Graph::Record& r)
{
    // Bands are the rects of the background layer at 40 % opacity, left edges in points.
    std::vector<double> out;
    for (int i = 0; i < r.background->numChildren(); ++i)
        if (auto* rect = qobject_cast<platform::Rect*>(r.background->child(i));
            rect && std::abs(rect->alpha() - 0.4) < 1e-6)
            out.push_back(rect->x());
    return out;
}

} // namespace

TEST(Seo3Graph, GridLinesAndBandsFor12And25Weeks)
{
    struct Case {
        bool registered;
        int gridlines;
        double lastGridX;
        std::vector<int> bandedColumns; // counted from 1
    };
    const Case cases[] = {
        {false, 13, 273, {1, 3, 5, 7, 9, 11}},
        {true, 26, 273, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registered);
        HistoryHarness h;
        h.app.settings.registered = c.registered;
        h.open();
        h.arrive(historyAnswers(30), historyAnswers(30));
        const mod::Graph::Record& r = *h.record(1);
        ASSERT_EQ(int(r.gridlines.size()), c.gridlines);
        EXPECT_DOUBLE_EQ(r.gridlines.front()->x(), 0);
        EXPECT_DOUBLE_EQ(r.gridlines.back()->x(), c.lastGridX);
        EXPECT_DOUBLE_EQ(r.gridlines.back()->height(), 118);
        std::vector<double> expected;
        for (int column : c.bandedColumns)
            expected.push_back(column == 1 ? 0 : std::ceil((column - 1) * r.plot.spacing));
        EXPECT_EQ(columnsBanded(r), expected);
        // The landscape graph is as wide as the screen is high, less 20.
        EXPECT_DOUBLE_EQ(h.record(2)->plot.width, h.app.runtime.stage->actualContentHeight() - 20);
    }
}

TEST(Seo3Graph, AnAllZeroHistoryLiesFlatOnTheBottomWithOneLabel)
{
    for (const char* profile : {"iphone4", "iphone5", "iphonex"}) {
        SCOPED_TRACE(profile);
        HistoryHarness h{QLatin1String(profile)};
        h.open();
        h.arrive(historyAnswers(
            16, [](int) { return 0.0; }, [](int) { return 0.0; }));
        for (int index : {1, 2}) {
            const mod::Graph::Record& r = *h.record(index);
            ASSERT_EQ(r.valueLabels.size(), 1u);
            EXPECT_EQ(r.valueLabels.front()->text(), "0");
            for (Series s : {Series::Organic, Series::Paid}) {
                for (double height : h.graph().heights(index, s))
                    EXPECT_EQ(height, 0);
                ASSERT_EQ(r.lines[size_t(s)].size(), 4u);
                for (const QPointF& p : r.lines[size_t(s)].back()->points())
                    EXPECT_EQ(p.y(), 0);
                EXPECT_TRUE(r.ends[size_t(s)][0] && r.ends[size_t(s)][1]);
                // On the bottom edge, not across it: the top of the outer glow, the widest
                // stroke (5 points), is the edge (seen upright in the portrait graph).
                if (index != 1)
                    continue;
                const double bottom = r.gridlines.front()->contentBounds().bottom();
                EXPECT_NEAR(r.lines[size_t(s)][1]->contentBounds().top() - 5.0 / 2, bottom, 0.01);
            }
        }
    }
}

TEST(Seo3Graph, LinesAreDrawnThroughTheMarkersWithGlowAndShadow)
{
    HistoryHarness h;
    h.open();
    h.arrive();
    const mod::Graph::Record& r = *h.record(1);
    const auto& strokes = r.lines[size_t(Series::Organic)];
    ASSERT_EQ(strokes.size(), 4u);
    // Shadow, outer glow, inner glow and the main line on top.
    const double alphas[] = {0.1, 0.3, 0.7, 1};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(strokes[i]->alpha(), alphas[i]);
    EXPECT_DOUBLE_EQ(strokes[0]->y(), 2); // the shadow two points down
    const auto& path = strokes[3]->points();
    ASSERT_EQ(path.size(), 13u);
    EXPECT_DOUBLE_EQ(path[0].x(), -1);
    EXPECT_DOUBLE_EQ(path[1].x(), 22.7);
    EXPECT_DOUBLE_EQ(path[2].x(), 46);
    EXPECT_DOUBLE_EQ(path[12].y(), -118);
}

TEST(Seo3Graph, TheDetailBoxFollowsTheTouchedWeek)
{
    HistoryHarness h;
    h.open();
    h.arrive();
    h.shell.rt.events.sendOrientation(QStringLiteral("landscapeLeft"));
    mod::Graph::Record& r = *h.record(2);

    // Week 5, lifted, week 5 again: shown, then hidden.
    h.tapWeek(5);
    ASSERT_TRUE(h.detailShown());
    EXPECT_EQ(r.detail.date->text(), "2014-02-03");
    EXPECT_EQ(r.detail.text1->text(), "170");
    EXPECT_DOUBLE_EQ(r.gridlines[4]->alpha(), 0.6);
    EXPECT_DOUBLE_EQ(r.gridlines[5]->alpha(), 0.2);
    h.tapWeek(5);
    EXPECT_FALSE(h.detailShown());

    // Week 5, then week 6: the box moves instead of closing.
    h.tapWeek(5);
    h.tapWeek(6);
    ASSERT_TRUE(h.detailShown());
    EXPECT_EQ(r.detail.date->text(), "2014-02-10");

    // Near the left edge the box opens to the right of its line, elsewhere to the left.
    h.tapWeek(1);
    EXPECT_DOUBLE_EQ(r.detail.group->x(), r.gridX(1) + 12);
    h.tapWeek(10);
    EXPECT_DOUBLE_EQ(r.detail.group->x(), r.gridX(10) - 7 - 200);
    // The box's middle follows the finger, kept 60 .. 240 points from the plot's top.
    h.tapWeek(11);
    h.touchWeek(12, TouchPhase::Began, 10);
    h.touchWeek(12, TouchPhase::Ended, 10);
    EXPECT_DOUBLE_EQ(r.detail.group->y() + r.detail.bg->height() / 2, 60);

    // Sliding from the first week to the last updates the box at every border; lifting keeps it.
    h.tapWeek(3); // close nothing: a new week
    h.touchWeek(1, TouchPhase::Began);
    QStringList dates;
    for (int i = 1; i <= 13; ++i) {
        h.touchWeek(i, TouchPhase::Moved);
        dates << r.detail.date->text();
    }
    h.touchWeek(13, TouchPhase::Ended);
    EXPECT_TRUE(h.detailShown());
    EXPECT_EQ(dates.size(), 13);
    EXPECT_EQ(dates.front(), "2014-01-06");
    EXPECT_EQ(dates.back(), "2014-03-31");
    EXPECT_EQ(QSet<QString>(dates.begin(), dates.end()).size(), 13);

    // A turn hides the box; the first tap on that week afterwards opens it again.
    h.shell.rt.events.sendOrientation(QStringLiteral("portrait"));
    h.shell.rt.events.sendOrientation(QStringLiteral("landscapeRight"));
    EXPECT_FALSE(h.detailShown());
    h.tapWeek(13);
    EXPECT_TRUE(h.detailShown());
}

TEST(Seo3Graph, TheDetailBoxShowsOnlyTheShownSeries)
{
    struct Case {
        bool organic, paid;
        double bgHeight;
        QStringList texts;
        int circles;
    };
    const Case cases[] = {
        {true, true, 83, {"2014-03-31", "first.com", "SEO VISIBILITY", "PAID VISIBILITY", "250", "65"}, 2},
        {true, false, 58, {"2014-03-31", "first.com", "SEO VISIBILITY", "250"}, 1},
        {false, true, 58, {"2014-03-31", "first.com", "PAID VISIBILITY", "65"}, 1},
        {false, false, 32, {"2014-03-31", "first.com"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.organic << c.paid);
        HistoryHarness h;
        h.open();
        h.arrive();
        h.shell.rt.events.sendOrientation(QStringLiteral("landscapeLeft"));
        mod::Graph::Record& r = *h.record(2);
        r.lineLayer[0]->setAlpha(c.organic ? 1 : 0);
        r.lineLayer[1]->setAlpha(c.paid ? 1 : 0);
        h.tapWeek(13);
        ASSERT_TRUE(h.detailShown());
        EXPECT_DOUBLE_EQ(r.detail.bg->height(), c.bgHeight);
        QStringList shown = HistoryHarness::shownTexts(r.detail.group);
        shown.sort();
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(int(bool(r.detail.circleOrganic)) + int(bool(r.detail.circlePaid)), c.circles);
        if (c.paid) {
            EXPECT_DOUBLE_EQ(r.detail.desc2->y(), c.organic ? 65 : 40);
        }
    }
}

TEST(Seo3Graph, LegendTogglesWalkTheirFourStates)
{
    HistoryHarness h;
    h.open();
    h.arrive();
    mod::Graph& g = h.graph();
    const auto settle = [&] { h.shell.rt.clock.advance(1100); };
    const mod::Graph::Record& p = *h.record(1);
    const double paidTop = p.data.table.back().paidGsingle;

    // Both shown: tapping organic hides it and zooms paid to its own scale.
    g.toggle(Series::Organic, false);
    EXPECT_TRUE(g.animating());
    settle();
    EXPECT_FALSE(g.animating()) << "the per-frame redraw stops with the last animation";
    EXPECT_EQ(g.seriesAlpha(1, Series::Organic), 0);
    EXPECT_DOUBLE_EQ(g.heights(1, Series::Paid).back(), paidTop);
    EXPECT_EQ(p.valueLabels.front()->text(), "65");
    EXPECT_EQ(p.rect1->alpha(), 0.5);
    // The line follows the markers.
    EXPECT_DOUBLE_EQ(p.lines[1].back()->points().back().y(), -paidTop);

    // Organic again: both back on the combined scale.
    g.toggle(Series::Organic, false);
    settle();
    EXPECT_EQ(g.seriesAlpha(1, Series::Organic), 1);
    EXPECT_DOUBLE_EQ(g.heights(1, Series::Paid).back(), p.data.table.back().paidG);
    EXPECT_EQ(p.valueLabels.front()->text(), "250");
    EXPECT_EQ(p.rect1->alpha(), 1);

    // Paid hidden, then organic tapped: nothing shown, no value labels.
    g.toggle(Series::Paid, false);
    settle();
    g.toggle(Series::Organic, false);
    settle();
    EXPECT_EQ(g.seriesAlpha(1, Series::Organic), 0);
    EXPECT_EQ(g.seriesAlpha(1, Series::Paid), 0);
    EXPECT_TRUE(p.valueLabels.empty());

    // Both hidden, paid tapped: paid alone on its own scale.
    g.toggle(Series::Paid, false);
    settle();
    EXPECT_EQ(g.seriesAlpha(1, Series::Paid), 1);
    EXPECT_EQ(g.seriesAlpha(1, Series::Organic), 0);
    EXPECT_DOUBLE_EQ(g.heights(1, Series::Paid).back(), paidTop);
    // The hidden landscape graph went along at once every time.
    EXPECT_EQ(g.seriesAlpha(2, Series::Paid), 1);
    EXPECT_EQ(g.seriesAlpha(2, Series::Organic), 0);
    EXPECT_DOUBLE_EQ(g.heights(2, Series::Paid).back(), h.record(2)->data.table.back().paidGsingle);
}

TEST(Seo3Graph, AToggleMidAnimationStartsFromWhereTheMarkersAre)
{
    HistoryHarness h;
    h.open();
    h.arrive();
    mod::Graph& g = h.graph();
    const mod::Graph::Record& p = *h.record(1);
    g.toggle(Series::Organic, false);
    h.shell.rt.clock.advance(200);
    const double midway = g.heights(1, Series::Paid).back();
    const double fadedTo = g.seriesAlpha(1, Series::Organic);
    EXPECT_GT(midway, p.data.table.back().paidG);
    EXPECT_LT(midway, p.data.table.back().paidGsingle);
    EXPECT_GT(fadedTo, 0);

    // A fifth into the ease-out organic is nearly gone and counts as hidden: the tap brings
    // it back, starting from where the stopped animation left the markers and the layer.
    ASSERT_LT(fadedTo, 0.4);
    g.toggle(Series::Organic, false);
    EXPECT_DOUBLE_EQ(g.heights(1, Series::Paid).back(), midway);
    EXPECT_DOUBLE_EQ(g.seriesAlpha(1, Series::Organic), fadedTo);
    h.shell.rt.clock.advance(100);
    EXPECT_LT(g.heights(1, Series::Paid).back(), midway);
    EXPECT_GT(g.seriesAlpha(1, Series::Organic), fadedTo);
    h.shell.rt.clock.advance(1100);
    EXPECT_FALSE(g.animating());
    EXPECT_DOUBLE_EQ(g.heights(1, Series::Paid).back(), p.data.table.back().paidG);
}

TEST(Seo3Graph, AFlatPaidSeriesKeepsTheCombinedScale)
{
    HistoryHarness h;
    h.open();
    h.arrive(historyAnswers(16, {}, [](int) { return 0.0; }));
    mod::Graph& g = h.graph();
    const mod::Graph::Record& p = *h.record(1);
    const QString top = p.valueLabels.front()->text();
    g.toggle(Series::Organic, false);
    h.shell.rt.clock.advance(1100);
    EXPECT_EQ(g.seriesAlpha(1, Series::Organic), 0);
    EXPECT_EQ(p.valueLabels.front()->text(), top);
    g.toggle(Series::Organic, false);
    h.shell.rt.clock.advance(1100);
    EXPECT_EQ(g.seriesAlpha(1, Series::Organic), 1);
}

TEST(Seo3Graph, TheComparisonSwitchExchangesOrganicForPaid)
{
    HistoryHarness h;
    h.open(true);
    Answers second = historyAnswers(
        5, [](int i) { return 40.0 + i; }, [](int i) { return 7.0 + i; });
    h.arrive(historyAnswers(), second);
    mod::Graph& g = h.graph();
    mod::Graph::Record& p = *h.record(1);
    // The second domain's five weeks stand at their own dates; the weeks before read 0.
    EXPECT_EQ(p.data.table.back().paid, 44);
    EXPECT_EQ(p.data.table[7].paid, 0);
    EXPECT_EQ(p.data.table[8].paid, 40);

    const double right = p.data1->x() + p.data1->width();
    h.tapOn(p.switchIcon);
    EXPECT_EQ(g.colourMode(), "paidpaid");
    EXPECT_EQ(p.rect1->fillColor(), mod::Graph::colorPaid1);
    EXPECT_EQ(p.rect2->fillColor(), mod::Graph::colorPaid2);
    ASSERT_TRUE(p.switchIcon);
    EXPECT_EQ(p.switchIcon->path(), "data/img/graphorganic.png");
    EXPECT_EQ(p.switchText->text(), "ORGANIC VISIBILITY");
    EXPECT_EQ(p.data1->text(), "1.750.5");
    EXPECT_EQ(p.data.table.back().paid, 11);
    EXPECT_EQ(h.record(2)->switchText->text(), "ORGANIC VISIBILITY");
    EXPECT_EQ(h.record(2)->switchIcon->path(), "data/img/graphorganic.png");
    // The figures keep their right edge.
    EXPECT_NEAR(p.data1->x() + p.data1->width(), right, 0.01);

    g.switchMetric();
    EXPECT_EQ(g.colourMode(), "organicorganic");
    EXPECT_EQ(p.switchText->text(), "PAID VISIBILITY");
    EXPECT_EQ(p.data1->text(), "9.072.000");
    EXPECT_EQ(p.rect2->fillColor(), mod::Graph::colorOrganic2);
}

// The switch row shows before the history has come; a tap on it in the page's first frame,
// while the page still slides in, is taken: the row shows at once where it leads, and the graph
// starts as the taps left it. Without a history the row returns to paid and stays inert.
TEST(Seo3Graph, TheSwitchTakesATapFromTheFirstFrameItShows)
{
    struct Case {
        int taps;
        bool historyComes;
        const char* shownBefore; // the switch's text once tapped, before the history
        const char* colourMode;
        const char* shownText; // and after
    };
    const Case cases[] = {
        {1, true, "ORGANIC VISIBILITY", "paidpaid", "ORGANIC VISIBILITY"},
        {2, true, "PAID VISIBILITY", "organicorganic", "PAID VISIBILITY"},
        {1, false, "ORGANIC VISIBILITY", "organicorganic", "PAID VISIBILITY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.taps << " taps, history " << c.historyComes);
        HistoryHarness h;
        h.analyse(QStringLiteral("first.com"), QStringLiteral("second.com"));
        h.answer(typicalAnswers(), typicalAnswers());
        h.app.shell->setCurrentPage(mod::Page::Seo3);
        mod::flow::goToPage(h.app, QStringLiteral("seo3"), QStringLiteral("left"));
        h.shell.rt.clock.advance(platform::Clock::FrameMs);
        for (int i = 0; i < c.taps; ++i) {
            const auto label = h.texts(i % 2 ? QStringLiteral("ORGANIC VISIBILITY") : QStringLiteral("PAID VISIBILITY"));
            ASSERT_EQ(label.size(), 1u);
            h.tapOn(label.front());
        }
        EXPECT_EQ(h.texts(QLatin1String(c.shownBefore)).size(), 1u);
        if (c.historyComes)
            h.arrive(historyAnswers(), historyAnswers());
        else
            h.shell.rt.clock.advance(25000);
        EXPECT_EQ(h.graph().exists(), c.historyComes);
        EXPECT_EQ(h.graph().colourMode(), c.colourMode);
        const bool organicIcon = c.shownText[0] == 'O';
        if (c.historyComes) {
            EXPECT_EQ(h.record(1)->switchText->text(), c.shownText);
            EXPECT_EQ(h.record(1)->switchIcon->path(),
                      organicIcon ? "data/img/graphorganic.png" : "data/img/graphpaid.png");
        } else { // inert
            const auto icons = h.all<platform::Image>(QStringLiteral("seo3"));
            EXPECT_TRUE(std::none_of(icons.begin(), icons.end(),
                                     [](platform::Image* i) { return i->path() == "data/img/graphorganic.png"; }));
            ASSERT_EQ(h.texts(QStringLiteral("PAID VISIBILITY")).size(), 1u);
            h.tapOn(h.texts(QStringLiteral("PAID VISIBILITY")).front());
            EXPECT_EQ(h.texts(QStringLiteral("PAID VISIBILITY")).size(), 1u);
        }
    }
}

// Turned sideways on the X, whose rounded corners, sensor housing and home indicator cut into
// the screen, everything the landscape graph shows (the end labels and the legend included)
// stays inside what is left whole, on either side; a rectangular screen keeps the full width.
TEST(Seo3Graph, TheLandscapeGraphStaysInsideTheWholePartOfTheScreen)
{
    for (bool comparison : {false, true}) {
        for (const char* side : {"landscapeLeft", "landscapeRight"}) {
            SCOPED_TRACE(std::string(side) + (comparison ? " comparison" : ""));
            HistoryHarness h{QStringLiteral("iphonex")};
            h.app.settings.registered = true; // 25 weeks: the most date labels
            h.open(comparison);
            h.arrive(historyAnswers(30), historyAnswers(30));
            h.shell.rt.events.sendOrientation(QLatin1String(side));
            const platform::Stage& stage = *h.app.runtime.stage;
            const double scale = stage.contentScale();
            const double inset = 132 / scale, homeBar = 63 / scale;
            // Portrait coordinates: the short sides are the top and bottom; the home indicator
            // lies at the left when the top of the picture is turned to the right.
            const bool turnedRight = QLatin1String(side) == QLatin1String("landscapeRight");
            const QRectF whole(stage.screenOriginX() + (turnedRight ? homeBar : 0), stage.screenOriginY() + inset,
                               stage.actualContentWidth() - homeBar, stage.actualContentHeight() - 2 * inset);
            std::vector<platform::DisplayObject*> shown;
            SeoHarness::collect(h.record(2)->group, shown);
            int checked = 0;
            for (platform::DisplayObject* o : shown) {
                if (qobject_cast<platform::Group*>(o) || !o->isVisible() || o->effectiveOpacity() < 0.05)
                    continue; // touch areas and markers are invisible
                const QRectF b = o->contentBounds();
                EXPECT_TRUE(whole.contains(b)) << o->kind().toStdString() << " at " << b.x() << "," << b.y() << " "
                                               << b.width() << "x" << b.height();
                ++checked;
            }
            EXPECT_GT(checked, 40);
        }
    }
    HistoryHarness plain; // iphone5
    plain.open();
    plain.arrive();
    EXPECT_DOUBLE_EQ(plain.record(2)->plot.width, plain.app.runtime.stage->actualContentHeight() - 20);
    EXPECT_DOUBLE_EQ(plain.record(2)->plot.height, 246);
}
