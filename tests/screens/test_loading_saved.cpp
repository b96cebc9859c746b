// The loading screen's "Show saved analysis" on the stepped clock: offered after the offline
// text or a page time-out when the same analysis is kept, there until it is taken or the
// user leaves by Home or the back key; taken, it opens SEO 1/4 under the "Saved" line.
#include "mod/data/data.h"
#include "mod/flow/analysisstart.h"
#include "mod/data/kept.h"
#include "mod/flow/navigation.h"
#include "screens/test_home_harness.h"
#include "views/loading/loading.h"

#include <gtest/gtest.h>

namespace {

using views::Loading;

const QString kLink = QStringLiteral("Show saved analysis");

Loading* loadingScreen(const HomeHarness& h)
{
    return dynamic_cast<Loading*>(h.sceneNamed(QStringLiteral("loading")));
}

bool linkShown(const HomeHarness& h)
{
    return h.texts(QStringLiteral("loading")).contains(kLink);
}

// An analysis of the domain answered to its first page (which keeps it), then home again.
void keepAnalysis(HomeHarness& h, const QString& domain)
{
    h.step(1000);
    mod::flow::startAnalysis(h.app, domain);
    h.answerAnalysis();
    ASSERT_TRUE(
        h.stepUntil([&] { return QString(mod::pageName(h.ui().currentPage())) == QLatin1String("seo1"); }, 4000));
    h.step(1000);
    h.menu().pressButton(1);
    h.step(2000);
    ASSERT_EQ(h.scene(), QStringLiteral("home"));
    ASSERT_TRUE(h.app.kept->find(mod::KeptAnalyses::keyOf(h.app.settings)));
}

void offline(HomeHarness& h)
{
    h.step(300);
    h.failAll();
}

void timeOut(HomeHarness& h)
{
    h.step(20000);
}

// The same analysis again, failing as fault says, until the loading screen shows its error.
void failAgain(HomeHarness& h, const QString& domain, void (*fault)(HomeHarness&))
{
    h.step(1000);
    mod::flow::startAnalysis(h.app, domain);
    ASSERT_EQ(h.scene(), QStringLiteral("loading"));
    Loading* screen = loadingScreen(h);
    fault(h);
    ASSERT_TRUE(h.stepUntil([&] { return screen->title()->text() == QLatin1String("ERROR"); }, 2000));
}

void tapLink(HomeHarness& h)
{
    std::vector<platform::DisplayObject*> all;
    HomeHarness::collect(h.sceneNamed(QStringLiteral("loading"))->view(), all);
    for (platform::DisplayObject* o : all)
        if (auto* t = qobject_cast<platform::Text*>(o); t && t->text() == kLink) {
            const QPointF c = t->contentBounds().center();
            h.shell.tap(c.x(), c.y());
            return;
        }
    FAIL() << "no link";
}

} // namespace

TEST(LoadingSaved, TheLinkStaysUntilTheUserLeavesByHomeOrTheBackKey)
{
    struct Case {
        const char* name;
        void (*fault)(HomeHarness&);
        const char* text;
        void (*leave)(HomeHarness&);
    };
    const Case cases[] = {
        {"offline, Home", offline, "Internet connection appears to be offline.",
         [](HomeHarness& h) { h.menu().pressButton(1); }},
        {"time-out, back key", timeOut, "Something went wrong. Please try again.",
         [](HomeHarness& h) { h.shell.rt.events.sendKey(QStringLiteral("back")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeHarness h;
        keepAnalysis(h, QStringLiteral("example.com"));
        failAgain(h, QStringLiteral("example.com"), c.fault);
        EXPECT_EQ(loadingScreen(h)->message()->text(), QString::fromLatin1(c.text));
        EXPECT_TRUE(linkShown(h));

        // Far beyond the error's usual two seconds the screen still waits for the user.
        h.step(Loading::ErrorMs * 5);
        EXPECT_EQ(h.scene(), QStringLiteral("loading"));
        EXPECT_TRUE(linkShown(h));
        EXPECT_FALSE(h.app.data->savedMode());

        c.leave(h);
        h.step(2000);
        EXPECT_EQ(h.scene(), QStringLiteral("home"));
        EXPECT_FALSE(h.app.data->savedMode());
        EXPECT_FALSE(h.ui().view().savedLine);
    }
}

TEST(LoadingSaved, TakingTheLinkOpensSeo1UnderTheSavedLineWithoutARequest)
{
    HomeHarness h;
    keepAnalysis(h, QStringLiteral("example.com"));
    const QDateTime savedAt = h.app.kept->find(mod::KeptAnalyses::keyOf(h.app.settings))->savedAt;
    failAgain(h, QStringLiteral("example.com"), offline);
    const size_t sent = h.shell.http.sent().size();

    tapLink(h);
    ASSERT_TRUE(
        h.stepUntil([&] { return QString(mod::pageName(h.ui().currentPage())) == QLatin1String("seo1"); }, 3000));
    h.step(2000);
    EXPECT_EQ(h.scene(), mod::analysisScene(QStringLiteral("seo1"), false));
    EXPECT_EQ(h.ui().title(), QStringLiteral("SEO 1/4"));
    EXPECT_TRUE(h.app.data->savedMode());
    ASSERT_TRUE(h.ui().view().savedLine);
    EXPECT_TRUE(h.ui().view().savedLine->isVisible());
    EXPECT_EQ(h.ui().view().savedLine->text(), mod::KeptAnalyses::savedLine(savedAt));
    EXPECT_TRUE(h.ui().view().savedLine->text().startsWith(QStringLiteral("Saved ")));
    EXPECT_EQ(h.shell.http.sent().size(), sent) << "the kept figures need no request";
    EXPECT_EQ(loadingScreen(h), nullptr);
}

TEST(LoadingSaved, WithoutTheSameAnalysisKeptTheErrorGoesHomeAsBefore)
{
    HomeHarness h;
    keepAnalysis(h, QStringLiteral("example.com"));
    failAgain(h, QStringLiteral("other.example"), offline);
    EXPECT_FALSE(linkShown(h));
    h.step(Loading::ErrorMs + 1000);
    EXPECT_EQ(h.scene(), QStringLiteral("home"));
}
