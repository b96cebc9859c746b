// The loading screen on the stepped clock: when the first page comes, what leaving early
// does, the three error texts and the way back, and the rate counter.
#include "mod/flow/navigation.h"
#include "mod/flow/analysisstart.h"
#include "screens/test_home_harness.h"
#include "views/loading/loading.h"

#include <gtest/gtest.h>

namespace {

using views::Loading;

// Null once the loading scene is gone, which the tests use to check that it was freed. Calls that
// read its texts need the scene to be present.
Loading* loadingScreen(const HomeHarness& h)
{
    return dynamic_cast<Loading*>(h.sceneNamed(QStringLiteral("loading")));
}

bool onFirstPage(const HomeHarness& h)
{
    return QString(mod::pageName(h.ui().currentPage())) == QLatin1String("seo1");
}

} // namespace

TEST(Loading, FirstPageComesASecondAfterThePageHasLoaded)
{
    // Answered at once, or only after a few polls: the first page follows the load by
    // about a second, and never comes sooner than the first poll plus that second.
    for (double answerAfter : {0.0, 1700.0}) {
        // With 0 the answer is there before the first poll, so the first poll sets the earliest
        // moment. With 1700 the screen has to keep waiting for an answer that comes later.
        SCOPED_TRACE(answerAfter);
        HomeHarness h;
        h.step(1000);
        mod::flow::startAnalysis(h.app, QStringLiteral("Example.com"));
        // Taken right after the start with no step between, so it marks the moment the loading
        // screen was created and the first poll began to count.
        const double created = h.now();
        ASSERT_EQ(h.scene(), QStringLiteral("loading"));
        EXPECT_EQ(loadingScreen(h)->title()->text(), QStringLiteral("LOADING"));
        EXPECT_EQ(loadingScreen(h)->animation()->sequence(), QStringLiteral("loading"));
        EXPECT_EQ(h.ui().title(), QStringLiteral("SEO"));
        EXPECT_TRUE(h.ui().headerShown());
        EXPECT_FALSE(h.ui().nextShown());

        h.step(answerAfter);
        h.answerAnalysis();
        // Stops at the first frame in which the data counts as loaded. The time read next is
        // therefore exact to a frame, and the bounds below build on it.
        ASSERT_TRUE(h.stepUntil([&] { return h.app.data->isLoaded(QStringLiteral("seo")); }, 1000));
        const double loaded = h.now();
        ASSERT_TRUE(h.stepUntil([&] { return onFirstPage(h); }, 3000));
        // Frames of a thirtieth of a second add up with rounding: half a millisecond of slack.
        EXPECT_GE(h.now() - created + 0.5, Loading::FirstPollMs + Loading::EnterMs);
        EXPECT_GE(h.now() - loaded + 0.5, Loading::EnterMs);
        // The load can fall just after a poll, so up to one PollMs passes before it is noticed.
        // EnterMs follows, and one frame is added because the stepping sees the page only at a
        // frame's end.
        EXPECT_LE(h.now() - loaded, Loading::EnterMs + Loading::PollMs + platform::Clock::FrameMs);

        h.step(2000); // the slide in
        EXPECT_EQ(h.scene(), mod::analysisScene(QStringLiteral("seo1"), false));
        EXPECT_EQ(h.ui().title(), QStringLiteral("SEO 1/4"));
        EXPECT_TRUE(h.ui().nextShown());
        EXPECT_FALSE(h.ui().previousShown());
        EXPECT_TRUE(h.ui().view().help->isVisible());
        EXPECT_FALSE(h.ui().view().helpActive);
        EXPECT_TRUE(h.ui().view().favicons->isVisible());
        // Tab 2 is the SEO tab, so it alone is selected, while all three have become active now
        // that there are results to show.
        for (int tab = 1; tab <= 3; ++tab) {
            EXPECT_TRUE(h.menu().tab(tab)->active) << tab;
            EXPECT_EQ(h.menu().tab(tab)->selected, tab == 2) << tab;
        }
        // The first page discarded the loading screen behind it.
        EXPECT_EQ(loadingScreen(h), nullptr);
    }
}

