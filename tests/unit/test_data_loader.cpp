// The page loader on the steppable clock: repeats, give-ups, time-outs, network grace, resets.
#include "test_data_fixture.h"

#include <gtest/gtest.h>
#include <algorithm>

using platform::Clock;
using platform::Value;

namespace {

// Steps frame by frame until the page is no longer requested; returns the request times.
std::vector<double> runUntilSettled(DataFixture& f, const char* page, double* settledAt)
{
    // Requests already sent get the current time, so this must be called right after the load for
    // their times to be right.
    size_t seen = f.http.sent().size();
    std::vector<double> sent(seen, f.clock.now());
    // The 60000 ms cap ends the loop if a page never settles. Requests that go out in the same
    // frame share one time.
    while (f.data->pageRecord(page)->requested && f.clock.now() < 60000) {
        f.clock.advance(Clock::FrameMs);
        for (; seen < f.http.sent().size(); ++seen)
            sent.push_back(f.clock.now());
    }
    *settledAt = f.clock.now();
    return sent;
}

const QByteArray Count = R"({"response": 42})";

} // namespace

TEST(DataLoader, SilentCallIsAskedThriceThenThePageTimesOut)
{
    struct Case {
        bool comparison;
        double silence;
        double pageLimit;
    } cases[] = {
        {false, 5000, 20000},
        {true, 6000, 24000},
    };
    for (const auto& c : cases) {
        DataFixture f;
        if (c.comparison)
            f.compare("other.org");
        f.clock.advance(1000); // the app is never asked for data at its first instant
        const double start = f.clock.now();
        f.data->load("seo4");
        double settled = 0;
        const auto sent = runUntilSettled(f, "seo4", &settled);
        settled -= start;
        const size_t perRound = c.comparison ? 2 : 1;
        ASSERT_EQ(sent.size(), 3 * perRound);
        for (size_t round = 1; round < 3; ++round) {
            const double gap = sent[round * perRound] - sent[(round - 1) * perRound];
            EXPECT_GT(gap, c.silence);
            EXPECT_LT(gap, c.silence + 250); // the first check round after the silence limit
        }
        EXPECT_TRUE(f.call("OrganicGetListRankingsDomain").timeOut);
        EXPECT_GE(settled, c.pageLimit);
        EXPECT_LT(settled, c.pageLimit + 250);
        EXPECT_TRUE(f.data->hasError("seo4"));
        EXPECT_FALSE(f.data->isLoaded("seo4"));
        EXPECT_EQ(f.call("OrganicGetListRankingsDomain").get(), "-");
        // Nothing is watched any more, so the loop leaves the frame event.
        f.clock.advance(500);
        EXPECT_FALSE(f.data->running());
        EXPECT_FALSE(f.clock.hasWork());
    }
}

TEST(DataLoader, PageLoadsAtTheFirstCheckAfterTheLastAnswer)
{
    DataFixture f;
    f.data->load("links1");
    ASSERT_EQ(f.http.sent().size(), 4u); // LinksRank has no competitor list and asks nothing
    EXPECT_EQ(f.call("LinksRank").value, Value("-"));
    f.settings.competitors = QStringList{"a.com"};
    for (const char* name : {"LinksReferringDomains", "LinksTPS", "LinksClassC", "LinksSumBacklinks"})
        f.answer(name, R"({"response": [{"domainpopularity": 7, "sr": 3, "class_c": 5, "backlinks": 99}]})");
    f.clock.advance(5300); // LinksRank is asked again, now with the list
    ASSERT_EQ(f.http.sent().size(), 5u);
    EXPECT_TRUE(f.lastUrl().contains("competitors=a.com"));
    EXPECT_FALSE(f.data->isLoaded("links1"));
    f.answer("LinksRank", R"({"response": {"rank": 4.5}})");
    const double answered = f.clock.now();
    while (!f.data->isLoaded("links1"))
        f.clock.advance(Clock::FrameMs);
    EXPECT_LE(f.clock.now() - answered, 250);
    EXPECT_EQ(f.call("LinksRank").get(), "4.5");
    EXPECT_FALSE(f.data->hasError("links1"));
}

