/*
 * Exercises the app's shell, the frame around the pages: moving between pages, the tabs, the
 * header, the back key, swipes, the menus and the help layer. Each test builds a ShellApp, brings
 * it to a page, triggers one action and reads the result from the shell, the scene manager and the
 * fake native layer. The current page changes at once while the scene change can still be running,
 * so many checks of the scene call settle() first. Several tests seed the settings through the
 * constructor, because start-up already acts on them.
 */
#include "screens/test_shell_harness.h"

#include "mod/shell/slidemenu.h"
#include "mod/flow/navigation.h"
#include "mod/flow/analysisstart.h"

#include <QUrlQuery>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// One row of the move table: the page to start on, the direction, and what the shell must show
// afterwards.
struct Move {
    const char* from;
    bool forward;
    const char* to;    // the current page afterwards
    const char* title; // empty: unchanged ("none")
    bool previousShown;
    bool nextShown;
    int selectedTab; // 0: unchanged (Home)
};

} // namespace

TEST(Shell, PageMovesFollowTheTable)
{
    // The analysis pages form one chain from seo1 to links3 without wrapping round: previous on
    // seo1 and next on links3 stay put. The tab changes only where the chain crosses between the
    // groups, so seo4 to links1 selects tab 3 and links1 to seo4 selects tab 2. Pages outside the
    // chain do not move at all.
    const Move moves[] = {
        {"home", true, "home", "", false, false, 0},
        {"home", false, "home", "", true, true, 0},
        {"loading", true, "loading", "", false, false, 0},
        {"loading", false, "loading", "", false, false, 0},
        {"seo1", true, "seo2", "SEO 2/4", true, true, 0},
        {"seo1", false, "seo1", "", false, true, 0},
        {"seo2", true, "seo3", "SEO 3/4", true, true, 0},
        {"seo2", false, "seo1", "SEO 1/4", false, true, 0},
        {"seo3", true, "seo4", "SEO 4/4", true, true, 0},
        {"seo3", false, "seo2", "SEO 2/4", true, true, 0},
        {"seo4", true, "links1", "Links 1/3", true, true, 3},
        {"seo4", false, "seo3", "SEO 3/4", true, true, 0},
        {"links1", true, "links2", "Links 2/3", true, true, 0},
        {"links1", false, "seo4", "SEO 4/4", true, true, 2},
        {"links2", true, "links3", "Links 3/3", true, false, 0},
        {"links2", false, "links1", "Links 1/3", true, true, 0},
        {"links3", true, "links3", "", true, false, 0},
        {"links3", false, "links2", "Links 2/3", true, true, 0},
        {"countrycode", true, "countrycode", "", true, true, 0},
        {"privacypolicy", false, "privacypolicy", "", true, true, 0},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(std::string(m.from) + (m.forward ? " next" : " previous"));
        ShellApp h;
        h.app.menu->activateAll();
        h.at(QString::fromLatin1(m.from));
        // Help is switched on first so that the check of helpActive below says something: a press
        // of next or previous must end it, even on a page that does not move.
        h.shell().btnHelp(true);
        m.forward ? h.shell().nextPage() : h.shell().previousPage();
        const QString to = QString::fromLatin1(m.to);
        EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), to);
        // An empty title in the table stands for "none", the title before any move; a move that
        // leads nowhere must not set one.
        EXPECT_EQ(h.shell().title(), *m.title ? QString::fromLatin1(m.title) : QStringLiteral("none"));
        EXPECT_EQ(h.shell().previousShown(), m.previousShown);
        EXPECT_EQ(h.shell().nextShown(), m.nextShown);
        EXPECT_FALSE(h.shell().view().helpActive);
        // A page that does not move is in the history twice.
        EXPECT_EQ(h.history(), (QStringList{QString::fromLatin1(m.from), to}));
        // Placing the app on a page with at() does not select that page's tab, so tab 1 is
        // expected wherever the table says 0, even for seo1 to seo2.
        for (int tab = 1; tab <= 3; ++tab)
            EXPECT_EQ(h.app.menu->tab(tab)->selected, tab == (m.selectedTab ? m.selectedTab : 1)) << tab;
        h.settle();
        // The scene is compared only when the page changed; for the other rows there is no new
        // scene to look for.
        if (QString::fromLatin1(m.to) != QString::fromLatin1(m.from)) {
            EXPECT_EQ(h.scene(), mod::analysisScene(to, false));
        }
    }
}

