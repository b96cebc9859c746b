/*
 * Checks the tables of the links2 and links3 pages as lines of text. The builders produce JSON
 * rows whose first and last entries sit on the edges of shortening and rounding, the harness feeds
 * them to the page, and its table() turns the drawn texts into "cell | cell" lines that are
 * compared whole. The tests cover row limits for visitors and registered users, taps on links,
 * separate blocks for two domains, and a list that never gets an answer.
 */
#include "screens/test_listpages_harness.h"

#include <gtest/gtest.h>

namespace {

// These are the keys under which the harness looks up a body, so each must equal the name of the
// call that the page makes.
const QString Backlinks = QStringLiteral("LinksGetListBacklinks");
const QString Anchors = QStringLiteral("LinksAnchorText");
const QString Linked = QStringLiteral("LinksLinkedPages");

// 25 backlinks: the first from a page of 30 characters, the second without a page, the
// strengths 3.46 and 0.02 among them.
QByteArray backlinks(int n = 25)
{
    QJsonArray rows;
    for (int i = 0; i < n; ++i) {
        QString page = QStringLiteral("http://blog%1.example.net/post/").arg(i);
        if (i == 0)
            page = QStringLiteral("www.thirty-characters.de/p/1/2"); // 30 characters
        if (i == 1)
            page.clear();
        // Rounding to one decimal is tested here: 3.46 shows as 3.5, row 1 gives 1.0, and 0.02
        // shows as a bare 0 instead of 0.0.
        const double tps = i == 0 ? 3.46 : i == 2 ? 0.02 : i % 10;
        rows.append(QJsonObject{{"backlinkpage", page},
                                {"linktarget", QStringLiteral("http://first.com/target/")},
                                {"extL", i + 1},
                                {"sumL", 100 + i},
                                {"sr", tps}});
    }
    return responseOf(rows);
}

// The last row gets a share of 0.001, which shows as 0. With n = 10 that is "anchor 9", which a
// visitor's three rows never reach. For n = 1 the first-row rule wins and the share is 33.333.
QByteArray anchors(int n)
{
    QJsonArray rows;
    for (int i = 0; i < n; ++i) {
        QString text = QStringLiteral("anchor %1").arg(i);
        if (i == 0)
            text = QStringLiteral("an anchor text of exactly forty chars..."); // 40 characters
        const double share = i == 0 ? 33.333 : i == n - 1 ? 0.001 : 20 - i;
        rows.append(QJsonObject{{"anchortext", text}, {"frequency", 12345 - i}, {"percentage", share}});
    }
    return responseOf(rows);
}

// The rows carry paths without a domain, the first being "/". The page has to put the analysed
// domain in front and drop the closing slash, so "/page/1/" reads as first.com/page/1.
QByteArray linkedPages(int n)
{
    QJsonArray rows;
    for (int i = 0; i < n; ++i)
        rows.append(QJsonObject{{"linkedpage", i == 0 ? QStringLiteral("/") : QStringLiteral("/page/%1/").arg(i)},
                                {"percentage", 50.0 - i}});
    return responseOf(rows);
}

} // namespace

TEST(Links2, BacklinksShowTheirLimitShorteningAndStrength)
{
    struct Case {
        bool registered;
        int rows;
        QString signup;
    } cases[] = {{false, 10, "Free signup!"}, {true, 20, "Discover more!"}};
    // 25 rows are delivered, more than either limit, so the counts of 10 and 20 come from the page
    // and not from the data.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signup.toStdString());
        ListPagesHarness h(QStringLiteral("iphone5"), c.registered);
        h.open(QStringLiteral("links2"), {{Backlinks, backlinks()}});
        const QStringList t = h.table(QStringLiteral("links2"));
        // Title, column headings, the rows and one sign-up line. It is an ASSERT because the
        // checks below read fixed positions and the last line.
        ASSERT_EQ(t.size(), 2 + c.rows + 1);
        EXPECT_EQ(
            t.mid(0, 5),
            (QStringList{"BACKLINKS", "Backlink page | Ext./Total | TPS", "www.thirty-characters.de.. | 1/100 | 3.5",
                         // no linking page: the target, without its slash
                         "first.com/target | 2/101 | 1.0",
                         // shortened cuts first, then the link drops the scheme
                         "blog2.example.net.. | 3/102 | 0"}));
        EXPECT_EQ(t.back(), c.signup);
    }
}

TEST(Links2, ATappedBacklinkOpensTheFullAddressAndStaysOnThePage)
{
    ListPagesHarness h;
    h.open(QStringLiteral("links2"), {{Backlinks, backlinks()}});
    h.tapLink(QStringLiteral("www.thirty-characters.de.."));
    ASSERT_FALSE(h.shell.rt.native->openedUrls().isEmpty());
    EXPECT_EQ(h.shell.rt.native->openedUrls().back(), QStringLiteral("http://www.thirty-characters.de/p/1/2"));
    EXPECT_EQ(h.app.runtime.scenes->currentSceneName(), mod::analysisScene(QStringLiteral("links2"), false));
}

