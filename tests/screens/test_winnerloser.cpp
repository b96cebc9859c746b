// The winners and losers overlay on the stepped clock: bars and shortened hosts, the
// country grid with the back key, a second visit, a time-out and a host tap.
#include "mod/kit/kit.h"
#include "mod/flow/navigation.h"
#include "mod/kit/textfield.h"
#include "platform/input/textinput.h"
#include "screens/test_accounts_harness.h"
#include "views/home/home.h"
#include "views/lists/winnerloser.h"

#include <gtest/gtest.h>

namespace {

// This one string is the scene's name, the page name the shell reports while the lists are up, and
// the key under which the tables' data is reset.
const QString WL = QStringLiteral("winnerloser");
const QString Winners = QStringLiteral("ResearchOrganicGetListSeoVisibilityTop100Winners.json");
const QString Losers = QStringLiteral("ResearchOrganicGetListSeoVisibilityTop100Losers.json");

// Halves and a zero change, and a host of twenty characters.
const QByteArray WinnersBody = R"({"response": [
 {"position": 1, "host": "abcdefghijklmnop.com", "difference": 400, "seo_visibility_actual": 12345},
 {"position": 2, "host": "b.com", "difference": 200, "seo_visibility_actual": 800},
 {"position": 3, "host": "c.com", "difference": 0, "seo_visibility_actual": 600}]})";
// The negative change checks that bars go by size, not sign: as the first loser, -100 is its own
// table's full measure and gets 60 points.
const QByteArray LosersBody = R"({"response": [
 {"position": 1, "host": "x.com", "difference": -100, "seo_visibility_actual": 50}]})";

// Drives the overlay through its life on the stepped clock. The screen is looked up by scene name
// at each call and is null once the overlay has closed, so tests use it both to reach the view and
// to see that it is gone.
struct WL_Harness : AccountsHarness {
    WL_Harness() { step(100); }
    views::WinnerLoser* screen() const { return dynamic_cast<views::WinnerLoser*>(sceneNamed(WL)); }
    // Leaves the requests unanswered, so on a first visit the screen is still loading when this
    // returns.
    void open()
    {
        mod::flow::showWinnerLoser(app);
        step(600);
    }
    // Both tables are answered before the clock moves on; the tests expect the lists only after
    // this call.
    void answerBoth()
    {
        answer(Winners, WinnersBody);
        answer(Losers, LosersBody);
        step(600);
    }
    // The outer bars of the shown lists (those 21 points high), by width.
    std::vector<double> barWidths() const
    {
        std::vector<double> out;
        // The height is the only thing that tells an outer bar from other rounded rectangles. If
        // the view's bar height changes, change 21 too, or the check for no bars after a time-out
        // passes without proving anything.
        for (platform::DisplayObject* o : shown(WL))
            if (auto* r = qobject_cast<platform::RoundedRect*>(o); r && r->height() == 21)
                out.push_back(r->width());
        return out;
    }
};

} // namespace

TEST(WinnerLoser, BarsFollowTheFirstChangeAndHostsAreShortened)
{
    WL_Harness h;
    auto* home = dynamic_cast<views::Home*>(h.sceneNamed("home"));
    // Home is fetched before the overlay opens and read again after it closes, so the same home
    // view has to live on underneath.
    home->toggleMode(); // comparison mode, which a host tap leaves
    ASSERT_TRUE(h.app.settings.comparisonMode);
    h.open();
    ASSERT_TRUE(h.screen());
    EXPECT_FALSE(h.screen()->listsShown());
    EXPECT_TRUE(h.screen()->indicator());
    EXPECT_EQ(h.param(Winners, "countrycode"), "US");
    h.answerBoth();
    ASSERT_TRUE(h.screen()->listsShown());
    EXPECT_FALSE(h.screen()->indicator());
    EXPECT_EQ(h.app.settings.countrycodeWL, "US");

    // 60 points for the first of each table, half for half the change, none for 0 %.
    EXPECT_EQ(h.barWidths(), (std::vector<double>{60, 30, 60}));
    // The 20 characters of the first host become 14 plus two dots; 12345 gets a dot for thousands,
    // and the loser's change keeps its minus sign.
    for (const char* text : {"abcdefghijklmn..", "12.345", "400", "-100", "WINNERS", "LOSERS"})
        EXPECT_TRUE(h.text(WL, QString::fromUtf8(text))) << text;
    EXPECT_FALSE(h.text(WL, "abcdefghijklmnop.com"));

    // The shortened host puts the full host into the home input and closes the overlay.
    h.tapOn(h.text(WL, "abcdefghijklmn.."));
    h.step(800);
    EXPECT_FALSE(h.sceneNamed(WL));
    EXPECT_EQ(home->seoField()->text(), "abcdefghijklmnop.com");
    EXPECT_TRUE(home->seoField()->visible());
    // The second input goes away together with comparison mode, as the tapped host is meant for a
    // single analysis.
    EXPECT_FALSE(home->comparisonField(1)->visible());
    EXPECT_FALSE(h.app.settings.comparisonMode);
    EXPECT_EQ(h.app.runtime.scenes->backTarget(), QStringLiteral("home"));
}