TEST(DataLoader, ClonesCountOnlyInAComparison)
{
    for (bool comparison : {false, true}) {
        DataFixture f;
        if (comparison)
            f.compare("other.org");
        f.data->load("seo3");
        EXPECT_EQ(f.http.sent().size(), comparison ? 4u : 2u);
        f.answer("VisibilityOrganicHistoric", R"({"response": [{"20140303": 1.5}]})");
        f.answer("VisibilityPaidHistoric", R"({"response": [{"20140303": 0.5}]})");
        f.clock.advance(300);
        EXPECT_EQ(f.data->isLoaded("seo3"), !comparison);
        EXPECT_EQ(f.call("VisibilityOrganicHistoric", true).attempts, comparison ? 1 : 0);
        if (comparison) {
            f.answer("VisibilityOrganicHistoric", R"({"response": [{"20140303": 2.5}]})", true);
            f.answer("VisibilityPaidHistoric", R"({"response": []})", true);
            f.clock.advance(300);
            EXPECT_TRUE(f.data->isLoaded("seo3"));
            EXPECT_EQ(f.call("VisibilityOrganicHistoric", true).extraValue(1, "organic"), Value(2.5));
            EXPECT_EQ(f.call("VisibilityOrganicHistoric").extraValue(1, "organic"), Value(1.5));
        }
    }
}

TEST(DataLoader, ErrorAnswerIsAskedAgainAtMostTwice)
{
    DataFixture f;
    f.data->load("seo4");
    std::vector<double> asked{f.clock.now()};
    while (f.clock.now() < 21000) {
        // answer succeeds only while an attempt is open, so each attempt is met with an error in
        // the frame it appears, and frames between attempts do nothing.
        if (f.answer("OrganicGetListRankingsDomain", R"({"error_message": "busy"})")) {
            EXPECT_TRUE(f.call("OrganicGetListRankingsDomain").error());
        }
        f.clock.advance(Clock::FrameMs);
        if (f.http.sent().size() > asked.size())
            asked.push_back(f.clock.now());
    }
    ASSERT_EQ(asked.size(), 3u);
    // An error does not bring the repeat forward: the same 5 s wait applies as after silence. The
    // loop runs to 21000 ms to get past the page limit of 20000.
    EXPECT_GT(asked[1] - asked[0], 5000);
    EXPECT_GT(asked[2] - asked[1], 5000);
    EXPECT_TRUE(f.data->hasError("seo4"));
}

TEST(DataLoader, NetworkFailureLeavesTwoSeconds)
{
    DataFixture f;
    f.clock.advance(1000);
    const double start = f.clock.now();
    f.data->load("seo");
    EXPECT_EQ(f.http.sent().size(), 6u); // one a connection; each failure frees one
    for (size_t i = 0; i < f.http.sent().size(); ++i)
        f.http.fail(i);
    EXPECT_TRUE(f.settings.networkerror);
    double settled = 0;
    runUntilSettled(f, "seo", &settled);
    const double firstCheck = f.data->pageRecord("seo")->networkTimeOut;
    EXPECT_GT(firstCheck, start);
    EXPECT_LT(firstCheck, start + 250);
    EXPECT_GE(settled, firstCheck + 2000);
    EXPECT_LT(settled, firstCheck + 2000 + 250);
    EXPECT_EQ(f.http.sent().size(), 11u);
    EXPECT_TRUE(f.data->hasError("seo"));
    for (const auto* c : f.data->pageRecord("seo")->calls())
        EXPECT_TRUE(c->value.isAbsent());
    // load clears the flag for the next try.
    f.data->load("seo");
    EXPECT_FALSE(f.settings.networkerror);
}

TEST(DataLoader, NetworkMarkIsTakenOnce)
{
    DataFixture f;
    f.data->load("seo4");
    // The flag is set by hand and no request fails, so only the loader's reading of it is under
    // test.
    f.settings.networkerror = true;
    f.clock.advance(300);
    const double mark = f.data->pageRecord("seo4")->networkTimeOut;
    EXPECT_GT(mark, 0);
    f.settings.networkerror = false; // cleared, e.g. by a load of another page
    // Well over two seconds pass since the mark, but with the flag cleared the page does not fail.
    f.clock.advance(3000);
    EXPECT_FALSE(f.data->hasError("seo4"));
    // The mark is not renewed when the flag returns. As it is already more than two seconds old,
    // the page fails at the next check instead of getting another two seconds.
    f.settings.networkerror = true;
    f.clock.advance(300);
    EXPECT_TRUE(f.data->hasError("seo4")); // the old mark still decides
    EXPECT_EQ(f.data->pageRecord("seo4")->networkTimeOut, mark);
}

