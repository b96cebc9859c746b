// "Share report (PDF)" and "Share lists (CSV)" of a comparison with fixed answers: the
// document read back by poppler (its pages, every page's title and every figure the screens
// show, in order, the graph's labels), the lists read by Python's csv module and compared
// with the call records, the menu's entries, and a second request ignored while one is made.
#include "screens/test_listpages_harness.h"
#include "screens/test_seo3_harness.h"

#include "mod/data/pages.h"
#include "mod/shell/report.h"
#include "mod/shell/report_csv.h"
#include "mod/shell/siteicons.h"
#include "mod/shell/slidemenu.h"
#include "platform/automation/dump.h"
#include "platform/services/storage.h"

#include <QJsonArray>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Calls row with 0 to n - 1 and wraps the resulting array as the answer of a call.
QByteArray rows(int n, const std::function<QJsonObject(int)>& row)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i)
        out.append(row(i));
    return responseOf(out);
}

// Every call of every analysis page answered; the second domain's figures differ.
Answers everything(int side)
{
    // Starts from the typical answers and replaces them call by call, so a call not named below
    // keeps its typical answer. side is 1 for the first domain and 2 for the second.
    Answers a = typicalAnswers();
    // The history runs on different levels: for i = 3 the value is 130 for the first domain and
    // 230 for the second.
    for (const auto& [call, body] : historyAnswers(12, [side](int i) { return 100.0 * side + 10 * i; }))
        a[call] = body;
    // The side is part of keyword and volume: row 0 is "kw 1-0" with 89999 against "kw 2-0" with
    // 89998, so mixed-up domains show.
    a["OrganicGetListRankingsDomain"] = rows(10, [side](int i) {
        return QJsonObject{{"keyword", QStringLiteral("kw %1-%2").arg(side).arg(i)},
                           {"position", i + 1},
                           {"search_volume_monthly", 90000 - 1000 * i - side},
                           {"cpc", 1.25 + i}};
    });
    a["OrganicGetListCompetitors"] = rows(5, [side](int i) {
        return QJsonObject{{"domain", QStringLiteral("rival%1-%2.com").arg(side).arg(i)},
                           {"common_keywords", 12000 - i * 1000 + side},
                           {"diff_keywords", 345 + i}};
    });
    // The answers that don't use side are alike for both domains; the sum of backlinks tells them
    // apart, 54321 against 108642.
    a["LinksRank"] = R"({"response": {"rank": 12}})";
    a["LinksSumBacklinks"] = QStringLiteral(R"({"response": [{"backlinks": %1}]})").arg(54321 * side).toUtf8();
    a["LinksReferringDomains"] = R"({"response": [{"domainpopularity": 4321}]})";
    a["LinksTPS"] = R"({"response": [{"sr": 7}]})";
    a["LinksClassC"] = R"({"response": [{"class_c": 1234567}]})";
    a["LinksGetListBacklinks"] = rows(10, [side](int i) {
        return QJsonObject{{"backlinkpage", QStringLiteral("blog%1.example.net/p%2").arg(side).arg(i)},
                           {"linktarget", QStringLiteral("http://first.com/")},
                           {"extL", i + 1},
                           {"sumL", 100 + i},
                           {"sr", 0.5 + i}};
    });
    a["LinksAnchorText"] = rows(3, [side](int i) {
        return QJsonObject{{"anchortext", QStringLiteral("anchor %1-%2").arg(side).arg(i)},
                           {"frequency", 12345 - i},
                           {"percentage", 20.5 - i}};
    });
    a["LinksLinkedPages"] = rows(3, [side](int i) {
        return QJsonObject{{"linkedpage", QStringLiteral("/page/%1/%2/").arg(side).arg(i)}, {"percentage", 50.25 - i}};
    });
    return a;
}

struct ReportHarness : ListPagesHarness {
    ReportHarness()
        : ListPagesHarness(QStringLiteral("iphone5"))
    {
        // Set before the analysis begins; the report's title page is expected to name this country
        // as "Germany".
        app.settings.countrycode = QStringLiteral("DE");
        analyse(QStringLiteral("first.com"), QStringLiteral("second.org"));
        answerAll();
        show(QStringLiteral("seo1"));
        shell.rt.clock.advance(2000);
    }
    void answerAll() { answer(everything(1), everything(2)); }
    mod::share::Reports& reports() { return app.favicons->reports(); }

