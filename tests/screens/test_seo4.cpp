/*
 * Checks the seo4 screen from the outside: made-up JSON answers go in through the harness's
 * open(), and the visible rows come back as strings with their cells joined by " | ". rankings()
 * and competitors() build those answers, and the two constants name the calls they belong to. The
 * tests cover row limits, the text size of large figures, placeholder rows and the tap on a
 * competitor. The harness's clock and its record of sent requests let them check a timeout and the
 * absence of new traffic without real waiting.
 */
#include "screens/test_listpages_harness.h"

#include "mod/kit/textfield.h"

#include <gtest/gtest.h>

namespace {

// Rankings as the service sends them, in no order; the first volume decides the shrink rule.
QByteArray rankings(int n, double topVolume)
{
    // Three rows carry a special case that the expected tables rely on: row 1 has the long
    // keyword, row 2 a price of zero, which is shown as "0$" and not "0.00$", and row 3 no
    // position, shown as "-". A caller needs n of at least 4 to reach that last one. From row 1 on
    // the volumes fall by 100, so row 1 has 8900.
    QJsonArray rows;
    for (int i = 0; i < n; ++i) {
        QJsonObject r{
            {"keyword", i == 1 ? QStringLiteral("twenty-five-characters-kw") : QStringLiteral("kw %1").arg(i)},
            {"cpc", i == 2 ? QJsonValue(0) : QJsonValue(1.5 + i)},
            {"search_volume_monthly", i == 0 ? topVolume : 9000 - i * 100}};
        if (i != 3)
            r["position"] = i + 1; // the fourth keyword comes without a position
        rows.append(r);
    }
    return responseOf(rows);
}

QByteArray competitors(int n)
{
    // Only the first domain is long enough to be cut: its 33 characters become 20 and "..". The
    // common keywords fall by 1000 a row, so they stay above zero only up to n = 12, the largest
    // count used here.
    QJsonArray rows;
    for (int i = 0; i < n; ++i)
        rows.append(QJsonObject{
            {"domain",
             i == 0 ? QStringLiteral("a-rather-long-competitor-name.com") : QStringLiteral("rival%1.com").arg(i)},
            {"common_keywords", 12000 - i * 1000},
            {"diff_keywords", 345 + i}});
    return responseOf(rows);
}

// These are the keys under which open() is given each answer; a call left out of the map stays
// unanswered, which the timeout test uses.
const QString Rankings = QStringLiteral("OrganicGetListRankingsDomain");
const QString Competitors = QStringLiteral("OrganicGetListCompetitors");

} // namespace