TEST(DataLoader, LoadingALoadedPageSendsAgainAndKeepsValues)
{
    DataFixture f;
    f.data->load("seo4");
    f.answer("OrganicGetListRankingsDomain", R"({"response": [{"keyword": "shoes", "position": 1}]})");
    f.clock.advance(300);
    ASSERT_TRUE(f.data->isLoaded("seo4"));
    f.data->load("seo4");
    EXPECT_EQ(f.http.sent().size(), 2u);
    EXPECT_EQ(f.call("OrganicGetListRankingsDomain").value, Value(123));
    f.clock.advance(300);
    EXPECT_TRUE(f.data->isLoaded("seo4"));
    EXPECT_EQ(f.call("OrganicGetListRankingsDomain").extraValue(1, "keyword"), Value("shoes"));
}

TEST(DataLoader, ResetOfEverythingKeepsFixedPagesAndTellsOnceTheDataIsCleared)
{
    DataFixture f;
    QStringList order;
    // Its subscribers discard what was built from the data: by then it must be gone.
    f.data->hooks.analysisReset
        = [&] { order << (f.data->isLoaded("seo4") || f.settings.networkerror ? "reset before clearing" : "reset"); };

    f.data->load("winnerloser");
    f.data->load("seo4");
    const QByteArray list = R"({"response": [{"position": 1, "host": "a.com", "difference": 5}]})";
    f.answer("Winner", list);
    f.answer("Loser", list);
    f.answer("OrganicGetListRankingsDomain", R"({"response": [{"keyword": "k"}]})");
    f.clock.advance(300);
    ASSERT_TRUE(f.data->isLoaded("winnerloser") && f.data->isLoaded("seo4"));
    f.settings.competitors = QStringList{"a.com"};
    f.settings.competitors2 = true;
    f.settings.networkerror = true;
    f.settings.error_message = "bad";

    f.data->cancel();
    EXPECT_TRUE(f.data->isLoaded("winnerloser"));
    EXPECT_EQ(f.call("Winner").value, Value(123));
    EXPECT_FALSE(f.data->isLoaded("seo4"));
    EXPECT_TRUE(f.call("OrganicGetListRankingsDomain").value.isAbsent());
    EXPECT_EQ(f.settings.competitors, mod::CompetitorList(QStringList{}));
    EXPECT_EQ(f.settings.competitors2, mod::CompetitorList(QStringList{}));
    EXPECT_FALSE(f.settings.networkerror);
    EXPECT_FALSE(f.settings.error_message.has_value());
    EXPECT_EQ(order, QStringList{"reset"});

    f.data->reset("winnerloser");
    EXPECT_EQ(order, QStringList{"reset"}) << "the reset of one page is no reset of the analysis";
    EXPECT_FALSE(f.data->isLoaded("winnerloser"));
    EXPECT_TRUE(f.call("Loser").value.isAbsent());
}

TEST(DataLoader, UnknownPagesAreNeitherLoadedNorFailed)
{
    DataFixture f;
    f.data->load("nothing");
    EXPECT_FALSE(f.data->isLoaded("nothing"));
    EXPECT_FALSE(f.data->hasError("nothing"));
    f.clock.advance(500);
    EXPECT_FALSE(f.data->running()); // nothing to watch
}

TEST(DataLoader, RequestsInFlightDieWithTheirPage)
{
    DataFixture f;
    f.http.setConnectionsPerHost(20); // every request goes out at once
    f.data->load("winnerloser");
    f.data->load("seo");
    f.data->load("seo4");
    const size_t winnerloser = 2, seo = 11;
    ASSERT_EQ(f.http.sent().size(), winnerloser + seo + 1);
    for (const auto& p : f.http.sent())
        EXPECT_TRUE(p.request.purpose.startsWith("winnerloser/") || p.request.purpose.startsWith("seo/")
                    || p.request.purpose == "seo4/OrganicGetListRankingsDomain")
            << p.request.purpose.toStdString();

    f.data->reset("seo4"); // one page: only its request goes
    ASSERT_EQ(f.http.aborts().size(), 1u);
    EXPECT_EQ(f.http.sent()[f.http.aborts()[0]].request.purpose, "seo4/OrganicGetListRankingsDomain");

    f.answer("OrganicRank", R"({"response": 5})"); // finished requests have nothing to abort
    f.data->reset();                               // a new analysis: everything but the fixed pages goes
    EXPECT_EQ(f.http.aborts().size(), 1 + seo - 1);
    EXPECT_EQ(f.http.openCount(), int(winnerloser));
    for (size_t i = 0; i < f.http.sent().size(); ++i)
        EXPECT_EQ(f.http.sent()[i].aborted,
                  !f.http.sent()[i].request.purpose.startsWith("winnerloser/")
                      && f.http.sent()[i].request.purpose != "seo/OrganicRank");
}

