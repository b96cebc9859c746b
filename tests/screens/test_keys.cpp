// The hardware keys and the app's system events on the whole app, on the stepped clock.
#include "screens/test_shell_harness.h"

#include "mod/shell/slidemenu.h"
#include "mod/flow/analysisstart.h"
#include "mod/flow/navigation.h"
#include "mod/kit/textfield.h"
#include "views/home/home.h"

#include <gtest/gtest.h>

namespace {

class EmptyOverlay : public platform::Scene { };

// An app past the privacy policy, with every tab usable and an overlay that leaves the back
// marker alone (as the help layer does).
struct KeysApp : ShellApp {
    explicit KeysApp(std::function<void(mod::Settings&)> adjust = {},
                     const QString& profile = QStringLiteral("iphone5"))
        : ShellApp(
            [adjust](mod::Settings& s) {
                s.confirmedPrivacyPolicy = true;
                if (adjust)
                    adjust(s);
            },
            profile)
    {
        app.menu->activateAll();
        scenes().registerScene(QStringLiteral("probe"), [] { return std::make_unique<EmptyOverlay>(); });
    }
    bool back()
    {
        const bool consumed = s.rt.events.sendKey(QStringLiteral("back"));
        settle();
        return consumed;
    }
    // The analysis tab, then forward to the page.
    void open(const QString& page)
    {
        shell().btnSEO();
        settle();
        while (QString(mod::pageName(shell().currentPage())) != page) {
            shell().nextPage();
            settle();
        }
    }
    int requestsOf(const QString& endpoint) const
    {
        int n = 0;
        for (const auto& r : s.http.sent())
            n += r.request.url.path().endsWith(endpoint) ? 1 : 0;
        return n;
    }
};

} // namespace

// Each row of the table, in its order: the marker and the page the press meets, and where
// it leads.
TEST(Keys, BackFollowsTheTableRowByRow)
{
    struct Row {
        const char* what;
        std::function<void(KeysApp&)> setUp;
        const char* page;  // the shell's page afterwards
        const char* scene; // the scene showing afterwards
        bool exitDialog;
        bool overlayLeft; // an overlay still open afterwards
    };
    const Row rows[] = {
        {"home with nothing open", [](KeysApp&) {}, "home", "home", true, false},
        {"second analysis page", [](KeysApp& h) { h.open("seo2"); }, "seo1", "default/seo1", false, false},
        {"seventh analysis page", [](KeysApp& h) { h.open("links3"); }, "links2", "default/links2", false, false},
        {"overlay over an analysis page closes at once",
         [](KeysApp& h) {
             h.open("seo3");
             h.scenes().showOverlay(QStringLiteral("probe"), {platform::Effect::FromTop, 360}, true);
             h.settle();
         },
         "seo3", "default/seo3", false, false},
        {"first analysis page", [](KeysApp& h) { h.open("seo1"); }, "home", "home", false, false},
        {"loading screen",
         [](KeysApp& h) {
             mod::flow::startAnalysis(h.app, QStringLiteral("example.com"));
             h.settle();
         },
         "home", "home", false, false},
        {"log-in overlay",
         [](KeysApp& h) {
             mod::flow::showLogin(h.app);
             h.settle();
         },
         "home", "home", false, false},
        {"registration overlay",
         [](KeysApp& h) {
             mod::flow::showSignUp(h.app);
             h.settle();
         },
         "home", "home", false, false},
        {"winners and losers overlay",
         [](KeysApp& h) {
             mod::flow::showWinnerLoser(h.app);
             h.settle();
         },
         "home", "home", false, false},
        {"bookmarks",
         [](KeysApp& h) {
             mod::flow::showBookmarks(h.app);
             h.settle();
         },
         "home", "home", false, false},
        {"accepted privacy policy",
         [](KeysApp& h) {
             mod::flow::showPrivacyPolicy(h.app, false);
             h.settle();
         },
         "home", "home", false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        KeysApp h;
        r.setUp(h);
        EXPECT_TRUE(h.back());
        EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QLatin1String(r.page));
        EXPECT_EQ(h.scene(), QLatin1String(r.scene));
        EXPECT_EQ(h.native().alertOpen(), r.exitDialog);
        EXPECT_EQ(!h.scenes().overlayName().isEmpty(), r.overlayLeft);
    }
}

