/*
 * Checks the history page from its loading state to the graph or the n/a label, then its turns to
 * landscape, the back key, test mode and the state dump. open() answers the analysis and shows the
 * page, which then waits for a separate history answer. arrive() delivers that answer and steps
 * the clock 500 ms, since the graph is built by a periodic check and not by the answer itself. The
 * graph keeps two records, 1 for portrait and 2 for landscape, and an orientation event decides
 * which is visible. The page counts as fixed once the graph or n/a shows.
 */
#include "screens/test_seo3_harness.h"

#include "mod/shell/tabbar.h"
#include <QJsonArray>
#include <cmath>

#include <gtest/gtest.h>

namespace {

const QString kSeo3 = QStringLiteral("seo3");

} // namespace

TEST(Seo3, WaitsForTheHistoryThenShowsTheGraphInBothLayouts)
{
    struct Case {
        bool comparison;
        QStringList legend; // the rows' labels and figures, as drawn
    };
    // The figures come from the analysis answers, not from the weekly history, whose default
    // values end at 250. In a comparison both domains get the same typical answers, hence the same
    // figure twice, and the last row is the switch to the other metric, which has no figure.
    const Case cases[] = {
        {false, {"SEO VISIBILITY", "9.072.000", "PAID VISIBILITY", "1.750.5"}},
        {true, {"first.com", "9.072.000", "second.com", "9.072.000", "PAID VISIBILITY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comparison);
        HistoryHarness h;
        h.open(c.comparison);
        EXPECT_FALSE(h.graph().exists());
        EXPECT_FALSE(h.app.shell->isPageFixed(*mod::pageNamed(kSeo3)));
        ASSERT_EQ(h.all<platform::Sprite>(kSeo3).size(), 1u) << "the loading indicator turns";

        // The history arrives 3 s later: the graph shows at the next check, within 500 ms.
        h.shell.rt.clock.advance(3000);
        h.answer(historyAnswers(), historyAnswers());
        // The answer alone builds nothing; the page notices it at its next check, so the clock has
        // to move first.
        EXPECT_FALSE(h.graph().exists());
        h.shell.rt.clock.advance(500);
        ASSERT_TRUE(h.graph().exists());
        EXPECT_TRUE(h.app.shell->isPageFixed(*mod::pageNamed(kSeo3)));
        EXPECT_TRUE(h.all<platform::Sprite>(kSeo3).empty());

        mod::Graph::Record* portrait = h.record(1);
        ASSERT_TRUE(portrait->legend);
        EXPECT_EQ(HistoryHarness::shownTexts(portrait->legend), c.legend);
        EXPECT_TRUE(h.record(1)->background->isVisible());
        EXPECT_FALSE(h.record(2)->background->isVisible());
        EXPECT_FALSE(h.record(2)->legend->isVisible());
        EXPECT_EQ(h.texts(QStringLiteral("More and deeper data?")).size(), 1u);
        EXPECT_EQ(h.texts(QStringLiteral("Free signup!")).size(), 1u);
    }
}

// The panel, the graph and the legend stand at their fixed offsets from the content area on
// every skin, and on none of them does one run into the next, the sign-up row or the tab bar.
TEST(Seo3, ThePortraitPartsStandAtTheirFixedOffsetsOnEverySkin)
{
    for (const char* skin : {"iphone3", "iphone4", "iphone5", "iphonex", "android-hdpi", "android-xxhdpi"}) {
        for (bool comparison : {false, true}) {
            SCOPED_TRACE(std::string(skin) + (comparison ? " comparison" : ""));
            // A fresh harness for each of the twelve combinations, because the skin is fixed when
            // it is built.
            HistoryHarness h{QLatin1String(skin)};
            h.open(comparison);
            h.arrive();
            ASSERT_TRUE(h.graph().exists());
            const mod::Layout& l = h.app.layout;
            const auto panels = h.images(kSeo3, QStringLiteral("data/img/graphbg.png"));
            ASSERT_EQ(panels.size(), 1u);
            const QRectF panel = panels[0]->contentBounds();
            EXPECT_DOUBLE_EQ(panel.top(), l.contentY + (l.tall ? 59 : 54));
            EXPECT_DOUBLE_EQ(panel.center().x(), 160);
            EXPECT_EQ(panel.size(), QSizeF(320, 263));

            const QRectF graph = h.record(1)->group->contentBounds();
            EXPECT_DOUBLE_EQ(graph.top(), l.contentY + 18);
            EXPECT_NEAR(graph.center().x(), 160, 0.5);

            mod::Graph::Record* r = h.record(1);
            const QRectF legend = r->legend->contentBounds();
            // The middle of the content area is rounded up before the offset is added: a middle of
            // 240.5 becomes 241, so the legend starts at 256, or at 221 on a tall skin.
            EXPECT_DOUBLE_EQ(legend.top(), std::ceil(l.contentY + l.contentHeight / 2) + (l.tall ? -20 : 15));
            EXPECT_NEAR(legend.center().x(), 160, 0.5);
            EXPECT_DOUBLE_EQ(r->rect2->contentBounds().top() - r->rect1->contentBounds().top(), l.tall ? 40 : 38);

            const QRectF more = h.texts(QStringLiteral("More and deeper data?"))[0]->contentBounds();
            EXPECT_DOUBLE_EQ(more.bottom(), l.contentY + l.contentHeight - 20);
            // Strictly less: parts that merely touch fail too.
            EXPECT_LT(graph.bottom(), legend.top());
            EXPECT_LT(legend.bottom(), more.top());
        }
    }
}

TEST(Seo3, ARegisteredUserGets25WeeksAndDiscoverMore)
{
    HistoryHarness h;
    h.app.settings.registered = true;
    h.open();
    // 30 weeks are more than the graph takes, so the limit of 25 is what decides and not the
    // amount of data. Weeks are counted as the spaces between points, so 25 weeks need 26 table
    // rows, just as the usual 12 need 13.
    h.arrive(historyAnswers(30), historyAnswers(30));
    ASSERT_TRUE(h.graph().exists());
    EXPECT_EQ(h.graph().weeks(), 25);
    EXPECT_EQ(h.record(1)->data.table.size(), 26u);
    EXPECT_EQ(h.texts(QStringLiteral("Discover more!")).size(), 1u);
}

TEST(Seo3, ATimeOutShowsNaTwiceAndIgnoresTurns)
{
    HistoryHarness h;
    h.open();
    // Long enough for the page to give up waiting. It then counts as fixed although it has no
    // graph.
    h.shell.rt.clock.advance(25000); // the history never answers
    EXPECT_FALSE(h.graph().exists());
    EXPECT_TRUE(h.app.shell->isPageFixed(*mod::pageNamed(kSeo3)));
    const auto na = h.texts(QStringLiteral("n/a"));
    // The label is drawn twice, a dark copy and a white one a point lower.
    ASSERT_EQ(na.size(), 2u);
    EXPECT_EQ(na[0]->fillColor(), QColor(11, 71, 113));
    EXPECT_EQ(na[1]->fillColor(), QColor(255, 255, 255));
    EXPECT_DOUBLE_EQ(na[1]->y() - na[0]->y(), 1);
    EXPECT_DOUBLE_EQ(na[0]->contentBounds().center().y(), h.app.layout.contentY + 86) << "the plot's middle";
    EXPECT_TRUE(h.all<platform::Sprite>(kSeo3).empty());

    // Taken before the turn, so the check below proves that the header did not change, whichever
    // state it was in.
    const bool header = h.app.shell->headerShown();
    h.shell.rt.events.sendOrientation(QStringLiteral("landscapeLeft"));
    EXPECT_EQ(h.app.shell->orientation(), "portrait");
    EXPECT_EQ(h.app.shell->headerShown(), header);
    EXPECT_TRUE(h.app.runtime.stage->statusBarVisible());
    EXPECT_TRUE(h.page()->portraitContent()->isVisible());
    EXPECT_FALSE(h.page()->landscapeBackdrop()->isVisible());
}

TEST(Seo3, TurningToLandscapeAndBackRestoresTheFrameAndTheLastToggle)
{
    for (const char* side : {"landscapeLeft", "landscapeRight"}) {
        SCOPED_TRACE(side);
        HistoryHarness h;
        h.open();
        h.arrive();
        ASSERT_TRUE(h.graph().exists());
        // Tap the first legend row: organic hides, paid takes its own scale.
        h.tapOn(h.record(1)->rect1);
        // Lets the toggle's animation run out; the alpha reaches exactly 0 only at its end.
        h.shell.rt.clock.advance(1100);
        EXPECT_EQ(h.graph().seriesAlpha(1, mod::Series::Organic), 0);

        h.shell.rt.events.sendOrientation(QLatin1String(side));
        EXPECT_EQ(h.app.shell->orientation(), QLatin1String(side));
        EXPECT_FALSE(h.app.shell->headerShown());
        EXPECT_FALSE(h.app.runtime.stage->statusBarVisible());
        EXPECT_FALSE(h.app.menu->menuGroup()->isVisible());
        EXPECT_FALSE(h.page()->portraitContent()->isVisible());
        EXPECT_TRUE(h.page()->landscapeBackdrop()->isVisible());
        EXPECT_TRUE(h.record(2)->background->isVisible());
        EXPECT_TRUE(h.record(2)->legend->isVisible());
        // The two sides turn the graph in opposite directions, so a wrong sign would show it
        // upside down.
        EXPECT_EQ(h.record(2)->group->rotation(), QLatin1String(side) == QLatin1String("landscapeLeft") ? -90 : 90);
        // The landscape graph took the toggle at once.
        EXPECT_EQ(h.graph().seriesAlpha(2, mod::Series::Organic), 0);
        // paidGsingle is the marker height on the paid series' own scale, paidG the height on the
        // scale shared with organic. With organic hidden the first one applies.
        EXPECT_EQ(h.graph().heights(2, mod::Series::Paid).back(), h.record(2)->data.table.back().paidGsingle);

        // A page swipe does nothing in landscape; lying flat changes nothing.
        h.shell.drag(200, 300, -120, 0);
        EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())), "seo3");
        h.shell.rt.events.sendOrientation(QStringLiteral("faceUp"));
        EXPECT_EQ(h.app.shell->orientation(), QLatin1String(side));

        h.shell.rt.events.sendOrientation(QStringLiteral("portrait"));
        EXPECT_TRUE(h.app.shell->headerShown());
        EXPECT_TRUE(h.app.runtime.stage->statusBarVisible());
        EXPECT_TRUE(h.app.menu->menuGroup()->isVisible());
        EXPECT_TRUE(h.page()->portraitContent()->isVisible());
        EXPECT_FALSE(h.page()->landscapeBackdrop()->isVisible());
        EXPECT_TRUE(h.record(1)->background->isVisible());
        EXPECT_EQ(h.graph().seriesAlpha(1, mod::Series::Organic), 0);
        // A legend row at half opacity marks its series as hidden; the turn back must not reset
        // it.
        EXPECT_EQ(h.record(1)->rect1->alpha(), 0.5);
    }
}

