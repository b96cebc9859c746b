// The home screen in the offscreen app on the stepped clock: its start-up pages, the mode
// switch, the country picker, the title animation, the go action with the service word,
// and the test walk.
#include "mod/kit/carousel.h"
#include "mod/flow/analysisstart.h"
#include "mod/kit/textfield.h"
#include "platform/services/native.h"
#include "screens/test_home_harness.h"
#include "views/home/home.h"
#include "views/home/testdomains.h"

#include <gtest/gtest.h>

namespace {

using views::Home;

// Looks the scene up on every call. It uses EXPECT because ASSERT can only be used in functions
// that return void.
Home& home(const HomeHarness& h)
{
    auto* screen = dynamic_cast<Home*>(h.sceneNamed(QStringLiteral("home")));
    EXPECT_NE(screen, nullptr);
    return *screen;
}

// The centre is worked out at the moment of the tap, so an object that has slid elsewhere is
// tapped where it is now.
void tapOn(HomeHarness& h, const platform::DisplayObject* o)
{
    const QPointF c = o->contentBounds().center();
    h.shell.tap(c.x(), c.y());
}

QStringList carouselPages(const HomeHarness& h)
{
    QStringList names;
    for (const mod::CarouselPage& p : home(h).carousel()->pages)
        names << p.name;
    return names;
}

// Which of the three fields show: single, first comparison, second comparison.
QString shownFields(const Home& screen)
{
    // "100" is single mode, "011" comparison mode and "000" means that all the fields are hidden,
    // as under the policy or the country picker.
    QString out;
    for (const mod::InputField* f : {screen.seoField(), screen.comparisonField(1), screen.comparisonField(2)})
        out += f->visible() ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

} // namespace

TEST(Home, StartUpFillsTheCarouselOpensThePolicyAndChecksForAnUpdate)
{
    struct Case {
        const char* name;
        bool registered, policy, forced;
        QStringList pages;
        int statusRequests;
        const char* overlay;
        const char* alert;
    };
    const QStringList standard = {"start", "winnerloser", "facebook", "twitter"};
    const Case cases[] = {
        {"first start", false, false, false, standard + QStringList{"register", "privacypolicy"}, 1, "privacypolicy",
         ""},
        {"registered", true, true, false, QStringList{"loggedin"} + standard + QStringList{"privacypolicy"}, 1, "", ""},
        {"forced update", false, true, true, standard + QStringList{"register", "privacypolicy"}, 0, "",
         "Update available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeHarness h(QStringLiteral("iphone5"), [&c](mod::Settings& s) {
            s.registered = c.registered;
            s.confirmedPrivacyPolicy = c.policy;
            s.appVersionDismissedForced = c.forced;
            s.appVersionDismissed = c.forced ? QStringLiteral("1.3.0") : s.appVersion;
        });
        h.step(1000);
        EXPECT_EQ(carouselPages(h), c.pages);
        EXPECT_EQ(h.sentTo(QStringLiteral("AppInternGetAppStatus.json")), c.statusRequests);
        EXPECT_EQ(h.app.runtime.scenes->overlayName(), QString::fromLatin1(c.overlay));
        EXPECT_EQ(h.app.runtime.native->openAlert().title, QString::fromLatin1(c.alert));
        // Until the policy is accepted nothing may float above it.
        EXPECT_EQ(shownFields(home(h)), c.policy ? QStringLiteral("100") : QStringLiteral("000"));
    }
}

TEST(Home, ModeSwitchKeepsTheTypedDomain)
{
    HomeHarness h;
    h.step(1000);
    Home& screen = home(h);
    screen.seoField()->text(QStringLiteral("quillon.example"));

    tapOn(h, screen.modeText());
    EXPECT_TRUE(h.app.settings.comparisonMode);
    // The single field's text moves into the first comparison field, and on the way back the first
    // comparison field fills the single one.
    EXPECT_EQ(screen.comparisonField(1)->text(), QStringLiteral("quillon.example"));
    EXPECT_EQ(shownFields(screen), QStringLiteral("011"));
    EXPECT_TRUE(screen.divider()->isVisible());
    // The label names the mode a tap would lead to, not the current one.
    EXPECT_EQ(screen.modeText()->text(), QStringLiteral("Single Domain"));

    screen.comparisonField(1)->text(QStringLiteral("other.example"));
    tapOn(h, screen.modeText());
    EXPECT_FALSE(h.app.settings.comparisonMode);
    EXPECT_EQ(screen.seoField()->text(), QStringLiteral("other.example"));
    EXPECT_EQ(shownFields(screen), QStringLiteral("100"));
    EXPECT_FALSE(screen.divider()->isVisible());
    EXPECT_EQ(screen.modeText()->text(), QStringLiteral("Comparison"));

    // An overlay closing puts a bookmark into the single field, back in single mode.
    tapOn(h, screen.modeText());
    // The tap before this has switched to comparison mode, so the return to "100" is the work of
    // this call.
    screen.showHomeTextfields(QStringLiteral("bookmark.example"));
    EXPECT_EQ(shownFields(screen), QStringLiteral("100"));
    EXPECT_EQ(screen.seoField()->text(), QStringLiteral("bookmark.example"));
}

