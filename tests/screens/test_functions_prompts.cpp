/*
 * Drives the start-up and rating prompts of a whole app on a test clock, with the native side
 * recording alerts, opened links and actions instead of carrying them out. The tests set what the
 * settings remember, trigger a check or a return home, and then read the open alert, the home
 * carousel and the settings. The check writes its outcome back to the settings, so a later check
 * starts from what an earlier one stored. Time matters for the rating prompt, which appears some
 * while after the home button.
 */
#include "screens/test_shell_harness.h"

#include "mod/flow/prompts.h"
#include "mod/flow/navigation.h"
#include "mod/kit/carousel.h"
#include "views/home/home.h"

#include <gtest/gtest.h>

using mod::flow::checkForUpdate;
using mod::flow::compareVersions;

namespace {

// The update pages of the home carousel.
int updatePages(ShellApp& h)
{
    // A scene that is missing or of another type casts to null and counts as no pages, as does a
    // home scene without a carousel.
    auto* home = dynamic_cast<views::Home*>(h.scenes().scene(QStringLiteral("home")));
    if (!home || !home->carousel())
        return 0;
    int n = 0;
    for (const mod::CarouselPage& p : home->carousel()->pages)
        n += p.name == QLatin1String("update") ? 1 : 0;
    return n;
}

} // namespace

TEST(Prompts, VersionsCompareRunByRun)
{
    const std::tuple<const char*, const char*, int> cases[] = {
        {"1.2", "1.2.0", -1},     {"1.2.0", "1.10", -1}, {"1.10", "2", -1},
        {"1.10.0", "1.9.0", 1},   {"1.2.0", "1.2.0", 0}, {"1.2.0a", "1.2.0", 1},
        {"1.2.0", "1.2.0.1", -1}, {"10", "9", 1},        {"1.02", "1.2", 0},
    };
    for (const auto& [a, b, order] : cases) {
        EXPECT_EQ(compareVersions(QString::fromLatin1(a), QString::fromLatin1(b)), order) << a << " " << b;
        // Swapping the arguments must flip the sign, so each row also covers the opposite order.
        EXPECT_EQ(compareVersions(QString::fromLatin1(b), QString::fromLatin1(a)), -order) << b << " " << a;
    }
}

