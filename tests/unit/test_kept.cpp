// The kept analyses: what an analysis leaves in the documents folder, saved mode reading it
// back without a request, the limit of ten and a save that cannot complete.
#include "test_data_fixture.h"

#include "mod/data/kept.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "unit/file_size_limit.h"

using mod::KeptAnalyses;
using mod::KeptAnalysis;
using platform::Clock;
using platform::Value;

namespace {

// Joins the data service to a KeptAnalyses that writes into a folder of the test's own. dir must
// be declared before kept: members are built in order, and kept takes its path from dir.
struct KeptFixture : DataFixture {
    QTemporaryDir dir;
    KeptAnalyses kept{dir.filePath(KeptAnalyses::kFile)};
    int leftSaved = 0;

    KeptFixture()
    {
        // The data service saves through this pointer from now on, so a test never calls keep()
        // itself when it goes by way of the fixture.
        data->setKeeper(&kept);
        data->hooks.savedModeLeft = [this] { ++leftSaved; };
        clock.advance(1000);
    }

    // Loads a page and lets every counted call arrive with a number.
    void arrive(const char* page, double figure)
    {
        data->load(page);
        // Figures are written straight into the records instead of coming back over HTTP, so
        // load() must run first to create the page's calls.
        for (mod::CallRecord* c : data->pageRecord(page)->countedCalls())
            c->value = Value(figure);
        // The service notices the figures only as the clock runs. The ASSERT below ends just this
        // helper on failure; the calling test goes on.
        clock.advance(Clock::FrameMs * 10);
        ASSERT_TRUE(data->isLoaded(page)) << page;
    }