// The shell opens and closes the Android menu while it starts; its fading dimming must not
// swallow a tap on the first frame of home.
TEST(Home, TheFirstFrameTakesATap)
{
    for (const char* profile : {"iphone5", "iphonex", "android-xxhdpi"}) {
        SCOPED_TRACE(profile);
        // Braces again keep this from being read as a function declaration. No time passes before
        // the first tap, so it really lands on the first frame.
        HomeHarness h{QLatin1String(profile)};
        tapOn(h, home(h).modeText());
        EXPECT_TRUE(h.app.settings.comparisonMode);
        h.step(platform::Clock::FrameMs);
        tapOn(h, home(h).modeText());
        EXPECT_FALSE(h.app.settings.comparisonMode);
    }
}

TEST(Home, CountryPickerSlidesInAndAChoiceIsSavedAtOnce)
{
    HomeHarness h;
    h.step(Home::TitleDelayMs / 2); // the title animation is still pending
    Home& screen = home(h);
    const double barY = h.menu().menuGroup()->y();

    tapOn(h, screen.countrycode().brect);
    // Opening finishes the title at once.
    EXPECT_TRUE(screen.title()->isVisible());
    EXPECT_EQ(screen.title()->alpha(), 1);
    EXPECT_TRUE(screen.pickerOpen());
    EXPECT_EQ(QString(mod::pageName(h.ui().currentPage())), QStringLiteral("countrycode"));
    EXPECT_EQ(h.app.runtime.scenes->backTarget(), QStringLiteral("home")) << "home answers back: it closes the picker";
    EXPECT_EQ(shownFields(screen), QStringLiteral("000"));
    h.step(Home::PickerOpenMs + 100);
    EXPECT_EQ(screen.content()->x(), -320);
    EXPECT_EQ(screen.picker()->x(), 0);
    EXPECT_EQ(h.menu().menuGroup()->y(), barY + h.menu().height());
    // The pending animation found the picker open and did nothing.
    EXPECT_EQ(screen.title()->x(), 160);
    EXPECT_EQ(screen.title()->alpha(), 1);

    // The mode switch is asleep while the picker is open.
    tapOn(h, screen.modeText());
    EXPECT_FALSE(h.app.settings.comparisonMode);

    platform::DisplayObject* tile = nullptr;
    std::vector<platform::DisplayObject*> all;
    HomeHarness::collect(screen.picker(), all);
    for (platform::DisplayObject* o : all)
        if (o->tag == QLatin1String("DE"))
            tile = o;
    ASSERT_NE(tile, nullptr);
    h.app.data->load(QStringLiteral("winnerloser"));
    tapOn(h, tile);
    EXPECT_EQ(h.app.settings.countrycode, QStringLiteral("DE"));
    EXPECT_EQ(h.savedSettings().value(QStringLiteral("countrycode")).toString(), QStringLiteral("DE"));
    EXPECT_EQ(screen.countrycode().btext->text(), QStringLiteral("DE"));
    EXPECT_EQ(screen.countrycode().bicon->path(), QStringLiteral("data/flags/DE.png"));
    EXPECT_FALSE(h.app.data->pageRecord(QStringLiteral("winnerloser"))->requested);
    EXPECT_EQ(QString(mod::pageName(h.ui().currentPage())), QStringLiteral("home"));

    h.step(Home::PickerCloseMs + 100);
    EXPECT_FALSE(screen.pickerOpen());
    EXPECT_EQ(screen.content()->x(), 0);
    EXPECT_EQ(screen.picker()->x(), 320);
    EXPECT_EQ(h.menu().menuGroup()->y(), barY);
    EXPECT_EQ(shownFields(screen), QStringLiteral("100"));
    EXPECT_EQ(h.app.runtime.scenes->backTarget(), QStringLiteral("home"));
}