TEST(WinnerLoser, GridAndBackKeyCloseOneStepAtATime)
{
    WL_Harness h;
    h.open();
    h.answerBoth();
    // The shell's own swipe is off while the overlay is up and has to be on again after it closes,
    // which is checked further down.
    EXPECT_FALSE(h.app.shell->swipeOn());
    h.screen()->countryButton();
    h.step(700);
    EXPECT_TRUE(h.screen()->gridOpen());
    // The open grid counts as a page of its own. That is how the first back key ends just the grid
    // and the second one the overlay.
    EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())), "countrycodeWL");

    h.app.shell->backKey();
    h.step(700);
    ASSERT_TRUE(h.screen());
    EXPECT_FALSE(h.screen()->gridOpen());
    EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())), WL);
    EXPECT_EQ(h.screen()->lists()->x(), 0);

    h.step(500); // past the back key's 400 ms
    h.app.shell->backKey();
    h.step(700);
    EXPECT_FALSE(h.sceneNamed(WL));
    EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())), "home");
    EXPECT_TRUE(h.app.shell->swipeOn());

    // The back arrow with the grid open closes the whole screen.
    h.open();
    // No answers are given on this visit: the tables of the first one are still held, so the lists
    // are up and the country button reacts.
    h.step(600);
    h.screen()->countryButton();
    h.step(700);
    h.screen()->close();
    h.step(700);
    EXPECT_FALSE(h.sceneNamed(WL));
    EXPECT_EQ(h.app.runtime.scenes->backTarget(), QStringLiteral("home"));
}

TEST(WinnerLoser, ACountryReloadsBothTablesAndBecomesTheAppsCountry)
{
    WL_Harness h;
    h.open();
    h.answerBoth();
    h.screen()->countryButton();
    h.step(700);
    const platform::Rect* de = nullptr;
    // The cell is found by its tag, so the test does not depend on where the country stands in the
    // grid.
    for (platform::DisplayObject* o : h.shown(WL))
        if (o->tag == "DE")
            de = qobject_cast<platform::Rect*>(o);
    h.tapOn(de);
    // The choice is set and saved by the tap itself, before either table has been answered.
    EXPECT_EQ(h.app.settings.countrycode, "DE");
    EXPECT_EQ(h.savedSettings().value("countrycode").toString(), "DE");
    EXPECT_FALSE(h.screen()->listsShown());
    EXPECT_TRUE(h.screen()->indicator());
    EXPECT_EQ(h.param(Winners, "countrycode"), "DE");
    EXPECT_EQ(h.param(Losers, "countrycode"), "DE");
    // The country button does not react while the lists load.
    h.screen()->countryButton();
    EXPECT_FALSE(h.screen()->gridOpen());
    h.answerBoth();
    EXPECT_TRUE(h.screen()->listsShown());
    EXPECT_EQ(h.app.settings.countrycodeWL, "DE");
    EXPECT_TRUE(h.text(WL, "DE"));

    h.screen()->close();
    h.step(700);
    auto* home = dynamic_cast<views::Home*>(h.sceneNamed("home"));
    EXPECT_EQ(home->countrycode().btext->text(), "DE");
    // The next analysis asks for the picked country.
    home->seoField()->text("example.com");
    // Submitting the field by its name starts an analysis as a user would, which shows that the
    // choice reaches requests outside this overlay.
    platform::TextField::find(QStringLiteral("seo"))->submit();
    h.step(100);
    EXPECT_EQ(h.param("ResearchOrganicGetValueSeoVisibility.json", "countrycode"), "DE");
}

