// Every figure of SEO 1/4 and SEO 2/4 in the format of each layout, from one table.
#include "screens/test_seo1_harness.h"

#include <gtest/gtest.h>

namespace {

// One figure: the answer that feeds it, where it stands on the page and how it reads in each
// layout. Exactly one of heading and label is set, and the other is null.
struct Case {
    const char* page;
    const char* call;
    // Raw JSON that takes the place of the typical answer to this call.
    QByteArray body;
    const char* heading; // a headline figure, or
    const char* label;   // a lower line
    const char* single;
    const char* comparison;
};

// Alone, a domain shows the number in full with dots between thousands; in comparison it is
// shortened by cutting off, not rounding: 999999 becomes 999K. Ranks keep all digits in both, and
// 1e12 is 1B in both. Prices read the same in both: 1.23 gives 1.2$, 0.96 rounds up to 1.0$, a
// whole 3 stays 3$, and an empty text counts as 0.
const Case kCases[] = {
    {"seo1", "OrganicVisibility", visibility("9072000"), "SEO VISIBILITY", nullptr, "9.072.000", "9M"},
    {"seo1", "OrganicVisibility", visibility("1e12"), "SEO VISIBILITY", nullptr, "1B", "1B"},
    {"seo1", "OrganicVisibility", visibility("1750.5"), "SEO VISIBILITY", nullptr, "1.750.5", "1.7K"},
    {"seo1", "OrganicRank", R"({"response": [{"id": 1234}]})", "SEO RANK", nullptr, "1.234", "1.234"},
    {"seo1", "OrganicRank", R"({"response": []})", "SEO RANK", nullptr, "0", "0"},
    {"seo1", "OrganicSumKeywords", R"({"response": 1750})", nullptr, "Keywords", "1.750", "1K"},
    {"seo1", "OrganicSumTop10Keywords", R"({"response": 999999})", nullptr, "Top 10 Keywords", "999.999", "999K"},
    {"seo1", "OrganicVisibilityWorld", R"({"response": {"sum": 100001}})", nullptr, "World Visibility", "100.001",
     "100K"},
    // No sum at all still counts, as 0.
    {"seo1", "OrganicVisibilityWorld", R"({"response": {}})", nullptr, "World Visibility", "0", "0"},
    {"seo2", "PaidVisibility", R"({"response": {"visibility": 9072000}})", "PPC VISIBILITY", nullptr, "9.072.000",
     "9M"},
    {"seo2", "PaidRank", R"({"response": [{"id": 100001}]})", "PPC RANK", nullptr, "100.001", "100.001"},
    {"seo2", "PaidSumKeywords", R"({"response": 1750})", nullptr, "Keywords", "1.750", "1K"},
    {"seo2", "PaidSumTop1Keywords", R"({"response": "8001"})", nullptr, "# 1 KEYWORDS", "8.001", "8K"},
    {"seo2", "PaidPerformance", R"({"response": {"cpc": 1.23}})", nullptr, "Ø CPC", "1.2$", "1.2$"},
    {"seo2", "PaidPerformance", R"({"response": {"cpc": 3}})", nullptr, "Ø CPC", "3$", "3$"},
    {"seo2", "PaidPerformance", R"({"response": {"cpc": 2.5}})", nullptr, "Ø CPC", "2.5$", "2.5$"},
    {"seo2", "PaidPerformance", R"({"response": {"cpc": 0.96}})", nullptr, "Ø CPC", "1.0$", "1.0$"},
    {"seo2", "PaidPerformance", R"({"response": {"cpc": ""}})", nullptr, "Ø CPC", "0$", "0$"},
    {"seo2", "PaidPerformance", R"({"response": {"cpc": 0}})", nullptr, "Ø CPC", "0$", "0$"},
};

} // namespace

// In comparison the case goes to one domain and the typical answers to the other, each way
// round, so a figure in the wrong column shows.
TEST(OverviewFigures, EachInTheFormatOfItsLayoutAndItsDomainsColumn)
{
    enum Layout { Single, CaseFirst, CaseSecond };
    for (const Case& c : kCases) {
        for (Layout layout : {Single, CaseFirst, CaseSecond}) {
            // Names the page, call, body and layout, as one failing line serves the whole table.
            SCOPED_TRACE(QStringLiteral("%1 %2 %3 layout %4")
                             .arg(QLatin1String(c.page), QLatin1String(c.call), QString::fromUtf8(c.body))
                             .arg(int(layout))
                             .toStdString());
            const Answers special = with(typicalAnswers(), QLatin1String(c.call), c.body);
            // A new harness each round, so no answer of an earlier case is left to be shown.
            SeoHarness h;
            if (layout == Single) {
                h.analyse(QStringLiteral("first.com"));
                h.answer(special);
            } else {
                h.analyse(QStringLiteral("first.com"), QStringLiteral("second.com"));
                // Only one domain gets the case; the other's typical figure is what a mixed-up
                // column would show.
                h.answer(layout == CaseFirst ? special : typicalAnswers(),
                         layout == CaseSecond ? special : typicalAnswers());
            }
            // Stops here if the answers did not complete the load, as the figures read below
            // depend on it.
            ASSERT_TRUE(h.app.data->isLoaded(QStringLiteral("seo")));
            const QString page = QLatin1String(c.page);
            h.show(page);
            const bool second = layout == CaseSecond;
            // A headline figure is looked up by its heading and a lower line by its label; second
            // chooses the other domain's column and stays false for a single domain.
            const QString shown = c.heading ? h.figureUnder(page, QString::fromUtf8(c.heading), second)
                                            : h.lowerValue(page, QString::fromUtf8(c.label), second);
            EXPECT_EQ(shown, QString::fromUtf8(layout == Single ? c.single : c.comparison));
        }
    }
}