TEST(Keys, BackClosesTheHomeCountryPickerBeforeOfferingToLeave)
{
    KeysApp h;
    auto* home = dynamic_cast<views::Home*>(h.scenes().scene(QStringLiteral("home")));
    ASSERT_NE(home, nullptr);
    home->openCountryCode();
    h.settle();
    ASSERT_EQ(h.shell().currentPage(), mod::Page::CountryCode);
    h.back();
    EXPECT_FALSE(h.native().alertOpen());
    EXPECT_FALSE(home->pickerOpen());
    EXPECT_EQ(h.shell().currentPage(), mod::Page::Home);
    h.back();
    EXPECT_TRUE(h.native().alertOpen()) << "home with nothing open answers nothing";
}

TEST(Keys, BackInLandscapeOnTheHistoryPageTurnsToPortraitFirst)
{
    KeysApp h;
    h.open("seo3");
    h.shell().orient(QStringLiteral("landscapeRight"));
    ASSERT_FALSE(h.shell().headerShown());
    h.back();
    EXPECT_EQ(h.shell().orientation(), QStringLiteral("portrait"));
    EXPECT_TRUE(h.shell().headerShown());
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo2"));

    h.shell().orient(QStringLiteral("landscapeLeft")); // not the history page: no turn
    h.back();
    EXPECT_EQ(h.shell().orientation(), QStringLiteral("landscapeLeft"));
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo1"));
}

TEST(Keys, BackOnThePolicyOffersToLeaveUntilItIsAccepted)
{
    // Uses the plain ShellApp, because KeysApp marks the policy as accepted and it would not open
    // by itself.
    ShellApp h; // first launch: the policy opens over home
    ASSERT_EQ(h.scenes().overlayName(), QStringLiteral("privacypolicy"));
    h.s.rt.events.sendKey(QStringLiteral("back"));
    ASSERT_TRUE(h.native().alertOpen());
    EXPECT_EQ(h.native().openAlert().title, QStringLiteral("Exit App"));
    EXPECT_EQ(h.native().openAlert().message, QStringLiteral("Are you sure?"));
    EXPECT_EQ(h.native().openAlert().buttons, (QStringList{"No", "Yes"}));
    EXPECT_EQ(h.scenes().overlayName(), QStringLiteral("privacypolicy")) << "the policy stays";

    // "No" closes the dialog only; the exit action must not have been recorded before "Yes" is
    // pressed.
    h.native().pressAlertButton(QStringLiteral("No"));
    EXPECT_FALSE(h.native().alertOpen());
    EXPECT_FALSE(h.native().actions().contains(QStringLiteral("exit")));
    // Waits longer than the 400 ms guard. Without it the second press would be ignored and there
    // would be no dialog to answer with "Yes".
    h.settle(500);
    h.s.rt.events.sendKey(QStringLiteral("back"));
    h.native().pressAlertButton(QStringLiteral("Yes"));
    EXPECT_TRUE(h.native().actions().contains(QStringLiteral("exit")));
}

TEST(Keys, BackActsOnceIn400MsAndClosesTheFaviconMenuEveryTime)
{
    KeysApp h;
    h.open("links1");
    mod::AndroidMenu& fav = *h.shell().view().favmenu;
    fav.toggle();
    ASSERT_TRUE(fav.isOpen());
    h.s.rt.events.sendKey(QStringLiteral("back"));
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo4"));
    EXPECT_FALSE(fav.isOpen());

    h.settle(399); // within 400 ms: guarded
    fav.toggle();
    EXPECT_TRUE(h.s.rt.events.sendKey(QStringLiteral("back"))) << "consumed though ignored";
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo4"));
    EXPECT_FALSE(fav.isOpen()) << "closed by the ignored press too";

    h.settle(2); // the guard counts from the last handled press
    h.s.rt.events.sendKey(QStringLiteral("back"));
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo3"));
}