TEST(DataLoader, ARepeatLeavesTheSilentAttemptsOpenUntilThePageTimesOut)
{
    for (const bool comparison : {false, true}) {
        SCOPED_TRACE(comparison ? "comparison" : "single");
        DataFixture f;
        if (comparison)
            f.compare("other.org");
        f.data->load("seo4");
        const double pageLimit = comparison ? 24000 : 20000;
        const int perRound = comparison ? 2 : 1;
        int mostOpen = 0;
        while (f.data->pageRecord("seo4")->requested) {
            mostOpen = std::max(mostOpen, f.http.openCount());
            f.clock.advance(Clock::FrameMs);
        }
        // Every attempt stayed open beside the repeats, up to the attempt limit, and none
        // was aborted before the page ran out of time; then all ended at once.
        ASSERT_EQ(f.http.sent().size(), size_t(3 * perRound));
        EXPECT_EQ(mostOpen, 3 * perRound);
        EXPECT_EQ(f.http.aborts().size(), size_t(3 * perRound));
        EXPECT_EQ(f.http.openCount(), 0);
        EXPECT_TRUE(f.data->hasError("seo4"));
        // The client's own time-out is only a backstop behind the page's.
        for (const auto& p : f.http.sent())
            EXPECT_GE(p.request.timeoutMs, pageLimit);
    }
}

TEST(DataLoader, TheFirstAnswerOfAnyAttemptCountsAndEndsTheOthers)
{
    const QByteArray rows = R"({"response": [{"keyword": "shoes", "position": 1}]})";
    // Which attempt answers first: the oldest, one in the middle, the newest.
    for (const size_t first : {0, 1, 2}) {
        SCOPED_TRACE(first);
        DataFixture f;
        f.data->load("seo4");
        f.clock.advance(11000); // three attempts open, sent at 0, ~5.2 and ~10.4 s
        ASSERT_EQ(f.http.sent().size(), 3u);
        ASSERT_EQ(f.call("OrganicGetListRankingsDomain").openAttempts(), 3);
        f.http.reply(first, rows);
        EXPECT_EQ(f.http.openCount(), 0) << "the other attempts are aborted at that moment";
        EXPECT_EQ(f.http.aborts().size(), 2u);
        f.clock.advance(300);
        EXPECT_TRUE(f.data->isLoaded("seo4"));
        EXPECT_EQ(f.call("OrganicGetListRankingsDomain").extraValue(1, "keyword"), Value("shoes"));
    }
    // An error answer ends only its own attempt: a later one may still bring the figures.
    DataFixture f;
    f.data->load("seo4");
    f.clock.advance(5300);
    ASSERT_EQ(f.http.sent().size(), 2u);
    f.http.reply(0, R"({"error_message": "busy"})");
    EXPECT_TRUE(f.call("OrganicGetListRankingsDomain").error());
    EXPECT_EQ(f.http.openCount(), 1);
    f.http.reply(1, rows);
    f.clock.advance(300);
    EXPECT_TRUE(f.data->isLoaded("seo4"));
}

namespace {

// A server whose every answer takes answerMs from the moment the request goes out; steps
// frame by frame until the page settles. Returns when it settled, from the page's request.
double playSlowServer(DataFixture& f, const char* page, double answerMs)
{
    std::vector<double> sentAt;
    const double start = f.clock.now();
    f.data->load(page);
    while (f.data->pageRecord(page)->requested && f.clock.now() < start + 60000) {
        for (size_t i = sentAt.size(); i < f.http.sent().size(); ++i)
            sentAt.push_back(f.clock.now());
        for (size_t i = 0; i < sentAt.size(); ++i)
            if (!f.http.sent()[i].finished && sentAt[i] + answerMs <= f.clock.now())
                f.http.reply(i, Count);
        EXPECT_LE(f.http.openCount(), f.http.connectionsPerHost());
        f.clock.advance(Clock::FrameMs);
    }
    return f.clock.now() - start;
}

} // namespace