TEST(Seo3, TheBackKeyInLandscapeReturnsToPortraitThenToSeo2)
{
    HistoryHarness h;
    h.open();
    h.arrive();
    h.shell.rt.events.sendOrientation(QStringLiteral("landscapeRight"));
    ASSERT_FALSE(h.app.shell->headerShown());
    h.shell.rt.clock.advance(500);
    // One press does both steps: the page is upright at once, while the change to seo2 needs the
    // clock to advance.
    h.app.shell->backKey();
    EXPECT_EQ(h.app.shell->orientation(), "portrait");
    EXPECT_TRUE(h.app.shell->headerShown());
    EXPECT_TRUE(h.app.runtime.stage->statusBarVisible());
    EXPECT_EQ(h.graph().orientation(), "portrait");
    h.shell.rt.clock.advance(1000);
    EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())), "seo2");
}

TEST(Seo3, TestModeGoesHomeASecondAfterTheGraph)
{
    HistoryHarness h;
    h.open();
    // Switched on after open(), so that test mode acts on this page and not on the way to it.
    h.app.settings.unitTest = true;
    h.answer(historyAnswers());
    // Small steps instead of arrive(), to catch the graph less than 50 ms after it appears. The
    // 900 ms below then end at most 950 ms after it, still short of the second, and the further
    // 200 ms end at 1100 ms or later, past it.
    for (int i = 0; i < 20 && !h.graph().exists(); ++i)
        h.shell.rt.clock.advance(50);
    ASSERT_TRUE(h.graph().exists());
    h.shell.rt.clock.advance(900);
    EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())), "seo3");
    h.shell.rt.clock.advance(200);
    EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())), "home");
}

