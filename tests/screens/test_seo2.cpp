/*
 * Checks the second SEO page over canned answers: what it draws when the paid calls return null,
 * how its rank bar differs from the one on seo1, and where the back key and test mode lead from
 * it. A test starts an analysis, feeds it the answers and only then shows the page. Page changes
 * run on a stepped clock, so the clock is advanced before the current page is read.
 */
#include "screens/test_seo1_harness.h"

#include <gtest/gtest.h>

namespace {

const QString kSeo2 = QStringLiteral("seo2");

} // namespace

TEST(Seo2, PaidCallsWithoutFiguresShowZerosAnEmptyBarAndNoTrend)
{
    Answers empty = typicalAnswers();
    for (const char* call : {"PaidRank", "PaidVisibility", "PaidSumKeywords", "PaidSumTop1Keywords", "PaidPerformance"})
        empty[QLatin1String(call)] = R"({"response": null})";
    SeoHarness h;
    h.analyse(QStringLiteral("first.com"));
    h.answer(empty);
    // A null response still counts as an answer: the section has to finish loading, or the page
    // would have nothing to show.
    ASSERT_TRUE(h.app.data->isLoaded(QStringLiteral("seo")));
    h.show(kSeo2);
    EXPECT_EQ(h.figureUnder(kSeo2, QStringLiteral("PPC RANK")), QStringLiteral("0"));
    EXPECT_EQ(h.figureUnder(kSeo2, QStringLiteral("PPC VISIBILITY")), QStringLiteral("0"));
    EXPECT_EQ(h.lowerValue(kSeo2, QString::fromUtf8("Ø CPC")), QStringLiteral("0$"));
    const auto fills = h.images(kSeo2, QStringLiteral("data/img/rank/bar_ppc.png"));
    ASSERT_EQ(fills.size(), 1u);
    // -252 is the empty position of the fill; a full bar stands at 0, as the next test shows.
    EXPECT_DOUBLE_EQ(fills[0]->maskX(), -252);
    EXPECT_TRUE(h.images(kSeo2, QStringLiteral("data/img/trendup.png")).empty());
    EXPECT_TRUE(h.images(kSeo2, QStringLiteral("data/img/trenddown.png")).empty());
}

TEST(Seo2, PaidRankBarUsesThePaidThresholds)
{
    // Rank 22 fills the SEO bar wholly (level 21) but the paid bar one level less.
    SeoHarness h;
    h.analyse(QStringLiteral("first.com"));
    h.answer(typicalAnswers());
    h.show(QStringLiteral("seo1"));
    h.show(kSeo2);
    const auto seo = h.images(QStringLiteral("seo1"), QStringLiteral("data/img/rank/bar_seo.png"));
    const auto ppc = h.images(kSeo2, QStringLiteral("data/img/rank/bar_ppc.png"));
    ASSERT_EQ(seo.size(), 1u);
    ASSERT_EQ(ppc.size(), 1u);
    EXPECT_DOUBLE_EQ(seo[0]->maskX(), 0);
    EXPECT_DOUBLE_EQ(ppc[0]->maskX(), -10);
}

TEST(Seo2, BackKeyStepsBackToSeo1AndTestModeMovesOn)
{
    SeoHarness h;
    h.analyse(QStringLiteral("first.com"));
    h.answer(typicalAnswers());
    h.app.shell->btnSEO();
    h.app.shell->nextPage();
    h.shell.rt.clock.advance(1000);
    ASSERT_EQ(QString(mod::pageName(h.app.shell->currentPage())), kSeo2);
    EXPECT_TRUE(h.app.shell->isPageFixed(*mod::pageNamed(kSeo2)));
    EXPECT_EQ(h.app.runtime.scenes->backTarget(), mod::analysisScene(kSeo2, false));
    h.app.shell->backKey();
    h.shell.rt.clock.advance(1000);
    EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())), QStringLiteral("seo1"));

    // Set only now, so that the steps above are not mixed with automatic page changes. nextPage()
    // leads to seo2, and test mode has to add the step to seo3 within the 3 s.
    h.app.settings.unitTest = true;
    h.app.shell->nextPage();
    h.shell.rt.clock.advance(3000);
    EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())), QStringLiteral("seo3"))
        << "test mode walks on from SEO 2/4 by itself";
}