TEST(Shell, TabsSelectedByMovesDoNotRunTheirHandlers)
{
    ShellApp h;
    h.app.menu->activateAll();
    h.at(QStringLiteral("seo4"));
    h.shell().nextPage();
    // The Links handler would show its page at once and put it into the history itself.
    EXPECT_TRUE(h.scenes().isTransitioning());
    // Exactly two entries: had the move run the tab's handler as well, links1 would be in the
    // history a second time.
    EXPECT_EQ(h.history(), (QStringList{"seo4", "links1"}));

    // The comparison flag is set before the press because the handler picks the layout from it,
    // giving "comparison/seo1" here. There is no settle() before the check: a pressed tab shows
    // its page at once, even while the earlier move is still running.
    h.app.settings.comparison = true;
    h.app.menu->pressButton(2); // a pressed tab does run its handler
    EXPECT_EQ(h.scene(), QStringLiteral("comparison/seo1"));
    EXPECT_EQ(h.shell().title(), QStringLiteral("SEO 1/4"));
    EXPECT_FALSE(h.shell().previousShown());
    EXPECT_TRUE(h.shell().headerShown());
}

TEST(Shell, HomeFromTheLoadingScreenCancelsTheLoad)
{
    ShellApp h;
    mod::flow::startAnalysis(h.app, QStringLiteral("Example.com"));
    h.settle();
    EXPECT_EQ(h.scene(), QStringLiteral("loading"));
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("loading"));
    // One answer is delivered and confirmed as stored before going home. Without that, the later
    // check that the value is absent would pass even if the cancel cleared nothing.
    h.app.data->load(QStringLiteral("seo"));
    ASSERT_TRUE(h.answer(QStringLiteral("OrganicVisibility"), R"({"response": 42})"));
    h.settle(300);
    ASSERT_FALSE(h.app.data->callRecord(QStringLiteral("OrganicVisibility"))->value.isAbsent());

    h.shell().btnHome();
    EXPECT_EQ(h.scene(), QStringLiteral("home"));
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("home"));
    EXPECT_FALSE(h.shell().headerShown());
    EXPECT_TRUE(h.app.data->callRecord(QStringLiteral("OrganicVisibility"))->value.isAbsent());
    // The status call of the start-up runs on its own page, which the cancel leaves alone.
    auto analysisRequests = [&h] {
        // Only requests with a "url" query item belong to an analysis, so other traffic, such as
        // the status call, is not counted.
        return std::count_if(h.s.http.sent().begin(), h.s.http.sent().end(), [](const auto& p) {
            return QUrlQuery(p.request.url).hasQueryItem(QStringLiteral("url"));
        });
    };
    const auto sent = analysisRequests();
    // Thirty seconds leave room for a repeat or a timeout of the calls that were still open;
    // neither a new request nor an error for "seo" may come of them.
    h.settle(30000);
    EXPECT_EQ(analysisRequests(), sent) << "nothing is asked again after the cancel";
    EXPECT_FALSE(h.app.data->hasError(QStringLiteral("seo")));
}

TEST(Shell, HomeHidesTheTextFieldsUntilThePolicyIsAcceptedAndAsksForARating)
{
    // The settings have to be in place before start-up, since the prompt is already open when the
    // constructor returns.
    ShellApp h([](mod::Settings& s) {
        s.alreadyRatedCount = 5;
        s.confirmedPrivacyPolicy = true;
    });
    // Start-up went home: the rate prompt follows 800 ms later.
    EXPECT_EQ(h.native().openAlert().title, QStringLiteral("Rate app"));
    // Declining counts as an answer too: it sets alreadyRated, and this is what keeps the prompt
    // away on the next visit to home.
    h.native().pressAlertButton(QStringLiteral("No, thanks"));
    EXPECT_TRUE(h.app.settings.alreadyRated);
    h.shell().btnHome();
    h.settle();
    EXPECT_FALSE(h.native().alertOpen()) << "answered once, never asked again";
}