    QStringList visibleRows()
    {
        // Opens the menu and leaves it open, as tapRow needs. The button works as a switch, so a
        // second press closes the menu again.
        app.favicons->btnFavicon(1);
        shell.rt.clock.advance(500);
        QStringList out;
        // The list also holds entries the current page does not offer, so their visibility
        // decides.
        for (const auto& r : app.shell->view().favmenu->buttons())
            if (r.view && r.view->isVisible())
                out << r.name;
        return out;
    }
    void tapRow(const QString& name)
    {
        // An unknown name taps nothing, which a test then notices because no report gets under
        // way.
        for (const auto& r : app.shell->view().favmenu->buttons())
            if (r.name == name) {
                const QPointF c = r.back->contentBounds().center();
                shell.tap(c.x(), c.y());
            }
    }
    // Answers what the pages made for the report ask, until the worker has it.
    void makeIt()
    {
        // The report's pages ask for their data as they are made, so each round answers what is
        // waiting, lets the worker finish its writing in real time, and steps one frame. The limit
        // of 60 keeps a report that gets stuck from hanging the test; the missing share then fails
        // it.
        for (int i = 0; i < 60 && reports().busy(); ++i) {
            answerAll();
            reports().waitForWriting();
            shell.rt.clock.advance(platform::Clock::FrameMs);
        }
    }
};

// Gives back the standard output alone. A program that can't be started gives an empty text, so
// callers have to check for content before they rely on it.
QString run(const QString& program, const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    p.start(program, args);
    p.write(input);
    // Tells a program that reads its input that nothing more will come; otherwise it could wait
    // until the time limit.
    p.closeWriteChannel();
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A page's shown texts in reading order: lines (within 10 points) top to bottom, each left to right.
std::vector<QStringList> shownLines(const SeoHarness& h, const QString& page)
{
    struct Cell {
        double y, x;
        QString text;
    };
    std::vector<Cell> cells;
    for (platform::Text* t : h.all<platform::Text>(page)) {
        bool shown = t->alpha() > 0;
        // Climbs from the text to just below the page's view: one hidden or fully transparent
        // group on the way hides the text. The view itself is left out, so a page that is not on
        // the screen at the moment can be read as well.
        for (const QGraphicsItem* i = t; i && shown && i != h.view(page); i = i->parentItem())
            shown = i->isVisibleTo(i->parentItem()) && i->opacity() > 0;
        if (shown && !t->text().trimmed().isEmpty())
            cells.push_back({t->contentBounds().center().y(), t->contentBounds().left(), t->text()});
    }
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.y < b.y; });
    std::vector<QStringList> lines;
    double top = -1e9;
    for (const Cell& c : cells) {
        // top stays at the first text of the line, so a line can't drift downwards: centres at
        // 100, 106 and 111 give a line with the first two and a new one at 111, which is 11 below
        // 100.
        if (lines.empty() || c.y - top > 10) {
            lines.emplace_back();
            top = c.y;
        }
        lines.back() << c.text;
    }
    return lines;
}

} // namespace

TEST(Report, TheMenuOffersTheReportEverywhereAndTheListsOnListPages)
{
    ReportHarness h;
    EXPECT_EQ(h.visibleRows(), QStringList({"url", "visiturl", "addbookmark", "sharepage", "sharereport"}));
    h.app.favicons->btnFavicon(1); // closes the menu
    h.shell.rt.clock.advance(500);
    ASSERT_FALSE(h.app.shell->view().favmenu->isOpen());
    // The menu goes by the shell's current page, so that is set as well as the scene being shown.
    h.app.shell->setCurrentPage(mod::Page::Seo4);
    h.show(QStringLiteral("seo4"));
    h.answerAll();
    h.shell.rt.clock.advance(1000);
    EXPECT_EQ(h.visibleRows(),
              QStringList({"url", "visiturl", "addbookmark", "sharepage", "sharereport", "sharelists"}));
}