TEST(Seo4, RankingsAndCompetitorsFollowTheUsersLimits)
{
    struct Case {
        bool registered;
        QStringList table;
    } cases[] = {
        {false,
         {"RANKINGS", "Keyword | Pos. | Search vol. | CPC",
          // ordered by volume, largest first; 25 characters become 20 and ".."
          "kw 0 | 1 | 50.000 | 1.50$", "twenty-five-characte.. | 2 | 8.900 | 2.50$", "kw 2 | 3 | 8.800 | 0$",
          "kw 3 | - | 8.700 | 4.50$", "kw 4 | 5 | 8.600 | 5.50$", "Free signup!", "COMPETITORS",
          "Domain | Competetive | Other", "a-rather-long-compet.. | 12.000 | 345", "rival1.com | 11.000 | 346",
          "rival2.com | 10.000 | 347", "rival3.com | 9.000 | 348", "rival4.com | 8.000 | 349", "Free signup!"}},
        {true,
         {"RANKINGS",
          "Keyword | Pos. | Search vol. | CPC",
          "kw 0 | 1 | 50.000 | 1.50$",
          "twenty-five-characte.. | 2 | 8.900 | 2.50$",
          "kw 2 | 3 | 8.800 | 0$",
          "kw 3 | - | 8.700 | 4.50$",
          "kw 4 | 5 | 8.600 | 5.50$",
          "kw 5 | 6 | 8.500 | 6.50$",
          "kw 6 | 7 | 8.400 | 7.50$",
          "kw 7 | 8 | 8.300 | 8.50$",
          "kw 8 | 9 | 8.200 | 9.50$",
          "kw 9 | 10 | 8.100 | 10.50$",
          "Discover more!",
          "COMPETITORS",
          "Domain | Competetive | Other",
          "a-rather-long-compet.. | 12.000 | 345",
          "rival1.com | 11.000 | 346",
          "rival2.com | 10.000 | 347",
          "rival3.com | 9.000 | 348",
          "rival4.com | 8.000 | 349",
          "rival5.com | 7.000 | 350",
          "rival6.com | 6.000 | 351",
          "rival7.com | 5.000 | 352",
          "rival8.com | 4.000 | 353",
          "rival9.com | 3.000 | 354",
          "Discover more!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registered ? "registered" : "visitor");
        ListPagesHarness h(QStringLiteral("iphone5"), c.registered);
        // 14 rankings and 12 competitors are more than either user may see, so the cut is the
        // screen's own: 5 rows of each list for a visitor, 10 for a registered user.
        h.open(QStringLiteral("seo4"), {{Rankings, rankings(14, 50000)}, {Competitors, competitors(12)}});
        EXPECT_EQ(h.table(QStringLiteral("seo4")), c.table);
        // With both lists answered the page counts as fixed; the timeout test sees the opposite
        // while one answer is still due.
        EXPECT_TRUE(h.app.shell->isPageFixed(mod::Page::Seo4));
        EXPECT_EQ(h.sizeOf(QStringLiteral("seo4"), QStringLiteral("50.000")), 18);
    }
}

TEST(Seo4, ANineDigitVolumeShrinksOnlyItsOwnDomainsFigures)
{
    ListPagesHarness h;
    // The second map holds the second domain's answers. Its volume is one digit shorter than the
    // first's, and its competitor call returns an error, so one run covers both text sizes and the
    // "n/a" row.
    h.open(QStringLiteral("seo4"), {{Rankings, rankings(3, 123456789)}, {Competitors, competitors(5)}},
           {{Rankings, rankings(3, 99999999)}, {Competitors, R"({"error_message": "no data"})"}}, true);
    const QStringList t = h.table(QStringLiteral("seo4"));
    EXPECT_EQ(t,
              (QStringList{"RANKINGS",
                           "first.com",
                           "Keyword | Pos. | Search vol. | CPC",
                           "kw 0 | 1 | 123.456.789 | 1.50$",
                           "twenty-five-characte.. | 2 | 8.900 | 2.50$",
                           "kw 2 | 3 | 8.800 | 0$",
                           "Free signup!",
                           "second.org",
                           "Keyword | Pos. | Search vol. | CPC",
                           "kw 0 | 1 | 99.999.999 | 1.50$",
                           "twenty-five-characte.. | 2 | 8.900 | 2.50$",
                           "kw 2 | 3 | 8.800 | 0$",
                           "Free signup!",
                           "COMPETITORS",
                           "first.com",
                           "Domain | Competetive | Other",
                           "a-rather-long-compet.. | 12.000 | 345",
                           "rival1.com | 11.000 | 346",
                           "rival2.com | 10.000 | 347",
                           "rival3.com | 9.000 | 348",
                           "rival4.com | 8.000 | 349",
                           "Free signup!",
                           "second.org",
                           "Domain | Competetive | Other",
                           "n/a | - | -",
                           "Free signup!"}));
    // Nine digits bring the size down from 18 to 14. The second domain's figure must stay at 18,
    // which shows that the decision is made per domain and not for the whole screen.
    EXPECT_EQ(h.sizeOf(QStringLiteral("seo4"), QStringLiteral("123.456.789")), 14);
    EXPECT_EQ(h.sizeOf(QStringLiteral("seo4"), QStringLiteral("99.999.999")), 18) << "eight digits keep the full size";
    EXPECT_FALSE(h.link(QStringLiteral("n/a"))) << "a missing competitor is plain text";
}

TEST(Seo4, ATimedOutRankingListShowsItsPlaceholderRow)
{
    ListPagesHarness h;
    h.open(QStringLiteral("seo4"), {{Competitors, competitors(1)}});
    EXPECT_FALSE(h.app.shell->isPageFixed(mod::Page::Seo4));
    // The ranking call has had no answer; 21 more seconds are enough for it to be given up and its
    // placeholder row drawn beside the competitors that did arrive.
    h.shell.rt.clock.advance(21000);
    EXPECT_EQ(
        h.table(QStringLiteral("seo4")),
        (QStringList{"RANKINGS", "Keyword | Pos. | Search vol. | CPC", "n/a | - | - | -", "Free signup!", "COMPETITORS",
                     "Domain | Competetive | Other", "a-rather-long-compet.. | 12.000 | 345", "Free signup!"}));
}

TEST(Seo4, ATappedCompetitorWaitsInTheHomeInputWithoutStarting)
{
    ListPagesHarness h;
    h.open(QStringLiteral("seo4"), {{Rankings, rankings(3, 100)}, {Competitors, competitors(3)}});
    // The count is taken just before the tap, so the requests that opening the screen itself
    // needed do not disturb the comparison below.
    const size_t sent = h.shell.http.sent().size();
    // The link is found by its shortened text, but the input must receive the full domain, so the
    // screen may not pass on what it displays.
    h.tapLink(QStringLiteral("a-rather-long-compet.."));
    EXPECT_EQ(h.app.runtime.scenes->currentSceneName(), QStringLiteral("home"));
    ASSERT_TRUE(h.app.textfields->field(QStringLiteral("seo")));
    EXPECT_EQ(h.app.textfields->field(QStringLiteral("seo"))->text(),
              QStringLiteral("a-rather-long-competitor-name.com"));
    EXPECT_FALSE(h.app.settings.comparisonMode);
    EXPECT_EQ(h.shell.http.sent().size(), sent) << "no analysis is started";
    // The running analysis keeps its domain: the tapped name is only a proposal in the input.
    EXPECT_EQ(h.app.settings.urlrequested, QStringLiteral("first.com"));
}
