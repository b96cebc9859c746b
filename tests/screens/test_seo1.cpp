/*
 * Runs the app through an analysis of one or two domains and checks what the seo1 page, and in one
 * test also seo2, then shows. Each case builds its own SeoHarness, so neither settings nor answers
 * carry over to the next. The order of calls matters: analyse sets the domains and asks for the
 * data, answer replies to the requests open at that moment and steps the clock so that the loader
 * sees them, and show then goes to the page. The checks find texts and images in the scene tree by
 * wording, path and position.
 */
#include "screens/test_seo1_harness.h"

#include <gtest/gtest.h>

namespace {

const QString kSeo1 = QStringLiteral("seo1");

} // namespace

TEST(Seo1, ComparisonShowsTheFirstDomainLeftAndTheSecondRight)
{
    SeoHarness h;
    h.analyse(QStringLiteral("first.com"), QStringLiteral("second.com"));
    // The two sides differ only in this figure, so swapped columns would show up. The harness
    // routes each reply by the domain in the request's url parameter: 5000 goes to first.com and
    // must read 5K at the left, 7000 to second.com and 7K at the right.
    h.answer(with(typicalAnswers(), QStringLiteral("OrganicSumKeywords"), R"({"response": 5000})"),
             with(typicalAnswers(), QStringLiteral("OrganicSumKeywords"), R"({"response": 7000})"));
    h.show(kSeo1);
    EXPECT_EQ(h.lowerValue(kSeo1, QStringLiteral("Keywords"), false), QStringLiteral("5K"));
    EXPECT_EQ(h.lowerValue(kSeo1, QStringLiteral("Keywords"), true), QStringLiteral("7K"));
}

TEST(Seo1, TrendArrowOnlyForARisingOrFallingWeek)
{
    struct Case {
        int trend;
        // Pasted into the JSON without quotes, so it has to be a valid JSON number.
        const char* per;
        const char* image; // nullptr: no arrow
        const char* text;
    };
    // A per other than zero does not bring an arrow by itself: trend 2 with 5 shows none. The text
    // keeps two decimals for 1.2345 but none for -12.3.
    const Case cases[] = {
        {1, "1.2345", "data/img/trendup.png", "+1.23%"},
        {-1, "-12.3", "data/img/trenddown.png", "-12%"},
        {0, "0", nullptr, nullptr},
        {2, "5", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trend);
        SeoHarness h;
        h.analyse(QStringLiteral("first.com"));
        h.answer(with(typicalAnswers(), QStringLiteral("OrganicVisibility"), visibility("9072000", c.trend, c.per)));
        h.show(kSeo1);
        const auto up = h.images(kSeo1, QStringLiteral("data/img/trendup.png"));
        const auto down = h.images(kSeo1, QStringLiteral("data/img/trenddown.png"));
        if (!c.image) {
            EXPECT_TRUE(up.empty() && down.empty());
            continue;
        }
        const auto& arrows = QLatin1String(c.image) == QLatin1String("data/img/trendup.png") ? up : down;
        // A failed ASSERT leaves the whole test, so arrows[0] is not read from an empty list, but
        // the remaining cases do not run either.
        ASSERT_EQ(arrows.size(), 1u);
        // The chosen list holds one arrow, so this passes only if the opposite one is missing.
        EXPECT_TRUE(up.empty() || down.empty());
        bool found = false;
        for (platform::Text* t : h.all<platform::Text>(kSeo1))
            found = found || t->text() == QLatin1String(c.text);
        EXPECT_TRUE(found);
        // The arrow starts right of the visibility figure.
        platform::Text* figure = nullptr;
        // The answer's 9072000 is shown with dots between the thousands.
        for (platform::Text* t : h.all<platform::Text>(kSeo1))
            if (t->text() == QLatin1String("9.072.000"))
                figure = t;
        ASSERT_TRUE(figure);
        EXPECT_GE(arrows[0]->contentBounds().left(), figure->contentBounds().right() + 3);
    }
}