TEST(Report, TheComparisonReportHoldsEveryPageWithItsFiguresInOrder)
{
    ReportHarness h;
    h.visibleRows();
    h.tapRow(QStringLiteral("sharereport"));
    ASSERT_TRUE(h.reports().busy());
    // Meanwhile a loading indicator turns above the page and a second request is ignored.
    const auto indicators = [&h] {
        int n = 0;
        platform::Group* root = h.app.runtime.stage->root();
        // Counts visible sprites that hang directly on the stage's root, which is where the
        // loading indicator is put.
        for (int i = 0; i < root->numChildren(); ++i)
            n += qobject_cast<platform::Sprite*>(root->child(i)) && root->child(i)->isVisible();
        return n;
    };
    EXPECT_EQ(indicators(), 1);
    // False means refused. The single share counted below confirms that the first request was not
    // disturbed.
    EXPECT_FALSE(h.reports().shareReport(QStringLiteral("first.com")));
    h.makeIt();
    EXPECT_EQ(indicators(), 0);
    const auto& shares = h.app.runtime.native->shares();
    ASSERT_EQ(shares.size(), 1u);
    ASSERT_EQ(shares[0].files.size(), 1u);
    EXPECT_EQ(shares[0].url, QStringLiteral("http://first.com"));
    const QString pdf = shares[0].files[0].path;
    EXPECT_EQ(shares[0].files[0].type, QStringLiteral("application/pdf"));
    // The name carries both domains of the comparison, and more may follow after the last dash.
    EXPECT_TRUE(pdf.startsWith(h.app.storage->temporaryPath(QStringLiteral("report-first.com-vs-second.org-"))));
    const QJsonArray dumped = platform::dumpRuntime(h.app.runtime).value(QStringLiteral("shares")).toArray();
    EXPECT_EQ(dumped[0][QStringLiteral("files")][0][QStringLiteral("type")].toString(),
              QStringLiteral("application/pdf"));

    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    // Also stops here when pdfinfo gave no output.
    ASSERT_TRUE(info.contains(QStringLiteral("A4"))) << info.toStdString();
    // The title page, one A4 page for each overview page, two for each list page of two domains.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+12\\n")))) << info.toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // pdftotext ends each page with a form feed, so the part before the first one is the title
    // page.
    const QString titlePage = text.section(u'\f', 0, 0);
    for (const char* line : {"Quillon", "first.com", "second.org", "Germany", "Fetched "})
        EXPECT_TRUE(titlePage.contains(QLatin1String(line))) << line;

    // Each page's section: from its title to the next one's.
    const auto pages = mod::analysisPages();
    // The search begins behind the title page and goes on from the last title found, so a page out
    // of order is not found and fails.
    int at = int(titlePage.size());
    std::vector<int> starts;
    for (const mod::AnalysisPageInfo& p : pages) {
        at = int(text.indexOf(QLatin1String(p.title), at));
        ASSERT_GE(at, 0) << p.title;
        starts.push_back(at);
    }
    // The end of the text closes the last page's section, so that starts[i + 1] exists for it too.
    starts.push_back(int(text.size()));
    for (size_t i = 0; i < pages.size(); ++i) {
        const QString page = QLatin1String(pages[i].name);
        SCOPED_TRACE(page.toStdString());
        const QString section = text.mid(starts[i], starts[i + 1] - starts[i]);
        // Every text with a figure, a line of the screen after the one above it.
        int from = 0, checked = 0;
        for (const QStringList& line : shownLines(h, page)) {
            // The section's size stands for "nothing found" and leaves from where it was.
            int first = int(section.size());
            for (const QString& t : line) {
                // Texts without a digit are skipped; only figures have to appear in the document.
                if (!t.contains(QRegularExpression(QStringLiteral("\\d"))))
                    continue;
                const int found = int(section.indexOf(t, from));
                EXPECT_GE(found, 0) << t.toStdString();
                if (found >= 0)
                    first = std::min(first, found);
                ++checked;
            }
            // Moves on to the earliest match of the line, not the latest, as the figures of one
            // line may stand in another order in the text. With matches at 340 and 310, the next
            // line is searched from 310, and a figure that stands only at 290 fails.
            if (first < section.size())
                from = first;
        }
        // Keeps a page whose screen showed hardly any figures from passing without a real
        // comparison.
        EXPECT_GT(checked, 3);
    }
    // The graph page: its value labels and dates, as text.
    const QString graph = text.mid(starts[2], starts[3] - starts[2]);
    // Dates are recognised by their shape, two digits, a dash and two digits, as in "03-14".
    EXPECT_GE(graph.count(QRegularExpression(QStringLiteral("\\d\\d-\\d\\d"))), 4) << graph.toStdString();
}