TEST(Home, EveryClosingGestureClosesThePicker)
{
    const std::pair<const char*, std::function<void(HomeHarness&, Home&)>> gestures[] = {
        {"arrow", [](HomeHarness& h, Home&) { h.shell.tap(30, h.app.layout.contentY - 25); }},
        {"swipe right over the list", [](HomeHarness& h, Home&) { h.shell.drag(100, 300, 120, 4); }},
        {"swipe right between the flags", [](HomeHarness& h, Home&) { h.shell.drag(60, 260, 40, 2); }},
        {"back key", [](HomeHarness& h, Home&) { h.ui().backKey(); }},
        {"previous page", [](HomeHarness& h, Home&) { h.ui().previousPage(); }},
    };
    for (const auto& [name, close] : gestures) {
        SCOPED_TRACE(name);
        HomeHarness h;
        h.step(2000);
        Home& screen = home(h);
        screen.openCountryCode();
        h.step(Home::PickerOpenMs + 100);
        close(h, screen);
        h.step(Home::PickerCloseMs + 100);
        EXPECT_FALSE(screen.pickerOpen());
        EXPECT_EQ(screen.content()->x(), 0);
        EXPECT_EQ(QString(mod::pageName(h.ui().currentPage())), QStringLiteral("home"));
        EXPECT_EQ(h.app.settings.countrycode, QStringLiteral("US"));
    }
}

TEST(Home, ServiceWordSignsOutARegisteredUserAndDoesNothingForOthers)
{
    for (bool registered : {true, false}) {
        SCOPED_TRACE(registered);
        HomeHarness h(QStringLiteral("iphone5"), [registered](mod::Settings& s) {
            s.registered = registered;
            // Set in both runs, so that a cleared flag can only come from the sign-out.
            s.pending = true;
            s.usermail = QStringLiteral("me@quillon.example");
            s.url = QStringLiteral("last.example");
        });
        h.step(2000);
        Home& screen = home(h);
        // Taken after start-up, when the carousel is already filled, so the comparison below shows
        // only what the service word adds.
        const QStringList before = carouselPages(h);
        screen.seoField()->text(h.app.config.serviceWord);
        // Submits the platform field found under the name seo, so the word comes in by the field's
        // own route and not by the go button.
        platform::TextField::find(QStringLiteral("seo"))->submit();
        h.step(1000);

        EXPECT_EQ(h.scene(), QStringLiteral("home")) << "no analysis starts";
        EXPECT_EQ(h.sentTo(QStringLiteral("ResearchOrganicGetValueSeoVisibility.json")), 0);
        const mod::Settings& s = h.app.settings;
        if (registered) {
            EXPECT_FALSE(s.registered);
            EXPECT_FALSE(s.pending);
            EXPECT_FALSE(s.confirmedPrivacyPolicy);
            // The mail address outlives the sign-out, while the last domain is cleared.
            EXPECT_EQ(s.usermail, QStringLiteral("me@quillon.example"));
            EXPECT_EQ(s.url, QString());
            EXPECT_EQ(screen.seoField()->text(), QString());
            // The two pages are appended and nothing is removed, so the pages from before the
            // sign-out stay in the list.
            EXPECT_EQ(carouselPages(h), before + QStringList({"register", "privacypolicy"}));
            const QJsonObject saved = h.savedSettings();
            // toBool(true) makes a missing key count as true, so the test passes only if false was
            // really written.
            EXPECT_FALSE(saved.value(QStringLiteral("registered")).toBool(true));
            EXPECT_FALSE(saved.value(QStringLiteral("confirmedPrivacyPolicy")).toBool(true));
        } else {
            EXPECT_TRUE(s.pending);
            EXPECT_EQ(s.url, QStringLiteral("last.example"));
            // For a user who is not registered the word stays in the field and the carousel is
            // unchanged.
            EXPECT_EQ(screen.seoField()->text(), h.app.config.serviceWord);
            EXPECT_EQ(carouselPages(h), before);
        }
    }
}

TEST(Home, GoTakesTheFieldsOfTheMode)
{
    for (bool comparison : {false, true}) {
        SCOPED_TRACE(comparison);
        HomeHarness h;
        h.step(2000);
        Home& screen = home(h);
        screen.seoField()->text(QStringLiteral("www.Single.example/path"));
        if (comparison) {
            screen.toggleMode();
            screen.comparisonField(1)->text(QStringLiteral("first.example"));
            screen.comparisonField(2)->text(QStringLiteral("second.example"));
        }
        tapOn(h, screen.goButton());
        EXPECT_EQ(h.scene(), QStringLiteral("loading"));
        EXPECT_EQ(h.app.settings.comparison, comparison);
        EXPECT_EQ(h.app.settings.urlrequested,
                  comparison ? QStringLiteral("first.example") : QStringLiteral("single.example"));
        EXPECT_EQ(h.app.settings.url2requested, comparison ? QStringLiteral("second.example") : QString());
    }
}