TEST(DataLoader, TheSilenceClockStartsWhenARequestGoesOutNotWhileItWaits)
{
    {
        DataFixture f;
        f.data->load("seo");
        EXPECT_EQ(f.http.sent().size(), 6u);
        EXPECT_EQ(f.data->transport().waitingCount(), 5u);
        mod::CallRecord& waiting = *f.data->pageRecord("seo")->calls()[6];
        EXPECT_TRUE(waiting.waiting());
        f.clock.advance(5300); // the six sent are repeated; the five never sent are not
        EXPECT_EQ(waiting.attempts, 1);
        EXPECT_EQ(waiting.lastRequest, 0);
        f.http.reply(0, Count);
        EXPECT_FALSE(waiting.waiting());
        EXPECT_DOUBLE_EQ(waiting.lastRequest, f.clock.now()) << "stamped as it went out";
    }
    // Every answer takes the same time; the waves the six connections force add up, and no
    // request is repeated that the server has not had for the whole silence limit.
    struct Case {
        bool comparison;
        double answerMs;
        int waves;
    } cases[] = {
        {false, 1000, 2}, {false, 4500, 2}, {false, 9000, 2}, {true, 1000, 4}, {true, 5500, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.comparison ? "comparison " : "single ") << c.answerMs);
        DataFixture f;
        if (c.comparison)
            f.compare("other.org");
        const double settled = playSlowServer(f, "seo", c.answerMs);
        EXPECT_TRUE(f.data->isLoaded("seo"));
        EXPECT_GE(settled, c.waves * c.answerMs);
        EXPECT_LE(settled, c.waves * (c.answerMs + 2 * Clock::FrameMs) + 250);
        if (c.answerMs < 5000) {
            EXPECT_EQ(f.http.sent().size(), c.comparison ? 22u : 11u) << "nothing asked twice";
        }
    }
    // Answers that come only after the page limit still end in its time-out.
    for (const bool comparison : {false, true}) {
        DataFixture f;
        if (comparison)
            f.compare("other.org");
        const double settled = playSlowServer(f, "seo", comparison ? 24500 : 20500);
        EXPECT_TRUE(f.data->hasError("seo"));
        EXPECT_GE(settled, comparison ? 24000 : 20000);
        EXPECT_LT(settled, (comparison ? 24000 : 20000) + 400); // the first check round after it
        EXPECT_EQ(f.http.openCount(), 0);
    }
}

TEST(DataLoader, ThePageTheUserWaitsForGoesFirst)
{
    DataFixture f;
    f.data->load("seo"); // six out, five waiting
    f.data->load("seo4");
    ASSERT_EQ(f.http.sent().size(), 6u);
    f.http.reply(0, Count);
    ASSERT_EQ(f.http.sent().size(), 7u);
    EXPECT_EQ(f.http.sent()[6].request.purpose, "seo4/OrganicGetListRankingsDomain");
    f.http.reply(1, Count);
    EXPECT_TRUE(f.http.sent()[7].request.purpose.startsWith("seo/"));
    // What waits dies with its page like what was sent.
    f.data->reset();
    EXPECT_EQ(f.data->transport().waitingCount(), 0u);
    EXPECT_EQ(f.http.openCount(), 0);
}

TEST(DataLoader, AnAnswerCutOffAtItsBoundIsALostAttempt)
{
    DataFixture f;
    f.data->load("seo4");
    EXPECT_EQ(f.http.sent()[0].request.maxBytes, mod::Transport::MaxAnswerBytes);
    f.http.cutOff(0);
    EXPECT_FALSE(f.settings.networkerror) << "the server answered; the network is fine";
    EXPECT_TRUE(f.call("OrganicGetListRankingsDomain").value.isAbsent());
    f.clock.advance(5300);
    ASSERT_EQ(f.http.sent().size(), 2u); // asked again like any silent call
    f.answer("OrganicGetListRankingsDomain", R"({"response": [{"keyword": "k"}]})");
    f.clock.advance(300);
    EXPECT_TRUE(f.data->isLoaded("seo4"));
}

TEST(DataLoader, ATimedOutRequestIsSilenceNotANetworkFailure)
{
    DataFixture f;
    f.data->load("seo4");
    f.http.timeOut(0);
    EXPECT_FALSE(f.settings.networkerror);
    f.clock.advance(5300);
    ASSERT_EQ(f.http.sent().size(), 2u); // asked again like any silent call
    f.answer("OrganicGetListRankingsDomain", R"({"response": [{"keyword": "k"}]})");
    f.clock.advance(300);
    EXPECT_TRUE(f.data->isLoaded("seo4"));
}