TEST(Loading, HomeDuringTheWaitCancelsTheAnalysis)
{
    HomeHarness h;
    h.step(1000);
    mod::flow::startAnalysis(h.app, QStringLiteral("example.com"));
    h.answerAnalysis();
    ASSERT_TRUE(h.stepUntil([&] { return h.app.data->isLoaded(QStringLiteral("seo")); }, 1000));
    // Steps past the first poll and one more, yet short of the page change. Home then has to
    // cancel a page change that is already pending, not just the polling.
    h.step(Loading::FirstPollMs + Loading::PollMs); // the poll has seen it: the wait has begun
    ASSERT_EQ(h.scene(), QStringLiteral("loading"));

    h.menu().pressButton(1);
    // Three seconds are more than the pending wait needs, so a page change that survived the Home
    // press would show up in the checks below.
    h.step(3000);
    EXPECT_EQ(h.scene(), QStringLiteral("home"));
    EXPECT_EQ(QString(mod::pageName(h.ui().currentPage())), QStringLiteral("home"));
    EXPECT_EQ(h.sceneNamed(mod::analysisScene(QStringLiteral("seo1"), false)), nullptr);
    // Leaving early also drops the loaded data, and the visit does not count towards the rate
    // prompt although the answer had arrived.
    EXPECT_FALSE(h.app.data->isLoaded(QStringLiteral("seo")));
    EXPECT_EQ(h.app.settings.alreadyRatedCount, 0);
}

TEST(Loading, ErrorsShowTheirTextAndGoHomeAfterTwoSeconds)
{
    struct Case {
        const char* name;
        const char* typed;
        std::function<void(HomeHarness&)> fault; // runs right after the start
        double shownWithin;                      // after the fault, at the latest
        const char* text;
    };
    // Rejected input needs no fault, as the first poll already finds the error. Offline fails the
    // requests 300 ms in, and the next poll must show it. The time-out case steps 20 seconds and
    // allows 250 ms beyond one poll.
    const Case cases[] = {
        {"rejected input", "abc", [](HomeHarness&) {}, Loading::FirstPollMs, "Please enter a valid adress"},
        {"offline", "example.com",
         [](HomeHarness& h) {
             h.step(300);
             h.failAll();
         },
         Loading::PollMs, "Internet connection appears to be offline."},
        {"time-out", "example.com", [](HomeHarness& h) { h.step(20000); }, Loading::PollMs + 250,
         "Something went wrong. Please try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeHarness h;
        h.step(1000);
        mod::flow::startAnalysis(h.app, QString::fromLatin1(c.typed));
        ASSERT_EQ(h.scene(), QStringLiteral("loading"));
        // Fetched before the fault runs and used while the error shows. The pointer must not be
        // used after the screen has gone home, when the scene may be freed.
        Loading* screen = loadingScreen(h);
        c.fault(h);
        ASSERT_TRUE(h.stepUntil([&] { return screen->title()->text() == QLatin1String("ERROR"); }, c.shownWithin));
        EXPECT_EQ(screen->message()->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(screen->animation()->sequence(), QStringLiteral("error"));

        // Brackets the end of the error display: 100 ms before ErrorMs the page is still loading,
        // and 100 ms plus a second for the slide later it is home.
        h.step(Loading::ErrorMs - 100);
        EXPECT_EQ(QString(mod::pageName(h.ui().currentPage())), QStringLiteral("loading"));
        h.step(100 + 1000);
        EXPECT_EQ(h.scene(), QStringLiteral("home"));
        EXPECT_EQ(QString(mod::pageName(h.ui().currentPage())), QStringLiteral("home"));
        EXPECT_FALSE(h.ui().headerShown());
        EXPECT_TRUE(h.menu().tab(1)->selected);
        // Both error settings must be cleared on the way out, or the next analysis would start
        // with the old error still set.
        EXPECT_FALSE(h.app.settings.networkerror);
        EXPECT_FALSE(h.app.settings.error_message.has_value());
        EXPECT_EQ(h.app.settings.alreadyRatedCount, 0);
        // Nothing of the failed analysis stays in flight to hold up the next one.
        EXPECT_EQ(h.openAnalysisRequests(), 0);
    }
}

TEST(Loading, HomeWhileLoadingThenANewAnalysisLoadsAfresh)
{
    // The first analysis is still unanswered when the user goes home; the next one must
    // ask for its own domain, and either arrive or fail in its own time.
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "answered" : "silent");
        HomeHarness h;
        h.step(1000);
        mod::flow::startAnalysis(h.app, QStringLiteral("slow.test"));
        h.step(1000);
        ASSERT_EQ(h.scene(), QStringLiteral("loading"));
        // Makes sure there is something to abort; without open requests the zero count after Home
        // would prove nothing.
        ASSERT_GT(h.openAnalysisRequests(), 0);
        h.menu().pressButton(1);
        h.step(1000);
        ASSERT_EQ(h.scene(), QStringLiteral("home"));
        EXPECT_EQ(loadingScreen(h), nullptr) << "the left loading screen is freed";
        EXPECT_EQ(h.openAnalysisRequests(), 0) << "the abandoned requests are aborted";

        // The log of sent requests keeps growing across both analyses, so counting from this index
        // leaves out those for slow.test.
        const size_t before = h.shell.http.sent().size();
        mod::flow::startAnalysis(h.app, QStringLiteral("example.com"));
        h.step(Loading::FirstPollMs + 100);
        ASSERT_NE(loadingScreen(h), nullptr);
        // Adds one for each request whose url parameter is example.com, as the comparison yields 0
        // or 1. Requests without that parameter, or with the old domain, add nothing.
        int asked = 0;
        for (size_t i = before; i < h.shell.http.sent().size(); ++i)
            asked += QUrlQuery(h.shell.http.sent()[i].request.url).queryItemValue("url") == "example.com";
        EXPECT_EQ(asked, 5) << "as many at once as the six connections to the host leave beside the status call";
        if (answered) {
            h.answerAnalysis();
            EXPECT_TRUE(h.stepUntil([&] { return onFirstPage(h); }, 3000));
        } else {
            Loading* screen = loadingScreen(h);
            // The limit is 21 seconds from here, a little over the request time-out, so the second
            // analysis has to fail on its own clock and not hang on the aborted one.
            ASSERT_TRUE(h.stepUntil([&] { return screen->title()->text() == QLatin1String("ERROR"); }, 21000));
            EXPECT_EQ(screen->message()->text(), QStringLiteral("Something went wrong. Please try again."));
        }
    }
}