TEST(Seo3, TheDumpCarriesTheGraph)
{
    HistoryHarness h;
    h.open();
    // Organic runs from 100 to 100 + 20 * 15 = 400 in the last week, which gives the top value
    // label; paid stays at 0 and does not affect the scale.
    h.arrive(historyAnswers(
        16, [](int i) { return 100.0 + 20 * i; }, [](int) { return 0.0; }));
    const QJsonObject graph = h.app.state().value("graph").toObject();
    const QJsonObject portrait = graph.value("records").toArray().at(0).toObject();
    EXPECT_EQ(graph.value("orientation").toString(), "portrait");
    EXPECT_EQ(portrait.value("valueLabels").toArray().size(), 4);
    EXPECT_EQ(portrait.value("valueLabels").toArray().at(0).toString(), "400");
    // Twelve weeks before 2014-03-31 is 2014-01-06, so the three oldest of the 16 weeks are left
    // out.
    EXPECT_EQ(portrait.value("dateLabels").toArray().at(0).toObject().value("text").toString(), "01-06");
    const QJsonArray heights = portrait.value("organic").toObject().value("heights").toArray();
    ASSERT_EQ(heights.size(), 13);
    // The last week holds the maximum, so its marker stands at the full plot height of 118 points.
    EXPECT_EQ(heights.last().toDouble(), 118);
}