TEST(Seo1, RankBarFillFollowsTheRank)
{
    // The fill's mask offset: -252 shows nothing, 0 the whole bar.
    struct Case {
        const char* rank;
        double offset;
    };
    // The rank goes into the JSON as written, so the dash brings its own quotes and arrives as a
    // string, the others as numbers. From 22 to 26 the fill moves by 10.
    const Case cases[] = {{"22", 0}, {"26", -10}, {"0", -252}, {"100001", -252}, {"\"-\"", -252}};
    for (const Case& c : cases) {
        for (bool comparison : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.rank)).arg(comparison).toStdString());
            SeoHarness h;
            h.analyse(QStringLiteral("first.com"), comparison ? QStringLiteral("second.com") : QString());
            const QByteArray body = QStringLiteral(R"({"response": [{"id": %1}]})").arg(QLatin1String(c.rank)).toUtf8();
            // Only the first domain gets the rank under test. The second keeps the typical 22 with
            // its full bar, so reading the wrong bar would fail for each rank but 22.
            h.answer(with(typicalAnswers(), QStringLiteral("OrganicRank"), body), typicalAnswers());
            h.show(kSeo1);
            const auto fills = h.images(kSeo1, QStringLiteral("data/img/rank/bar_seo.png"));
            ASSERT_EQ(fills.size(), comparison ? 2u : 1u);
            platform::Image* first = fills[0];
            // The finder returns images in scene tree order, which need not run from left to
            // right, so position decides.
            if (comparison && fills[1]->contentBounds().center().x() < first->contentBounds().center().x())
                first = fills[1];
            EXPECT_DOUBLE_EQ(first->maskX(), c.offset);
            EXPECT_NEAR(first->contentBounds().width(), comparison ? 96 : 320, 0.5);
        }
    }
}

TEST(Seo1, AfterATimeOutMissingValuesShowADashAndArrivedOnesTheirFigure)
{
    for (bool comparison : {false, true}) {
        SCOPED_TRACE(comparison);
        SeoHarness h;
        h.analyse(QStringLiteral("first.com"), comparison ? QStringLiteral("second.com") : QString());
        Answers some = typicalAnswers();
        // A call without an entry gets no reply, so these two requests stay open.
        some.erase(QStringLiteral("OrganicSumKeywords"));
        some.erase(QStringLiteral("OrganicVisibility"));
        h.answer(some, some);
        // The answer step already took 300 ms, so the load has had 21300 ms with one domain and
        // 25300 ms with two. The assertion below makes sure the time-out came before the page is
        // shown.
        h.shell.rt.clock.advance(comparison ? 25000 : 21000);
        ASSERT_TRUE(h.app.data->hasError(QStringLiteral("seo")));
        h.show(kSeo1);
        for (bool second : {false, true}) {
            if (second && !comparison)
                continue;
            EXPECT_EQ(h.lowerValue(kSeo1, QStringLiteral("Keywords"), second), QStringLiteral("-"));
            EXPECT_EQ(h.figureUnder(kSeo1, QStringLiteral("SEO VISIBILITY"), second), QStringLiteral("-"));
            EXPECT_EQ(h.figureUnder(kSeo1, QStringLiteral("SEO RANK"), second), QStringLiteral("22"));
            EXPECT_EQ(h.lowerValue(kSeo1, QStringLiteral("Top 10 Keywords"), second), comparison ? "999" : "999");
        }
        // The typical visibility has a rising trend, so an arrow here would have been drawn
        // without its answer.
        EXPECT_TRUE(h.images(kSeo1, QStringLiteral("data/img/trendup.png")).empty());
    }
}