TEST(Loading, EveryAnalysisThatArrivesCountsTowardsTheRatePromptUntilRated)
{
    for (bool rated : {false, true}) {
        SCOPED_TRACE(rated);
        // The flag is set through the harness's settings hook, so it is in place before the first
        // analysis starts.
        HomeHarness h(QStringLiteral("iphone5"), [rated](mod::Settings& s) { s.alreadyRated = rated; });
        h.step(1000);
        // Two runs show that the counter adds up: 2 when not yet rated, and still 0 when rated.
        for (int run = 0; run < 2; ++run) {
            mod::flow::startAnalysis(h.app, QStringLiteral("example.com"));
            h.answerAnalysis();
            ASSERT_TRUE(h.stepUntil([&] { return onFirstPage(h); }, 3000));
            h.step(1000);
            h.ui().btnHome();
            h.step(1000);
        }
        const int expected = rated ? 0 : 2;
        EXPECT_EQ(h.app.settings.alreadyRatedCount, expected);
        // The default of -1 tells a missing key from a stored 0, so the rated case also proves
        // that the value was written.
        EXPECT_EQ(h.savedSettings().value(QStringLiteral("alreadyRatedCount")).toInt(-1), expected);
    }
}

TEST(Loading, AnErrorGoesBackToTheBookmarksWhenTheAnalysisStartedThere)
{
    HomeHarness h;
    h.step(1000);
    mod::flow::showBookmarks(h.app);
    h.step(1000);
    ASSERT_EQ(h.scene(), QStringLiteral("bookmarks"));
    mod::flow::startAnalysis(h.app, QStringLiteral("abc"));
    // The input "abc" is rejected at the first poll, the error stays for ErrorMs, and the last
    // second covers the slide back.
    h.step(Loading::FirstPollMs + Loading::ErrorMs + 1000);
    EXPECT_EQ(h.scene(), QStringLiteral("bookmarks"));
    EXPECT_FALSE(h.ui().headerShown());
}