TEST(Report, TheListsAreReadByPythonsCsvModuleAsTheCallRecordsHoldThem)
{
    ReportHarness h;
    h.app.shell->setCurrentPage(mod::Page::Links3);
    h.show(QStringLiteral("links3"));
    h.answerAll();
    h.shell.rt.clock.advance(1000);
    // The domain given here decides the shared address; the files cover both domains all the same.
    ASSERT_TRUE(h.reports().shareLists(QStringLiteral("second.org")));
    h.makeIt();
    const auto& shares = h.app.runtime.native->shares();
    ASSERT_EQ(shares.size(), 1u);
    // Has to hold before the loops, which take one file after the other by index.
    ASSERT_EQ(shares[0].files.size(), 4u) << "two lists of two domains";
    EXPECT_EQ(shares[0].url, QStringLiteral("http://second.org"));
    const auto lists = mod::share::sharedListsOf(QStringLiteral("links3"));
    size_t n = 0;
    // The files come by domain first: both lists of the first domain, then both of the second,
    // with n running along.
    for (bool second : {false, true})
        for (const mod::share::SharedList& list : lists) {
            const platform::SharedFile& file = shares[0].files[n++];
            SCOPED_TRACE(file.path.toStdString());
            EXPECT_EQ(file.type, QStringLiteral("text/csv"));
            EXPECT_TRUE(file.path.contains((second ? QStringLiteral("second.org-") : QStringLiteral("first.com-"))
                                           + list.name));
            // strict makes the csv module raise an error on malformed quoting. Python then prints
            // no JSON, the table is empty and the check below stops the test. The empty newline
            // leaves line breaks inside cells to the csv module.
            const QString read
                = run(QStringLiteral("python3"),
                      {QStringLiteral("-c"),
                       QStringLiteral("import csv,json,sys; print(json.dumps(list(csv.reader("
                                      "open(sys.argv[1], newline='', encoding='utf-8'), strict=True))))"),
                       file.path});
            const QJsonArray table = QJsonDocument::fromJson(read.toUtf8()).array();
            ASSERT_FALSE(table.isEmpty()) << read.toStdString();
            QJsonArray headings;
            for (const mod::share::CsvColumn& c : list.columns)
                headings.append(c.heading);
            EXPECT_EQ(table[0].toArray(), headings);
            const mod::CallRecord* record = h.app.data->callRecord(list.call, second);
            // One more than the records, for the row of headings; that is why record r is compared
            // with table row r + 1.
            ASSERT_EQ(size_t(table.size()), record->extra.rows.size() + 1);
            for (size_t r = 0; r < record->extra.rows.size(); ++r)
                for (size_t c = 0; c < list.columns.size(); ++c) {
                    const platform::Value& stored = record->extra.rows[r].at(list.columns[c].key);
                    const QString cell = table[int(r) + 1].toArray()[int(c)].toString();
                    if (list.columns[c].figure)
                        EXPECT_DOUBLE_EQ(cell.toDouble(), stored.number()) << cell.toStdString();
                    else
                        EXPECT_EQ(cell, stored.text());
                }
        }
}

TEST(Report, LeavingTheAnalysisWhileTheReportIsMadeGivesItUp)
{
    ReportHarness h;
    ASSERT_TRUE(h.reports().shareReport(QStringLiteral("first.com")));
    // Two frames with no call answered leave the report unfinished, so going home interrupts it.
    h.shell.rt.clock.advance(2 * platform::Clock::FrameMs); // the first pages are made
    h.app.shell->btnHome();
    h.shell.rt.clock.advance(1000);
    EXPECT_FALSE(h.reports().busy());
    EXPECT_EQ(h.app.runtime.scenes->scene(mod::analysisScene(QStringLiteral("links3"), true)), nullptr)
        << "no page of the left analysis is made any more";
    // Half a minute more gives leftover work time to hand over a file after all; none may come.
    h.shell.rt.clock.advance(30000);
    EXPECT_TRUE(h.app.runtime.native->shares().empty());
    EXPECT_FALSE(h.reports().shareReport(QStringLiteral("first.com"))) << "no report from home";
}