TEST(Home, TestModeWalksTheListWithRandomCountries)
{
    HomeHarness h(QStringLiteral("iphone5"), [](mod::Settings& s) { s.unitTest = true; });
    // Nothing is tapped: with unitTest set, the walk starts its first analysis by itself within
    // this time.
    h.step(500);
    Home& screen = home(h);
    // The counter is already one past the entry being analysed, so 1 goes with the first domain
    // and 2 with at(1).
    EXPECT_EQ(screen.unittestCounter(), 1);
    EXPECT_EQ(h.scene(), QStringLiteral("loading"));
    EXPECT_EQ(h.app.settings.urlrequested, views::unittest().first());
    bool known = false;
    // The country is random, so the test can only require that its code is one from the list.
    for (const mod::Country& c : mod::countries())
        known |= c.code == h.app.settings.countrycodeRequested;
    EXPECT_TRUE(known) << h.app.settings.countrycodeRequested.toStdString();

    // Back home, the next entry goes; the last one never does.
    h.step(3000);
    h.ui().btnHome();
    // No step is needed here; going home starts the next entry within the same call.
    EXPECT_EQ(screen.unittestCounter(), 2);
    EXPECT_EQ(h.app.settings.urlrequested, views::unittest().at(1));
}

TEST(Home, TestModeCountriesRepeatWithTheSeed)
{
    const auto walk = [](quint32 seed) {
        HomeHarness h(QStringLiteral("iphone5"), [](mod::Settings& s) { s.unitTest = true; });
        // Seeded after the app is built but before the first step, so the first country is already
        // drawn from the known sequence.
        h.shell.rt.random.seed(seed);
        QStringList codes;
        // Each round reads the country of the running entry, lets the analysis go on and returns
        // home, which starts the next entry.
        for (int i = 0; i < 6; ++i) {
            h.step(500);
            codes << h.app.settings.countrycodeRequested;
            h.step(3000);
            h.ui().btnHome();
        }
        return codes;
    };
    const QStringList first = walk(7);
    // The second walk runs in a new app, so only the seed can make the two lists equal.
    EXPECT_EQ(walk(7), first);
    // A fixed country would repeat just as well, so at least two different codes among the six are
    // required.
    EXPECT_GT(QSet<QString>(first.begin(), first.end()).size(), 1) << first.join(u' ').toStdString();
}

// A test run analyses real-looking domains: each passes the input check as it stands, and
// none is one of the stand-in's fault domains (all under .test), which would end the run.
TEST(Home, TestDomainsPassTheInputCheckAndAvoidTheFaultDomains)
{
    for (const QString& d : views::unittest()) {
        EXPECT_EQ(mod::flow::checkedDomain(d), d);
        EXPECT_FALSE(d.endsWith(QLatin1String(".test"))) << d.toStdString();
    }
}

TEST(Home, TitleComesInASecondAfterTheStartAndTheLogoTurns)
{
    HomeHarness h;
    Home& screen = home(h);
    // Stops 100 ms short of the delay, so a title that comes in too early is caught.
    h.step(Home::TitleDelayMs - 100);
    EXPECT_FALSE(screen.title()->isVisible());
    EXPECT_FALSE(screen.subtitle()->isVisible());
    EXPECT_FALSE(screen.logo()->isPlaying());

    // The first 100 ms complete the title delay and the rest goes just past the start of the
    // logo's turn. The title is then visible but still on its way.
    h.step(100 + Home::LogoTurnAfterMs + 50);
    EXPECT_TRUE(screen.title()->isVisible());
    EXPECT_LT(screen.title()->x(), 160) << "still coming in from the left";
    EXPECT_TRUE(screen.subtitle()->isVisible());
    EXPECT_TRUE(screen.logo()->isPlaying());

    // The subtitle starts after the title and so ends last; this step covers its later start plus
    // a full slide. Both come to rest at 160, the middle of a width of 320.
    h.step(Home::SubtitleAfterMs + Home::TitleMs);
    EXPECT_EQ(screen.title()->x(), 160);
    EXPECT_EQ(screen.title()->alpha(), 1);
    EXPECT_EQ(screen.subtitle()->x(), 160);
    EXPECT_EQ(screen.subtitle()->alpha(), 1);
}