TEST(Keys, MenuKeyOnlyInPortraitWithoutAnOverlay)
{
    struct Row {
        const char* what;
        const char* orientation;
        bool overlay;
        bool opens;
    };
    const Row rows[] = {
        {"portrait", "portrait", false, true},
        {"landscape", "landscapeLeft", false, false},
        {"under an overlay", "portrait", true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        KeysApp h({}, QStringLiteral("android-xxhdpi"));
        h.open("seo2");
        h.shell().orient(QLatin1String(r.orientation));
        mod::AndroidMenu& fav = *h.shell().view().favmenu;
        mod::AndroidMenu::ToggleArgs forIcon;
        forIcon.index = 1;
        fav.toggle(forIcon);
        if (r.overlay) {
            h.scenes().showOverlay(QStringLiteral("probe"));
            h.settle();
        }
        EXPECT_TRUE(h.s.rt.events.sendKey(QStringLiteral("menu"))) << "consumed in every case";
        EXPECT_EQ(h.shell().view().androidMenu->isOpen(), r.opens);
        EXPECT_EQ(fav.isOpen(), !r.opens);
        if (r.opens) {
            EXPECT_EQ(fav.id(), 0) << "the menu key forgets the icon";
        }
    }
}

TEST(Keys, MenuKeyTakesTheKeyboardAwayAndTogglesTheMenu)
{
    KeysApp h({}, QStringLiteral("android-xxhdpi"));
    mod::InputField* field = h.app.textfields->field(QStringLiteral("seo"));
    ASSERT_NE(field, nullptr);
    field->focus();
    ASSERT_TRUE(field->newTextfield->hasFocus());
    h.s.rt.events.sendKey(QStringLiteral("menu"));
    EXPECT_FALSE(field->newTextfield->hasFocus());
    EXPECT_TRUE(h.shell().view().androidMenu->isOpen());
    h.settle();
    h.s.rt.events.sendKey(QStringLiteral("menu"));
    EXPECT_FALSE(h.shell().view().androidMenu->isOpen());
}

TEST(Keys, OtherKeysAreLeftToThePlatform)
{
    KeysApp h({}, QStringLiteral("android-xxhdpi"));
    h.open("seo2");
    for (const char* key : {"volumeUp", "search", "b ", ""}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(h.s.rt.events.sendKey(QLatin1String(key)));
        EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo2"));
        EXPECT_FALSE(h.shell().view().androidMenu->isOpen());
    }
}

TEST(Keys, ResumeAsksForTheUpdateAgain)
{
    struct Row {
        const char* what;
        bool forced; // a forced update was dismissed before
        bool statusLoaded;
        bool alert;         // the update dialog comes back
        int statusRequests; // new requests of the status page
    };
    const Row rows[] = {
        {"dismissed forced update", true, false, true, 0},
        {"status page never arrived", false, false, false, 1},
        {"status page loaded", false, true, false, 0},
    };
    const QString endpoint = QStringLiteral("AppInternGetAppStatus.json");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        KeysApp h([&r](mod::Settings& s) {
            s.appVersionDismissedForced = r.forced;
            s.appVersionDismissed = r.forced ? QStringLiteral("99.0.0") : QString();
        });
        if (h.native().alertOpen())
            h.native().pressAlertButton(QStringLiteral("Continue"));
        if (r.statusLoaded) {
            ASSERT_TRUE(h.answer(QStringLiteral("Update"),
                                 R"({"response":{"version":"0.0.1","forced_update":0},"error_message":""})"));
        }
        h.settle(30000); // past the loader's time-out when unanswered
        ASSERT_EQ(h.app.data->isLoaded(QStringLiteral("update")), r.statusLoaded);
        const int before = h.requestsOf(endpoint);

        h.s.rt.events.sendApp(platform::SystemEvents::AppEvent::Suspend);
        EXPECT_FALSE(h.native().alertOpen()) << "suspend does nothing";
        EXPECT_EQ(h.requestsOf(endpoint), before);

        h.s.rt.events.sendApp(platform::SystemEvents::AppEvent::Resume);
        EXPECT_EQ(h.native().alertOpen(), r.alert);
        if (r.alert) {
            EXPECT_TRUE(h.native().openAlert().message.endsWith(QStringLiteral("Please update first.")));
        }
        EXPECT_EQ(h.requestsOf(endpoint) - before, r.statusRequests);
    }
}

TEST(Keys, ResumeOnAndroidClosesTheFaviconMenuAndForgetsItsIcon)
{
    for (const char* profile : {"android-xxhdpi", "iphone5"}) {
        SCOPED_TRACE(profile);
        KeysApp h({}, QLatin1String(profile));
        h.open("seo2");
        mod::AndroidMenu& fav = *h.shell().view().favmenu;
        mod::AndroidMenu::ToggleArgs forIcon;
        forIcon.index = 2;
        fav.toggle(forIcon);
        h.s.rt.events.sendApp(platform::SystemEvents::AppEvent::Resume);
        const bool android = QLatin1String(profile).startsWith(QLatin1String("android"));
        EXPECT_EQ(fav.isOpen(), !android);
        EXPECT_EQ(fav.id(), android ? 0 : 2);
    }
}