TEST(Shell, PurgeRemovesOnlyScreensLeftBeforeTheyWereBuilt)
{
    // The history lists the pages visited, oldest first, and its first entry is the screen whose
    // fate is checked. fixPrevious marks that page as built, and removed says whether its scene
    // must be gone after the purge.
    struct Case {
        QStringList history;
        bool fixPrevious;
        bool removed;
    };
    const Case cases[] = {
        {{"seo3"}, false, false}, // one page since home: the previous page is home
        {{"seo3", "seo4"}, false, true},
        {{"seo3", "seo4"}, true, false}, // built pages stay
        {{"bookmarks", "seo4"}, false, true},
        {{"home", "seo4"}, false, false},     // home is never purged
        {{"register", "seo4"}, false, false}, // an overlay: gone already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.history.join(QLatin1Char(' ')).toStdString());
        ShellApp h;
        const QString previous = c.history.first();
        // Pages with a title are analysis pages, whose scene name also carries the layout; a page
        // without one, such as bookmarks, uses its own name as the scene name.
        const QString screen = mod::pageTitle(previous).isEmpty() ? previous : mod::analysisScene(previous, false);
        // The screen is visited and then left for loading, so that it exists but is not the
        // current scene when the purge runs.
        h.scenes().gotoScene(screen);
        h.scenes().gotoScene(QStringLiteral("loading"));
        // Every name in the table must be a known page, because the lookup result is dereferenced
        // unchecked.
        for (const QString& page : c.history)
            h.shell().setCurrentPage(*mod::pageNamed(page));
        // The order matters: clearing all marks after fixPage() would wipe the one mark the third
        // case depends on.
        h.shell().unfixAllPages();
        if (c.fixPrevious)
            h.shell().fixPage(*mod::pageNamed(previous));
        h.shell().purgeLastScene();
        EXPECT_EQ(h.scenes().scene(screen) == nullptr, c.removed);
    }
}

TEST(Shell, HeaderShowsTheDomainOrComparisonAndTheFlag)
{
    ShellApp h;
    // With no country set, showing the domain line falls back to US and stores that in the
    // settings, and the flag's file name follows from it.
    h.app.settings.countrycode.clear();
    h.shell().showDomainLine(QStringLiteral("example.com"));
    EXPECT_EQ(h.shell().view().url->text(), QStringLiteral("example.com"));
    EXPECT_EQ(h.app.settings.countrycode, QStringLiteral("US"));
    ASSERT_TRUE(h.shell().view().flag);
    EXPECT_EQ(h.shell().view().flag->path(), QStringLiteral("data/flags/US.png"));
    EXPECT_GT(h.shell().view().flag->x(), h.shell().view().url->x());

    h.app.settings.comparison = true;
    h.app.settings.countrycode = QStringLiteral("DE");
    h.shell().showDomainLine(QStringLiteral("example.com"));
    EXPECT_EQ(h.shell().view().url->text(), QStringLiteral("Comparison"));
    EXPECT_EQ(h.shell().view().flag->path(), QStringLiteral("data/flags/DE.png"));
    // The second call replaced the US flag by the German one. Counting the images in the title
    // group shows that the old one was taken out and not merely covered.
    int flags = 0;
    for (int i = 0; i < h.shell().view().titleGroup->numChildren(); ++i)
        flags += h.shell().view().titleGroup->child(i)->kind() == QLatin1String("image");
    EXPECT_EQ(flags, 1) << "the earlier flag is removed";
}

