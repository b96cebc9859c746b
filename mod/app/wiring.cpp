/*
 * Connects modules that do not call each other directly by filling their hook functions with small
 * lambdas. Events from the data module reach the shell and the icons, and taps in the kit reach
 * the flow functions, the scene manager or the shell. The lambdas hold references to the App and
 * its parts, so the shell, icons, kit, text fields and menu must all exist before wiring, and no
 * hook may run after its target is destroyed.
 */
#include "mod/app/wiring.h"

#include "mod/shell/slidemenu.h"
#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/shell/siteicons.h"
#include "mod/flow/prompts.h"
#include "mod/kit/kit.h"
#include "mod/flow/homescreen.h"
#include "mod/shell/tabbar.h"
#include "mod/flow/navigation.h"
#include "mod/shell/shell.h"
#include "mod/kit/textfield.h"
#include "platform/scene/runtime.h"

namespace mod {

namespace {

void wireData(App& app)
{
    DataHooks& h = app.data->hooks;
    Shell& shell = *app.shell;
    Favicons& icons = *app.favicons;
    // The references are to the objects themselves, not to App's owning pointers, so replacing the
    // shell or the icons would require wiring again.
    h.analysisReset = [&shell, &icons] {
        shell.unfixAllPages();
        icons.clearFavIcon();
        shell.removeAnalysisScreens();
    };
    h.savedModeLeft = [&shell] { shell.hideSavedLine(); };
    h.statusArrived = [&app](const QString& version, bool forced) { flow::checkForUpdate(app, version, forced); };
    // print stays unfilled: the raw answers go to standard output.
}

void wireKit(App& app)
{
    GuiHooks& h = app.gui->hooks;
    Shell& shell = *app.shell;
    // The change goes straight to the scene manager, so the shell is told the new page separately.
    h.bookmarksLinkTapped = [&app, &shell] {
        app.runtime.scenes->gotoScene(QStringLiteral("bookmarks"), app.layout.transitionSlideRight);
        shell.setCurrentPage(Page::Bookmarks);
    };
    h.storeLinkTapped = [&app] { flow::openStorePage(app); };
    h.rateLinkTapped = [&app] { flow::rateApp(app); };
    // The home screen may not exist, in which case the domain is not passed on but the Home page
    // still opens. Comparison mode is switched off before that page is shown.
    h.domainLinkTapped = [&app, &shell](const QString& domain) {
        if (HomeScreen* home = flow::homeScreen(app))
            home->setDomain(domain);
        app.settings.comparisonMode = false;
        shell.btnHome(false);
    };
    h.winnerLoserLinkTapped = [&app] { flow::showWinnerLoser(app); };
    h.privacyPolicyLinkTapped = [&app] { flow::showPrivacyPolicy(app, false); };
    h.registerLinkTapped = [&app] { flow::showSignUp(app); };
    // Unlike the register link, this one runs the default view check before it opens the sign-up.
    h.signUpLinkTapped = [&app] {
        flow::checkForDefaultView(app, true);
        flow::showSignUp(app);
    };
    h.loginLinkTapped = [&app] { flow::showLogin(app); };
    h.facebookLinkTapped = [&app] { flow::openFacebookPage(app); };
    // Where sharing is not possible, the tap does the same as the Facebook link.
    h.shareUnavailable = [&app] { flow::openFacebookPage(app); };
    h.leftForOutside = [&app] {
        if (HomeScreen* home = flow::homeScreen(app))
            home->resumeCarousel();
    };
    h.listTouched = [&shell](const platform::TouchEvent& e) { shell.scrollView(e); };

    // A field that gets the keyboard closes the Android menu, which would cover it.
    app.textfields->editingBegan = [&shell] {
        // The menu pointer may be null, and then there is nothing to close.
        if (AndroidMenu* menu = shell.androidMenu(); menu && menu->isOpen())
            menu->hide();
    };
}

} // namespace

void wireHooks(App& app)
{
    wireData(app);
    wireKit(app);

    Shell& shell = *app.shell;
    // The tab bar's line moves into the view of the current analysis screen.
    app.menu->setCurrentScreenLookup([&app, &shell]() -> platform::Group* {
        // Looked up anew on each call, so the answer follows the current page and the comparison
        // flag at that moment. It is null when no such scene exists.
        platform::Scene* s
            = app.runtime.scenes->scene(analysisScene(pageName(shell.currentPage()), app.settings.comparison));
        return s ? s->view() : nullptr;
    });
}

} // namespace mod