    // An absent or unreadable file gives empty bytes, which also contain no token; the find() on
    // the same path later in the test shows that something was written.
    QByteArray file() const
    {
        QFile f(kept.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The minute goes into both the time and the figure, so a test can tell by either which save it
// reads back: 30 gives 14:30 and a value of 30. It must stay within 0 to 59 for the time to be
// valid.
KeptAnalysis analysisOf(const QString& key, int minute)
{
    KeptAnalysis a;
    a.key = key;
    a.savedAt = QDateTime(QDate(2026, 12, 23), QTime(14, minute));
    a.pages["seo"].calls.push_back({"OrganicVisibility", false, false, Value(minute), {}});
    return a;
}

} // namespace

TEST(KeptAnalyses, AnalysisIsKeptFromItsFirstPageAndReadBackWithoutARequest)
{
    KeptFixture f;
    // A page before the first one belongs to no kept analysis.
    f.arrive("seo4", 1);
    EXPECT_TRUE(f.kept.keys().isEmpty());

    // Starts a fresh analysis, this time from "seo", the page that opens a kept one.
    f.data->reset();
    f.data->load("seo");
    for (mod::CallRecord* c : f.data->pageRecord("seo")->countedCalls())
        c->value = Value(7);
    // Set after the loop, so that a 7 put here by it would be replaced. Text, a flag, a fraction
    // and rows with unequal fields all have to survive the file.
    mod::CallRecord& competitors = f.call("OrganicGetListCompetitors");
    competitors.value = Value("3");
    competitors.extra.fields["total"] = Value(true);
    competitors.extra.rows
        = {{{"domain", Value("rival.com")}, {"share", Value(0.25)}}, {{"domain", Value("other.net")}}};
    f.clock.advance(Clock::FrameMs * 10);
    ASSERT_TRUE(f.data->isLoaded("seo"));
    f.arrive("links1", 5);

    const QString key = KeptAnalyses::keyOf(f.settings);
    // Two pages have arrived, yet there is one key: the second page joins the entry of the first
    // instead of adding another.
    EXPECT_EQ(f.kept.keys(), QStringList{key});
    EXPECT_FALSE(f.file().contains(DataFixture::Token));
    EXPECT_FALSE(f.file().contains("access_token"));

    // A restart: a new data service over the same folder, the web API gone.
    KeptFixture g;
    // Reads the folder of f, not the one g made for itself, so f has to stay alive to the end of
    // the test.
    KeptAnalyses again{f.kept.path()};
    g.data->setKeeper(&again);
    const auto found = again.find(key);
    ASSERT_TRUE(found);
    // Counted before saved mode begins, so a request from any of the loads below would show in the
    // comparison.
    const size_t sent = g.http.sent().size();
    g.data->enterSaved(*found);
    EXPECT_TRUE(g.data->savedMode());
    g.data->load("seo");
    EXPECT_TRUE(g.data->isLoaded("seo")); // at once, no check round needed
    EXPECT_EQ(g.call("OrganicVisibility").value, Value(7.0));
    const mod::CallRecord& read = g.call("OrganicGetListCompetitors");
    EXPECT_EQ(read.value, Value("3"));
    EXPECT_EQ(read.extraValue("total"), Value(true));
    ASSERT_EQ(read.extra.rows.size(), 2u);
    // extraValue() counts rows from 1: row 1 is rival.com with its share, row 2 is other.net,
    // which has none.
    EXPECT_EQ(read.extraValue(1, "share"), Value(0.25));
    EXPECT_EQ(read.extraValue(2, "domain"), Value("other.net"));
    g.data->load("links1");
    EXPECT_TRUE(g.data->isLoaded("links1"));
    // Never received: reads as a timed-out page.
    g.data->load("seo3");
    EXPECT_TRUE(g.data->hasError("seo3"));
    EXPECT_EQ(g.call("VisibilityOrganicHistoric").get(), "-");
    EXPECT_EQ(g.http.sent().size(), sent);
    // Saved mode keeps nothing over the kept analysis.
    g.clock.advance(1000);
    // Still "seo" and "links1": the failed "seo3" was not added, although the clock ran on after
    // it.
    EXPECT_EQ(again.find(key)->pages.size(), 2u);

    // The reset of everything (a new analysis, home) leaves saved mode.
    g.data->reset();
    EXPECT_FALSE(g.data->savedMode());
    EXPECT_EQ(g.leftSaved, 1);
    g.data->load("seo");
    // The same page that was there at once in saved mode now has to wait for the web API again,
    // and the request count rises.
    EXPECT_FALSE(g.data->isLoaded("seo"));
    EXPECT_GT(g.http.sent().size(), sent);
}

// Each key differs from the one before by a single change: country, then mode, then the order of
// the two domains. A set drops equal entries, so a size of four means no two keys match.
TEST(KeptAnalyses, KeyTellsDomainsCountryAndModeApart)
{
    mod::Settings s;
    s.urlrequested = "example.com";
    s.url2requested = "other.org";
    s.countrycodeRequested = "US";
    const QString single = KeptAnalyses::keyOf(s);
    s.countrycodeRequested = "DE";
    const QString german = KeptAnalyses::keyOf(s);
    s.comparison = true;
    const QString pair = KeptAnalyses::keyOf(s);
    std::swap(s.urlrequested, s.url2requested);
    const QString swapped = KeptAnalyses::keyOf(s);
    EXPECT_EQ(QSet<QString>({single, german, pair, swapped}).size(), 4);

    QTemporaryDir dir;
    KeptAnalyses kept{dir.filePath(KeptAnalyses::kFile)};
    ASSERT_TRUE(kept.keep(analysisOf(single, 1)));
    EXPECT_TRUE(kept.find(single));
    EXPECT_FALSE(kept.find(german));
    EXPECT_FALSE(kept.find(pair));
}

// Saving d0 to d11 is two more than the limit, so d0 and d1 fall out and the list runs from d11
// down to d2.
TEST(KeptAnalyses, TenMostRecentAreKeptAndARepeatMovesToTheFront)
{
    QTemporaryDir dir;
    KeptAnalyses kept{dir.filePath(KeptAnalyses::kFile)};
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(kept.keep(analysisOf(QString("single US d%1.com").arg(i), i)));
    QStringList keys = kept.keys();
    ASSERT_EQ(keys.size(), KeptAnalyses::Limit);
    EXPECT_EQ(keys.first(), "single US d11.com");
    EXPECT_EQ(keys.last(), "single US d2.com");
    EXPECT_FALSE(kept.find("single US d1.com"));

    // d5 is still in the list with minute 5. Saving it again must replace that entry, so the size
    // stays ten and the figure and time read 30.
    ASSERT_TRUE(kept.keep(analysisOf("single US d5.com", 30)));
    keys = kept.keys();
    EXPECT_EQ(keys.size(), KeptAnalyses::Limit);
    EXPECT_EQ(keys.first(), "single US d5.com");
    EXPECT_EQ(keys.count("single US d5.com"), 1);
    EXPECT_EQ(kept.find("single US d5.com")->pages.at("seo").calls.at(0).value, Value(30.0));
    EXPECT_EQ(kept.find("single US d5.com")->savedAt, QDateTime(QDate(2026, 12, 23), QTime(14, 30)));
}

TEST(KeptAnalyses, FailedSaveLeavesTheOldFileAndABrokenFileHoldsNothing)
{
    QTemporaryDir dir;
    KeptAnalyses kept{dir.filePath(KeptAnalyses::kFile)};
    ASSERT_TRUE(kept.keep(analysisOf("single US a.com", 1)));
    {
        // The braces end the limit before the file is written again below.
        FileSizeLimit limit(16); // the write stops part way, as a kill would leave it
        EXPECT_FALSE(kept.keep(analysisOf("single US b.com", 2)));
    }
    EXPECT_EQ(kept.keys(), QStringList{"single US a.com"});

    QFile f(kept.path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Cut off inside a string, so the document cannot be parsed. The same object listed a.com a
    // moment ago; find() must go by what the file holds now.
    f.write(R"({"analyses": [{"key": "single US a.co)");
    f.close();
    EXPECT_FALSE(kept.find("single US a.com"));
    // A broken file does not block the next save: the list starts again with b.com alone.
    ASSERT_TRUE(kept.keep(analysisOf("single US b.com", 2)));
    EXPECT_EQ(kept.keys(), QStringList{"single US b.com"});
}

TEST(KeptAnalyses, SavedLineIsInLocalTime)
{
    // A QDateTime built without a time zone is local time. Turning it to UTC and expecting the
    // same 14:05 back makes the test hold in whatever zone it runs.
    const QDateTime local(QDate(2026, 12, 23), QTime(14, 5));
    EXPECT_EQ(KeptAnalyses::savedLine(local), "Saved 23 Dec 2026, 14:05");
    EXPECT_EQ(KeptAnalyses::savedLine(local.toUTC()), "Saved 23 Dec 2026, 14:05");
}