TEST(Prompts, UpdateCheckShowsTheDialogTheAnnouncementAsksFor)
{
    struct Case {
        const char* dismissed;
        std::optional<const char*> announced;
        bool forced;
        bool storedForced;
        const char* message; // empty: no dialog
        bool updatePage;     // added to the home carousel without a dialog answer
        const char* stored;  // appVersionDismissed afterwards
    };
    // A dismissed version equal to the announced one still asks. With 1.4.0 dismissed and 1.3.0
    // announced there is no dialog, but the update page is added and the stored version drops to
    // 1.3.0. An announcement of 1.1.9 leaves the stored 1.2.0 alone, even when forced.
    const Case cases[] = {
        {"1.2.0", "1.3.0", false, false, "Version 1.3.0 is available now.\nDo you want to update?", false, "1.3.0"},
        {"1.3.0", "1.3.0", false, false, "Version 1.3.0 is available now.\nDo you want to update?", false, "1.3.0"},
        {"1.4.0", "1.3.0", false, false, "", true, "1.3.0"},
        {"1.2.0", "1.2.0", false, false, "", false, "1.2.0"},
        {"1.2.0", "1.1.9", true, false, "", false, "1.2.0"},
        {"1.2.0", "1.3.0", true, false, "Version 1.3.0 is available now.\nPlease update first.", false, "1.3.0"},
        // A later start without asking the web API: the stored forced announcement again.
        {"1.3.0", std::nullopt, false, true, "Version 1.3.0 is available now.\nPlease update first.", false, "1.3.0"},
        {"1.2.0", std::nullopt, false, true, "", false, "1.2.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dismissed) + " " + (c.announced ? *c.announced : "(stored)"));
        ShellApp h([](mod::Settings& s) { s.confirmedPrivacyPolicy = true; });
        // Counted before the check, so pages already in the carousel don't distort the difference.
        const int updatePagesBefore = updatePages(h);
        mod::Settings& s = h.app.settings;
        s.appVersionDismissed = QString::fromLatin1(c.dismissed);
        s.appVersionDismissedForced = c.storedForced;
        if (c.announced)
            checkForUpdate(h.app, QString::fromLatin1(*c.announced), c.forced);
        else
            checkForUpdate(h.app);
        EXPECT_EQ(h.native().openAlert().message, QString::fromLatin1(c.message));
        // Where a dialog opens, the page count stays the same for now: adding the page waits for
        // the answer.
        EXPECT_EQ(updatePages(h) - updatePagesBefore, c.updatePage ? 1 : 0);
        EXPECT_EQ(s.appVersionDismissed, QString::fromLatin1(c.stored));
        if (*c.message) {
            EXPECT_EQ(h.native().openAlert().title, QStringLiteral("Update available"));
        }
    }
}

TEST(Prompts, UpdateDialogButtons)
{
    struct Case {
        bool forced;
        const char* button;
        bool store;
    };
    const Case cases[] = {{false, "No, thanks", false}, {false, "Continue", true}, {true, "Continue", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ShellApp h([](mod::Settings& s) { s.confirmedPrivacyPolicy = true; });
        // A recognizable ID, looked for below in the recorded native actions to tell whether the
        // store was opened.
        h.app.settings.appStoreID = QStringLiteral("123");
        const int updatePagesBefore = updatePages(h);
        checkForUpdate(h.app, QStringLiteral("1.3.0"), c.forced);
        ASSERT_TRUE(h.native().pressAlertButton(QString::fromLatin1(c.button)));
        // An optional update leaves its page in the carousel after either button; a forced one
        // adds none.
        EXPECT_EQ(updatePages(h) - updatePagesBefore, c.forced ? 0 : 1);
        EXPECT_EQ(h.native().actions().join(QLatin1Char(' ')).contains(QLatin1String("123")), c.store);
        // The flag has to survive the answer, since a later start without an announcement reads it
        // to show the forced dialog again.
        EXPECT_EQ(h.app.settings.appVersionDismissedForced, c.forced);
    }
}

TEST(Prompts, RatePromptComesBackUntilAnswered)
{
    ShellApp h([](mod::Settings& s) {
        s.confirmedPrivacyPolicy = true;
        // One below the count of five at which the prompt is due, set before the app starts.
        s.alreadyRatedCount = 4;
    });
    EXPECT_FALSE(h.native().alertOpen()) << "four analyses are not enough";
    h.app.settings.alreadyRatedCount = 5;
    h.app.settings.appStoreID = QStringLiteral("123");
    h.shell().btnHome();
    // The prompt is delayed: still closed after 700 on the test clock, open after 900.
    h.settle(700);
    EXPECT_FALSE(h.native().alertOpen());
    h.settle(200);
    ASSERT_EQ(h.native().openAlert().title, QStringLiteral("Rate app"));
    EXPECT_EQ(h.native().openAlert().message,
              QStringLiteral("If you like this app, please rate or review it on the store!"));
    // Closes the alert without pressing a button, which must not count as an answer.
    h.native().cancelAlert();
    h.shell().btnHome();
    h.settle();
    ASSERT_TRUE(h.native().alertOpen()) << "not answered: asked again";
    h.native().pressAlertButton(QStringLiteral("Continue"));
    EXPECT_TRUE(h.app.settings.alreadyRated);
    EXPECT_FALSE(h.native().actions().isEmpty());
    h.shell().btnHome();
    h.settle();
    EXPECT_FALSE(h.native().alertOpen());
}

TEST(Prompts, OutsideLinksAndOverlays)
{
    ShellApp h;
    h.native().setOpenableSchemes({QStringLiteral("https"), QStringLiteral("http")});
    mod::flow::openFacebookPage(h.app);
    // The same call now finds the fb scheme openable and goes to the app's profile link instead of
    // the web page.
    h.native().setOpenableSchemes({QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("fb")});
    mod::flow::openFacebookPage(h.app);
    ASSERT_EQ(h.native().openedUrls().size(), 2);
    EXPECT_EQ(h.native().openedUrls()[0], h.app.config.facebookUrl) << "without the app, the web page";
    EXPECT_EQ(h.native().openedUrls()[1], QStringLiteral("fb://profile/") + h.app.config.facebookId);

    mod::flow::showPrivacyPolicy(h.app, true);
    EXPECT_EQ(h.scenes().overlayName(), QStringLiteral("privacypolicy"));
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("privacypolicy"));
    h.scenes().hideOverlay();

    mod::flow::showBookmarks(h.app);
    h.settle();
    EXPECT_EQ(h.scene(), QStringLiteral("bookmarks"));
    // Bookmarks leave the first tab unselected; going back to the default view must select it
    // again along with the home scene.
    EXPECT_FALSE(h.app.menu->tab(1)->selected);
    mod::flow::checkForDefaultView(h.app);
    EXPECT_EQ(h.scene(), QStringLiteral("home"));
    EXPECT_TRUE(h.app.menu->tab(1)->selected);
}