TEST(Seo1, IsBuiltAtOnceAndLeadsBackHome)
{
    for (bool comparison : {false, true}) {
        SCOPED_TRACE(comparison);
        SeoHarness h;
        h.analyse(QStringLiteral("first.com"), comparison ? QStringLiteral("second.com") : QString());
        h.answer(typicalAnswers(), typicalAnswers());
        h.show(kSeo1);
        EXPECT_TRUE(h.app.shell->isPageFixed(*mod::pageNamed(kSeo1)));
        EXPECT_EQ(h.app.runtime.scenes->backTarget(), mod::analysisScene(kSeo1, comparison));
        h.app.shell->backKey();
        EXPECT_EQ(h.app.runtime.scenes->currentSceneName(), QStringLiteral("home"));
        // The built screen is kept and comes back unchanged.
        EXPECT_TRUE(h.view(kSeo1));
    }
}

TEST(Seo1, TestModeMovesOnFromTheSingleLayoutOnly)
{
    for (bool comparison : {false, true}) {
        SCOPED_TRACE(comparison);
        SeoHarness h;
        h.analyse(QStringLiteral("first.com"), comparison ? QStringLiteral("second.com") : QString());
        h.answer(typicalAnswers(), typicalAnswers());
        h.app.settings.unitTest = true;
        h.show(kSeo1);
        h.shell.rt.clock.advance(2000); // the slides to the next pages
        // With one domain the page must have changed, so the comparison of names is false and
        // matches false. With two it must still be seo1, so true matches true.
        EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())) == kSeo1, comparison);
    }
}

TEST(Seo1, ComparisonDividerIsLongerOnATallScreen)
{
    // The heights are written as doubles in both tuples because the list needs elements of one
    // type.
    for (const auto& [profile, path, height] : {std::tuple{"iphone5", "data/img/division2longratio.png", 168.0},
                                                std::tuple{"iphone4", "data/img/division2long.png", 132.0}}) {
        SCOPED_TRACE(profile);
        SeoHarness h{QLatin1String(profile)};
        h.analyse(QStringLiteral("first.com"), QStringLiteral("second.com"));
        h.answer(typicalAnswers(), typicalAnswers());
        h.show(kSeo1);
        const auto dividers = h.images(kSeo1, QLatin1String(path));
        ASSERT_EQ(dividers.size(), 1u);
        EXPECT_DOUBLE_EQ(dividers[0]->height(), height);
    }
}

// The line between the columns must neither run into the divider above the lower lines nor
// make the upper group so tall that centring pushes the picture under the header.
TEST(Seo1, ComparisonUpperGroupStaysBetweenTheHeaderAndTheLowerLines)
{
    for (const char* profile : {"iphone4", "iphone5", "android-xxhdpi"}) {
        for (const QString& page : {kSeo1, QStringLiteral("seo2")}) {
            SCOPED_TRACE(std::string(profile) + " " + page.toStdString());
            SeoHarness h{QLatin1String(profile)};
            h.analyse(QStringLiteral("first.com"), QStringLiteral("second.com"));
            h.answer(typicalAnswers(), typicalAnswers());
            h.show(page);
            // The layout itself tells which line image to expect, so a further profile needs no
            // entry here.
            const auto line = h.images(page,
                                       h.app.layout.tall ? QStringLiteral("data/img/division2longratio.png")
                                                         : QStringLiteral("data/img/division2long.png"));
            const auto picture = h.images(page, QStringLiteral("data/img/comparison.png"));
            const auto lowerDivider = h.images(page, QStringLiteral("data/img/division.png"));
            ASSERT_EQ(line.size(), 1u);
            ASSERT_EQ(picture.size(), 1u);
            ASSERT_EQ(lowerDivider.size(), 1u);
            // The header may cover a sliver of the picture's top edge on the shortest screens, no more.
            EXPECT_GT(picture[0]->contentBounds().top(), h.app.layout.contentY - 10);
            // Y grows downwards, so the line has to end strictly above the divider's top edge.
            EXPECT_LT(line[0]->contentBounds().bottom(), lowerDivider[0]->contentBounds().top());
        }
    }
}