TEST(Shell, TitleAndDomainLineSitInTheHeaderWithoutTouching)
{
    // title group middle in the header; domain line top under the title's middle
    const std::tuple<const char*, double, double> cases[]
        = {{"iphone3", 27, 10}, {"iphone5", 26, 11}, {"iphonex", 27, 10}, {"android-xxhdpi", 26, 10}};
    // Both distances are measured from drawn bounds: on the iphone5 profile the title group's
    // middle lies 26 below the header's top, and the domain line starts 11 below the title's
    // middle.
    for (const auto& [profile, middle, below] : cases) {
        SCOPED_TRACE(profile);
        ShellApp h({}, QString::fromLatin1(profile), QStringLiteral("device"));
        const mod::Shell::View& v = h.shell().view();
        h.shell().setTitle(QStringLiteral("SEO 1/4"));
        h.shell().showDomainLine(QStringLiteral("example.com"));
        const double top = v.headerImage->contentBounds().top();
        const QRectF title = v.title->contentBounds();
        const QRectF url = v.url->contentBounds();
        EXPECT_NEAR(v.titleGroup->contentBounds().center().y() - top, middle, 0.5);
        EXPECT_NEAR(url.top() - title.center().y(), below, 0.01);
        // The domain line is centred at 148, 12 to the left of the title's centre at 160, and the
        // flag stands to its right.
        EXPECT_NEAR(url.center().x(), 160 - 12, 0.01);
        EXPECT_NEAR(title.center().x(), 160, 0.01);
        const QRectF flag = v.flag->contentBounds();
        EXPECT_GT(flag.left(), url.right());
        // On Android profiles the flag sits one unit lower than the middle of the domain line;
        // elsewhere the two are level.
        EXPECT_NEAR(flag.center().y(), url.center().y() + (QString::fromLatin1(profile).startsWith("android") ? 1 : 0),
                    0.01);
    }
}

TEST(Shell, BackKeyClosesOverlaysOrGoesBackAsTheScreenOnTopAnswers)
{
    ShellApp h;
    h.app.menu->activateAll();
    h.shell().btnSEO();
    h.settle();
    EXPECT_EQ(h.scenes().backTarget(), QStringLiteral("default/seo1"));
    h.shell().nextPage();
    h.settle();
    EXPECT_EQ(h.scenes().backTarget(), QStringLiteral("default/seo2"));

    // The key event reports true when the app has handled it. The page is checked before settle(),
    // as it changes together with the key press and not with the end of the transition.
    EXPECT_TRUE(h.s.rt.events.sendKey(QStringLiteral("back")));
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo1")) << "back on seo2 steps back";
    h.settle();
    // Two presses without time between them: the first leaves seo1 for home, and the second must
    // be swallowed. Otherwise it would reach home and open the exit question, as the single press
    // at the end of this test does.
    h.s.rt.events.sendKey(QStringLiteral("back"));
    h.s.rt.events.sendKey(QStringLiteral("back"));
    h.settle();
    EXPECT_EQ(h.scene(), QStringLiteral("home")) << "back on seo1 goes home";
    EXPECT_FALSE(h.native().alertOpen()) << "the second press came within 400 ms";

    mod::flow::showLogin(h.app);
    h.settle();
    EXPECT_EQ(h.scenes().overlayName(), QStringLiteral("login"));
    // If this second call stacked another login, the one back press below would leave an overlay
    // open.
    mod::flow::showLogin(h.app); // already open: nothing
    h.s.rt.events.sendKey(QStringLiteral("back"));
    h.settle();
    EXPECT_TRUE(h.scenes().overlayName().isEmpty());
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("home"));
    // Closing the overlay hands the back key back to the screen beneath it, so the next press is
    // answered by home.
    EXPECT_EQ(h.scenes().backTarget(), QStringLiteral("home"));

    h.s.rt.events.sendKey(QStringLiteral("back"));
    EXPECT_EQ(h.native().openAlert().title, QStringLiteral("Exit App"));
    EXPECT_EQ(h.native().openAlert().buttons, (QStringList{"No", "Yes"}));
}

