/*
 * Brings a fresh app to each named screen with canned server answers, so that a test only has to
 * pick a state and look. The answer builders feed the drivers, and the drivers build on one
 * another: analyse ends on the first analysis page, history and listPage turn pages from there,
 * and pressHelp taps the button of the page they left. states() ties a name and the privacy
 * setting to one such drive. Requests have to be under way before they are answered, and slides
 * over before the next action, so the steps between the calls are part of each recipe.
 */
#pragma once
// The states of the screens as users see them, each driven on the stepped clock from a fresh
// app: the golden display trees compare them with their files on two skins, the layout check
// looks at them on every skin. The figures are the long and odd ones real answers bring.
#include "mod/flow/analysisstart.h"
#include "mod/flow/navigation.h"
#include "mod/flow/prompts.h"
#include "mod/format/persistence.h"
#include "platform/input/scrollview.h"
#include "screens/test_accounts_harness.h"
#include "screens/test_listpages_harness.h"
#include "screens/test_seo3_harness.h"
#include "platform/input/textinput.h"
#include "views/home/home.h"
#include "views/overlays/privacypolicy.h"

#include <QJsonArray>
#include <QJsonObject>
#include <functional>

namespace golden {

// The second domain differs in every figure, so a swapped column shows.
inline Answers otherAnswers()
{
    return {
        {"OrganicVisibility", R"({"response": {"visibility": 31000, "trend": {"trend": -1, "per": -4.5}}})"},
        {"OrganicVisibilityWorld", R"({"response": {"sum": 48}})"},
        {"OrganicSumKeywords", R"({"response": 12345678})"},
        {"OrganicSumTop10Keywords", R"({"response": 7})"},
        {"OrganicRank", R"({"response": [{"id": 4711, "domain": "other.org"}]})"},
        {"PaidVisibility", R"({"response": {"visibility": 250, "trend": {"trend": 1, "per": 80}}})"},
        {"PaidSumKeywords", R"({"response": 0})"},
        {"PaidSumTop1Keywords", R"({"response": 3})"},
        {"PaidRank", R"({"response": [{"id": 900, "domain": "other.org"}]})"},
        {"PaidPerformance", R"({"response": {"cpc": 0.4}})"},
        {"OrganicGetListCompetitors",
         R"({"response": [{"domain": "b.com", "common_keywords": 3, "diff_keywords": 1}]})"},
    };
}

// The list calls: keywords of twenty characters with seven-digit volumes, a competitor and
// backlink hosts of the longest kind, anchors and pages.
inline Answers listAnswers(bool second)
{
    // Row 0 of each list holds the extreme texts and figures, rows 1 to 4 plain ones derived from
    // i, so that one list shows both.
    QJsonArray rankings, competitors, backlinks, anchors, pages;
    for (int i = 0; i < 5; ++i) {
        // The first keyword has 21 characters, one more than the rankings table shows: it is read
        // there as "running shoes for me..". The plain rows get positions 2 to 5 and volumes
        // falling from 449000 to 446000.
        rankings.append(QJsonObject{
            {"keyword", i == 0 ? QStringLiteral("running shoes for men") : QStringLiteral("keyword %1").arg(i)},
            {"position", i == 0 ? 100 : i + 1},
            {"cpc", i == 0 ? 0.74 : 12.5 - i},
            {"search_volume_monthly", i == 0 ? 3796610 : 450000 - i * 1000}});
        // The two counts run against each other, common keywords from 1234567 down to 1234563 and
        // differing ones from 7654321 up to 7654325, so each row and each column has its own
        // figure.
        competitors.append(QJsonObject{
            {"domain", i == 0 ? QStringLiteral("downloadshoes3-outlet.com") : QStringLiteral("rival%1.com").arg(i)},
            {"common_keywords", 1234567 - i},
            {"diff_keywords", 7654321 + i}});
        backlinks.append(
            QJsonObject{{"backlinkpage", QStringLiteral("http://www.downloadshoes%1-outlet-store.com/p/").arg(i)},
                        {"linktarget", QStringLiteral("http://example.com/")},
                        {"extL", 1234 + i},
                        {"sumL", 56789},
                        {"sr", i == 0 ? 9.87 : i}});
        // The percentages are 33.333 and then 9, 8, 7 and 6, so one value with more decimals
        // stands above whole ones.
        anchors.append(QJsonObject{{"anchortext",
                                    i == 0 ? QStringLiteral("the best running shoes for every kind of road")
                                           : QStringLiteral("anchor %1").arg(i)},
                                   {"frequency", 1234567 - i},
                                   {"percentage", i == 0 ? 33.333 : 10 - i}});
        pages.append(QJsonObject{
            {"linkedpage", i == 0 ? QStringLiteral("/") : QStringLiteral("/category/shoes/running/page-%1/").arg(i)},
            {"percentage", 50.0 - i}});
    }
    // The argument second changes only these base figures; the lists and link figures set below
    // are the same for both domains. The assignments replace what the base already holds, such as
    // the one-row competitor list of otherAnswers().
    Answers a = second ? otherAnswers() : typicalAnswers();
    a["OrganicGetListRankingsDomain"] = responseOf(rankings);
    a["OrganicGetListCompetitors"] = responseOf(competitors);
    a["LinksGetListBacklinks"] = responseOf(backlinks);
    a["LinksAnchorText"] = responseOf(anchors);
    a["LinksLinkedPages"] = responseOf(pages);
    a["LinksRank"] = R"({"response": {"rank": 12}})";
    a["LinksSumBacklinks"] = R"({"response": [{"backlinks": 123456789}]})";
    a["LinksReferringDomains"] = R"({"response": [{"domainpopularity": 4321000}]})";
    a["LinksTPS"] = R"({"response": [{"sr": 7}]})";
    a["LinksClassC"] = R"({"response": [{"class_c": 1234567}]})";
    return a;
}

// Winners and losers with differences the service sends with all their decimals.
inline QByteArray winnersLosers(bool winners)
{
    // The differences are 400, 166.66666666667, 100 and 0 for winners and -400, -133.33333333333,
    // -100 and 0 for losers, so both lists end on a row without change.
    QJsonArray rows;
    const double first = winners ? 400 : -400;
    const double differences[] = {first, winners ? 166.66666666667 : -133.33333333333, first / 4, 0};
    // The bound has to match the length of differences. The accessibility test also counts on four
    // rows, with host3.com as the last one lying below the screen.
    for (int i = 0; i < 4; ++i)
        rows.append(QJsonObject{
            {"position", i + 1},
            {"host", i == 0 ? QStringLiteral("downloadshoes3-outlet.com") : QStringLiteral("host%1.com").arg(i)},
            {"difference", differences[i]},
            {"seo_visibility_actual", i == 0 ? 15416.8282 : 1234.5 * (i + 1)}});
    return responseOf(rows);
}

inline views::PrivacyPolicy* policy(const HomeHarness& h)
{
    // Null when no policy is showing, as after its acceptance. The states that use the result
    // directly therefore set policyAccepted to false.
    return dynamic_cast<views::PrivacyPolicy*>(h.sceneNamed(QStringLiteral("privacypolicy")));
}

// From home through the loading screen to the first analysis page, settled.
inline void analyse(AccountsHarness& h, bool comparison)
{
    h.step(3000); // the title animation has ended
    if (comparison)
        mod::flow::startAnalysis(h.app, QStringLiteral("example.com"), QStringLiteral("other.org"));
    else
        mod::flow::startAnalysis(h.app, QStringLiteral("example.com"));
    // Lets the analysis send its calls first, as the answers go to requests that are already open.
    h.step(300);
    answerCalls(h.app, h.shell, typicalAnswers(), otherAnswers());
    // A failed ASSERT returns from this function only, so a driver that called it carries on and
    // may report failures that follow from this one. It also needs a function returning void,
    // which is why the drivers return nothing.
    ASSERT_TRUE(h.stepUntil([&] { return h.ui().currentPage() == mod::Page::Seo1; }, 3000));
    h.step(2000); // the slide in
}

inline void nextPage(AccountsHarness& h)
{
    // The wait covers the slide to the new page, so that two calls in a row turn two pages and a
    // tap afterwards meets a page at rest.
    h.ui().nextPage();
    h.step(2000);
}

inline void history(AccountsHarness& h, bool comparison)
{
    // Two turns lead from seo1 over seo2 to seo3, where the history calls are answered. The second
    // domain's values grow by 3 a point, for example 60 + 3 * 5 = 75, so its curve can be told
    // from the first one's.
    analyse(h, comparison);
    nextPage(h);
    nextPage(h);
    answerCalls(h.app, h.shell, historyAnswers(), historyAnswers(8, [](int i) { return 60.0 + 3 * i; }));
    h.step(1000);
}

// An analysis page with its own calls, answered: steps from seo1.
inline void listPage(AccountsHarness& h, bool comparison, int steps)
{
    // The number of steps picks the page: 3 ends on seo4, 4 on links1, 5 on links2 and 6 on
    // links3. Each page passed on the way gets its answers before the next turn.
    analyse(h, comparison);
    for (int i = 0; i < steps; ++i) {
        nextPage(h);
        // The history passed on the way is answered too: its open requests would hold the
        // connections the next page's calls wait for.
        answerCalls(h.app, h.shell, historyAnswers(), historyAnswers());
        answerCalls(h.app, h.shell, listAnswers(false), listAnswers(true));
        h.step(1000);
    }
}

inline void pressHelp(AccountsHarness& h)
{
    // The position is taken from the button itself, so the tap holds for any skin. An analysis
    // page has to be showing and settled, or the centre is not where the finger lands.
    const QPointF p = h.ui().view().help->contentBounds().center();
    h.shell.tap(p.x(), p.y());
    h.step(1000);
}

inline void winnerLoser(AccountsHarness& h)
{
    h.step(3000);
    mod::flow::showWinnerLoser(h.app);
    // Both list requests have to be out before they are answered. Each is answered by its own file
    // name, so winners and losers cannot be swapped.
    h.step(600);
    h.answer(QStringLiteral("ResearchOrganicGetListSeoVisibilityTop100Winners.json"), winnersLosers(true));
    h.answer(QStringLiteral("ResearchOrganicGetListSeoVisibilityTop100Losers.json"), winnersLosers(false));
    h.step(1000);
}

// One screen to visit. The harness is built with policyAccepted in its settings first, then drive
// is run on it once; the two flags at the end have defaults, so an entry names them only when it
// differs.
struct State {
    const char* name;
    // Has to be in the settings when the app starts, since it decides whether the policy covers
    // home.
    bool policyAccepted;
    std::function<void(AccountsHarness&)> drive;
    bool golden = true; // compared with a file; otherwise only looked at
    bool turns = false; // the screen follows the phone into landscape
};

inline const std::vector<State>& states()
{
    // Built on the first call and shared afterwards. The lambdas capture nothing and work only on
    // the harness they are given, so the same entry can be driven again on another device.
    static const std::vector<State> all{
        // The first start: the policy covers home at once, the title waits for the acceptance.
        {"home_firststart", false, [](AccountsHarness& h) { h.step(3000); }},
        {"home", true, [](AccountsHarness& h) { h.step(3000); }},
        {"loading", true,
         [](AccountsHarness& h) {
             // The calls are left unanswered on purpose: an answer would carry the app on to seo1.
             h.step(3000);
             mod::flow::startAnalysis(h.app, QStringLiteral("example.com"));
             h.step(1000);
         }},
        {"loading_offline", true,
         [](AccountsHarness& h) {
             h.step(3000);
             mod::flow::startAnalysis(h.app, QStringLiteral("example.com"));
             // The calls must be open before failAll can fail them.
             h.step(300);
             h.failAll();
             h.step(1000);
         }},
        {"seo1", true, [](AccountsHarness& h) { analyse(h, false); }},
        {"seo2", true,
         [](AccountsHarness& h) {
             analyse(h, false);
             nextPage(h);
         }},
        {"seo1_comparison", true, [](AccountsHarness& h) { analyse(h, true); }},
        {"seo2_comparison", true,
         [](AccountsHarness& h) {
             analyse(h, true);
             nextPage(h);
         }},
        // SEO 3/4 once the histories have arrived: the second domain's is the shorter.
        {"seo3", true, [](AccountsHarness& h) { history(h, false); }, true, true},
        {"seo3_comparison", true, [](AccountsHarness& h) { history(h, true); }, true, true},
        {"seo3_landscape", true,
         [](AccountsHarness& h) {
             history(h, false);
             // Turned only after the histories have arrived in portrait, so the state covers the
             // change of a filled graph and not a start in landscape.
             h.shell.rt.events.sendOrientation(QStringLiteral("landscapeLeft"));
             h.step(500);
         }},
        {"privacypolicy_de", false,
         [](AccountsHarness& h) {
             h.step(1000);
             // Works without a null check because this entry starts with the policy unaccepted,
             // which puts the scene up.
             policy(h)->switchLanguage(views::PolicyLanguage::German);
             h.step(1000);
         }},
        // Scrolled to the end: the accept button under the text.
        {"privacypolicy_end", false,
         [](AccountsHarness& h) {
             h.step(1000);
             platform::ScrollView* sv = policy(h)->scroller();
             // The end of the text is the smallest scroll position, not the largest.
             sv->scrollTo(sv->minScrollY());
             h.step(1000);
         }},
        {"seo3_landscape_comparison", true,
         [](AccountsHarness& h) {
             history(h, true);
             // Turned the other way from seo3_landscape, so the two entries cover both landscape
             // orientations.
             h.shell.rt.events.sendOrientation(QStringLiteral("landscapeRight"));
             h.step(500);
         }},
        {"seo4", true, [](AccountsHarness& h) { listPage(h, false, 3); }},
        {"seo4_comparison", true, [](AccountsHarness& h) { listPage(h, true, 3); }},
        {"links1", true, [](AccountsHarness& h) { listPage(h, false, 4); }, false},
        {"links1_comparison", true, [](AccountsHarness& h) { listPage(h, true, 4); }, false},
        {"links2", true, [](AccountsHarness& h) { listPage(h, false, 5); }},
        {"links2_comparison", true, [](AccountsHarness& h) { listPage(h, true, 5); }},
        {"links3", true, [](AccountsHarness& h) { listPage(h, false, 6); }},
        {"links3_comparison", true, [](AccountsHarness& h) { listPage(h, true, 6); }},
        {"winnerloser", true, [](AccountsHarness& h) { winnerLoser(h); }},
        {"bookmarks", true,
         [](AccountsHarness& h) {
             // Saved before the clock first moves, so the list is there when the bookmarks open.
             // The middle name is the long one, between two of ordinary length.
             h.app.persistence->saveFavourites(QStringList{QStringLiteral("example.com"),
                                                           QStringLiteral("a-very-long-bookmarked-domain-name.co.uk"),
                                                           QStringLiteral("other.org")});
             h.step(3000);
             mod::flow::showBookmarks(h.app);
             h.step(1000);
         }},
        {"login", true,
         [](AccountsHarness& h) {
             h.step(3000);
             mod::flow::showLogin(h.app);
             h.step(1000);
         }},
        {"register", true,
         [](AccountsHarness& h) {
             h.step(3000);
             mod::flow::showSignUp(h.app);
             h.step(1000);
         }},
        {"home_comparison", true,
         [](AccountsHarness& h) {
             h.step(3000);
             auto* home = dynamic_cast<views::Home*>(h.sceneNamed(QStringLiteral("home")));
             // The comparison fields belong to the other mode, so the switch comes before they are
             // looked up. They are numbered from 1.
             home->toggleMode();
             for (int k = 1; k <= 2; ++k)
                 platform::TextField::find(QStringLiteral("comparison"), k)
                     ->setText(k == 1 ? QStringLiteral("example-with-a-long-name.com")
                                      : QStringLiteral("en.wikipedia.org"));
             h.step(500);
         },
         false},
        {"help_seo1", true,
         [](AccountsHarness& h) {
             analyse(h, false);
             pressHelp(h);
         }},
        {"help_seo3", true,
         [](AccountsHarness& h) {
             history(h, false);
             pressHelp(h);
         },
         false},
        {"help_links1", true,
         [](AccountsHarness& h) {
             listPage(h, false, 4);
             pressHelp(h);
         }},
    };
    return all;
}

} // namespace golden