TEST(Links3, AnchorTextsAndLinkedPagesFollowTheUsersLimits)
{
    // The table holds the whole page from top to bottom, so a missing, extra or reordered line in
    // either list fails the case.
    struct Case {
        bool registered;
        QStringList table;
    } cases[] = {
        {false,
         {"TOP ANCHOR TEXTS", "Anchor Text | Frequency | in %", "an anchor text of exactly fort.. | 12.345 | 33.33",
          "anchor 1 | 12.344 | 19.00", "anchor 2 | 12.343 | 18.00", "Free signup!", "TOP LINKED PAGES",
          "Target-URL | in %", "first.com | 50.00", "first.com/page/1 | 49.00", "first.com/page/2 | 48.00",
          "Free signup!"}},
        {true,
         {"TOP ANCHOR TEXTS",
          "Anchor Text | Frequency | in %",
          "an anchor text of exactly fort.. | 12.345 | 33.33",
          "anchor 1 | 12.344 | 19.00",
          "anchor 2 | 12.343 | 18.00",
          "anchor 3 | 12.342 | 17.00",
          "anchor 4 | 12.341 | 16.00",
          "anchor 5 | 12.340 | 15.00",
          "anchor 6 | 12.339 | 14.00",
          "anchor 7 | 12.338 | 13.00",
          "anchor 8 | 12.337 | 12.00",
          "anchor 9 | 12.336 | 0",
          "Discover more!",
          "TOP LINKED PAGES",
          "Target-URL | in %",
          "first.com | 50.00",
          "first.com/page/1 | 49.00",
          "first.com/page/2 | 48.00",
          "first.com/page/3 | 47.00",
          "first.com/page/4 | 46.00",
          "first.com/page/5 | 45.00",
          "first.com/page/6 | 44.00",
          "first.com/page/7 | 43.00",
          "first.com/page/8 | 42.00",
          "first.com/page/9 | 41.00",
          "Discover more!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registered ? "registered" : "visitor");
        ListPagesHarness h(QStringLiteral("iphone5"), c.registered);
        // Twelve linked pages exceed the registered limit of ten, while the ten anchors just meet
        // it, which brings the 0.001 share into view.
        h.open(QStringLiteral("links3"), {{Anchors, anchors(10)}, {Linked, linkedPages(12)}});
        EXPECT_EQ(h.table(QStringLiteral("links3")), c.table);
    }
}

TEST(Links3, ComparisonBlocksTakeTheirOwnRowCountsAndPathsOpenWithTheDomain)
{
    ListPagesHarness h(QStringLiteral("iphone5"), true);
    h.open(QStringLiteral("links3"), {{Anchors, anchors(10)}, {Linked, linkedPages(1)}},
           {{Anchors, anchors(2)}, {Linked, linkedPages(2)}}, true);
    const QStringList t = h.table(QStringLiteral("links3"));
    // Counts the rows of one domain's block. With the label at index 5 and ten rows, the headings
    // are at 6, the rows at 7 to 16 and the sign-up at 17, so 17 - 5 - 2 = 10. The label must be
    // present from the given index on, and the user must be registered, since the visitor's "Free
    // signup!" would not end the search.
    const auto block = [&t](int from, const QString& label) {
        const qsizetype at = t.indexOf(label, from);
        qsizetype end = at;
        while (end < t.size() && !t.at(end).endsWith(QLatin1String("more!")))
            ++end;
        return end - at - 2; // rows between the headings and the sign-up row
    };
    // Searching from the second title skips the anchor blocks, which carry the same domain labels.
    // A linked-page row such as "first.com | 50.00" cannot be taken for a label, because indexOf
    // compares whole lines.
    const qsizetype secondTitle = t.indexOf(QStringLiteral("TOP LINKED PAGES"));
    EXPECT_EQ(block(0, "first.com"), 10);
    EXPECT_EQ(block(0, "second.org"), 2);
    EXPECT_EQ(block(int(secondTitle), "first.com"), 1);
    EXPECT_EQ(block(int(secondTitle), "second.org"), 2);
    EXPECT_TRUE(t.contains(QStringLiteral("second.org/page/1 | 49.00")));

    platform::ScrollView* list = h.all<platform::ScrollView>(QStringLiteral("links3")).front();
    // The tap is sent to the link's position on the screen, so the last block is scrolled into
    // view first.
    list->scrollTo(list->minScrollY());
    h.tapLink(QStringLiteral("second.org/page/1"));
    ASSERT_FALSE(h.shell.rt.native->openedUrls().isEmpty());
    EXPECT_EQ(h.shell.rt.native->openedUrls().back(), QStringLiteral("http://second.org/page/1"));
}

TEST(Links3, AListThatArrivedShowsInFullBesideATimedOutOne)
{
    ListPagesHarness h;
    h.open(QStringLiteral("links3"), {{Linked, linkedPages(2)}});
    // Passes the loader's 20 s with the anchor texts still unanswered. That list then gets one
    // placeholder row, and the linked pages show the two rows they have.
    h.shell.rt.clock.advance(21000);
    EXPECT_EQ(h.table(QStringLiteral("links3")),
              (QStringList{"TOP ANCHOR TEXTS", "Anchor Text | Frequency | in %", "n/a | - | -", "Free signup!",
                           "TOP LINKED PAGES", "Target-URL | in %", "first.com | 50.00", "first.com/page/1 | 49.00",
                           "Free signup!"}));
}