TEST(Shell, ASwipeMovesOnePageFromTheContentAreaOnly)
{
    ShellApp h([](mod::Settings& s) { s.confirmedPrivacyPolicy = true; }); // nothing over home
    h.app.menu->activateAll();
    // The arguments are the start point and then the distance moved: here 60 to the left, the same
    // gesture that turns the page further down.
    h.s.drag(200, 240, -60, 0);
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("home")) << "no swipe on the home screen";

    h.shell().btnSEO();
    h.settle();
    // The start point decides: 10 above the content's top edge the drag begins on the header and
    // is ignored, although its length would be enough.
    h.s.drag(200, h.app.layout.contentY - 10, -60, 0); // on the header
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo1"));
    h.s.drag(200, 240, -20, 40); // more down than sideways
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo1"));
    h.s.drag(200, 240, -60, 0);
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo2")) << "one page per touch";
    h.settle();
    // A drag to the right goes to the previous page, so the test is back on seo1 for the last
    // step.
    h.s.drag(100, 240, 60, 0);
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo1"));
    // After removeSwipe() the very drag that moved from seo1 to seo2 above must have no effect.
    h.shell().removeSwipe();
    h.settle();
    h.s.drag(200, 240, -60, 0);
    EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("seo1"));
}

TEST(Shell, DevicesWithoutMenuKeysHaveNoAndroidMenu)
{
    const std::tuple<const char*, const char*, bool> cases[]
        = {{"iphone5", "device", false}, {"iphone5", "simulator", true}, {"android-hdpi", "device", true}};
    for (const auto& [profile, environment, menu] : cases) {
        SCOPED_TRACE(std::string(profile) + " " + environment);
        ShellApp h({}, QString::fromLatin1(profile), QString::fromLatin1(environment));
        ASSERT_EQ(h.shell().view().androidMenu != nullptr, menu);
        // This runs on every profile, so hideAllMenus() has to cope with a shell that has no
        // Android menu.
        h.shell().hideAllMenus();
        // Without the menu nobody takes the back key and the event reports false, which leaves it
        // to the system.
        EXPECT_EQ(h.s.rt.events.sendKey(QStringLiteral("back")), menu);
        if (!menu)
            continue;
        EXPECT_FALSE(h.shell().view().androidMenu->isOpen()) << "start-up closed it again";
        QStringList names;
        // The names are gathered in the order of the rows, so moving an entry in the menu fails
        // the test as much as removing one.
        for (const auto& row : h.shell().view().androidMenu->buttons())
            names << row.name;
        EXPECT_EQ(names,
                  (QStringList{"bookmarks", "winnerloser", "signup", "login", "sharefacebook", "sharetwitter",
                               "torvane", "privacypolicy"}));
    }
}

TEST(Shell, TheHelpButtonOpensAndClosesTheHelpLayer)
{
    ShellApp h([](mod::Settings& s) { s.confirmedPrivacyPolicy = true; });
    h.app.menu->activateAll();
    h.shell().btnSEO();
    h.settle();
    // btnSEO() goes straight to the page without passing the loading screen, so the button has to
    // be made visible by hand before it can be tapped.
    h.shell().view().help->setVisible(true); // as the loading screen leaves it
    const auto tapHelp = [&h] {
        // The tap goes through real touch coordinates at the middle of the button, so its position
        // and hit area are tested along with its handler.
        const QPointF c = h.shell().view().help->contentBounds().center();
        h.s.tap(c.x(), c.y());
        h.settle();
    };

    tapHelp();
    EXPECT_EQ(h.scenes().overlayName(), QStringLiteral("help"));
    EXPECT_TRUE(h.shell().view().helpActive);
    EXPECT_EQ(h.scene(), QStringLiteral("default/seo1")) << "the help lies over the page";
    // The same tap now has to close the layer, and both the overlay and the helpActive flag must
    // be reset together.
    tapHelp();
    EXPECT_TRUE(h.scenes().overlayName().isEmpty());
    EXPECT_FALSE(h.shell().view().helpActive);
}