TEST(WinnerLoser, ASecondVisitShowsTheListsAtOnceAndATimeOutTriesAgain)
{
    WL_Harness h;
    h.open();
    h.answerBoth();
    h.screen()->close();
    h.step(700);
    h.open();
    // Nothing was answered since this opening, so the lists can only come from the data kept from
    // the first visit.
    EXPECT_TRUE(h.screen()->listsShown());
    EXPECT_FALSE(h.screen()->indicator());
    h.screen()->close();
    h.step(700);

    // Nothing answers: one placeholder row per table, and the next opening asks again.
    h.app.data->reset(WL);
    h.open();
    // The 30000 ms are an upper bound, not the expected time-out. The wait may also end with the
    // lists still missing, hence the assertion after it.
    h.stepUntil([&h] { return h.screen()->listsShown(); }, 30000);
    ASSERT_TRUE(h.screen()->listsShown());
    int placeholders = 0;
    for (platform::DisplayObject* o : h.shown(WL))
        if (auto* t = qobject_cast<platform::Text*>(o); t && t->text() == "n/a")
            ++placeholders;
    EXPECT_EQ(placeholders, 2);
    EXPECT_TRUE(h.barWidths().empty());
    EXPECT_TRUE(h.images(WL, "data/img/pos.png").empty());
    h.screen()->close();
    h.step(700);
    // Counted after the timed-out visit has closed, so that requests sent during that visit cannot
    // satisfy the comparison below.
    const int afterTimeout = h.sentTo(Winners);
    h.open();
    EXPECT_GT(h.sentTo(Winners), afterTimeout);
    // A time-out is not kept as a result: unlike after an answered visit, the screen loads again.
    EXPECT_FALSE(h.screen()->listsShown());
}

TEST(WinnerLoser, ARightwardFlickOnTheListsClosesTheScreenAndOnTheGridOnlyTheGrid)
{
    using platform::TouchPhase;
    struct Case {
        const char* name;
        bool answered;                               // lists built, or still loading (scrolling locked)
        std::vector<std::pair<double, double>> path; // moves after the press at (160, 400)
        bool closes;
    };
    // From the press at x 160 the closing flicks go 30 and then 100 points right; 8 points are too
    // few. In the last case the finger first moves 6 points up, which makes the touch a scroll, so
    // the 100 points sideways that follow no longer close anything.
    const Case cases[] = {
        {"flick right", true, {{190, 401}, {260, 402}}, true},
        {"flick right while loading", false, {{190, 401}, {260, 402}}, true},
        {"just short of the threshold", true, {{166, 401}, {168, 401}}, false},
        {"flick left", true, {{130, 401}, {60, 402}}, false},
        {"a scroll first, then sideways", true, {{160, 394}, {161, 390}, {260, 390}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh harness, because a closing case leaves the overlay gone and the
        // home page current.
        WL_Harness h;
        h.open();
        if (c.answered)
            h.answerBoth();
        // Scrolling is locked exactly while the lists load, and the second case shows that the
        // flick works in spite of the lock.
        ASSERT_EQ(h.screen()->scroller()->isLocked(), !c.answered);
        // With no tab selected beforehand, a selected tab 1 after the touch can only come from the
        // closing.
        h.app.menu->deselectAll();
        auto& touch = h.shell.rt.stage->touch();
        touch.dispatch(TouchPhase::Began, 160, 400);
        for (const auto& [x, y] : c.path)
            touch.dispatch(TouchPhase::Moved, x, y);
        touch.dispatch(TouchPhase::Ended, c.path.back().first, c.path.back().second);
        h.step(700);
        EXPECT_EQ(!h.sceneNamed(WL), c.closes);
        EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())), c.closes ? "home" : WL);
        EXPECT_EQ(h.app.menu->tab(1)->selected, c.closes);
        if (c.closes) {
            EXPECT_EQ(h.app.runtime.scenes->backTarget(), QStringLiteral("home"));
            EXPECT_TRUE(h.app.shell->swipeOn());
        }
    }

    // On the open grid the same flick closes the grid and leaves the lists.
    WL_Harness h;
    h.open();
    h.answerBoth();
    h.screen()->countryButton();
    h.step(700);
    ASSERT_TRUE(h.screen()->gridOpen());
    // Ends at (260, 402), the same end point as the closing flicks above.
    h.shell.drag(160, 400, 100, 2);
    h.step(700);
    ASSERT_TRUE(h.screen());
    EXPECT_FALSE(h.screen()->gridOpen());
    EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())), WL);
    // The flick must not leave the lists shifted sideways or locked once the grid is gone.
    EXPECT_EQ(h.screen()->lists()->x(), 0);
    EXPECT_FALSE(h.screen()->scroller()->isLocked());
}
