#include "mod/app/wiring.h"

#include "mod/shell/slidemenu.h"
#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/shell/siteicons.h"
#include "mod/flow/prompts.h"
#include "mod/kit/kit.h"
#include "mod/flow/homescreen.h"
#include "mod/flow/listscreens.h"
#include "mod/shell/tabbar.h"
#include "mod/flow/navigation.h"
#include "mod/shell/shell.h"
#include "mod/kit/textfield.h"
#include "platform/scene/runtime.h"

namespace mod {

namespace {

// Home is a screen (views/ sits above mod): reached as a scene, nobody while it does not
// exist.
HomeScreen* home(App& app)
{
    return dynamic_cast<HomeScreen*>(app.runtime.scenes->scene(QStringLiteral("home")));
}

void wireData(App& app)
{
    DataHooks& h = app.data->hooks;
    Shell& shell = *app.shell;
    h.resetpages = [&shell] { shell.resetpages(); };
    h.clearFavIcon = [&app] { app.favicons->clearFavIcon(); };
    h.removeScreen = [&app](const QString& folder, const QString& page) {
        platform::SceneManager& scenes = *app.runtime.scenes;
        const QString name = analysisScene(page, folder == QLatin1String("comparison"));
        if (scenes.scene(name) && scenes.currentSceneName() != name)
            scenes.removeScene(name);
    };
    // A removed display object is deleted at once: nothing is left for a collector.
    h.collectGarbage = [] {};
    h.leaveSaved = [&shell] { shell.hideSavedLine(); };
    h.checkForUpdate = [&app](const QString& version, bool forced) {
        flow::checkForUpdate(app, version, forced);
    };
    // print stays unfilled: the raw answers go to standard output.
}

void wireKit(App& app)
{
    GuiHooks& h = app.gui->hooks;
    Shell& shell = *app.shell;
    h.openStorePage = [&app] { flow::openStorePage(app); };
    h.rateApp = [&app] { flow::rateApp(app); };
    h.showWinnerLoser = [&app] { flow::showWinnerLoser(app); };
    h.showPrivacyPolicy = [&app](bool immediate) { flow::showPrivacyPolicy(app, immediate); };
    h.showSignUp = [&app] { flow::showSignUp(app); };
    h.showLogin = [&app] { flow::showLogin(app); };
    h.checkForDefaultView = [&app](bool hide) { flow::checkForDefaultView(app, hide); };
    h.openFacebookPage = [&app] { flow::openFacebookPage(app); };
    h.btnHome = [&shell](bool hide) { shell.btnHome(hide); };
    h.page = [&shell](const QString& name) { shell.page(name); };
    h.setHomeDomain = [&app](const QString& domain) {
        if (HomeScreen* s = home(app))
            s->setDomain(domain);
    };
    h.resumeCarousel = [&app] {
        if (HomeScreen* s = home(app))
            s->resumeCarousel();
    };
    h.scrollView = [&app](const platform::TouchEvent& e) { app.shell->scrollView(e); };
}

void wireShell(App& app)
{
    ShellHooks& h = app.shell->hooks;
    h.hideCountryCode = [&app] {
        if (HomeScreen* s = home(app))
            s->hideCountryCode();
    };
    h.addUpdate = [&app] {
        if (HomeScreen* s = home(app))
            s->addUpdate();
    };
    // The help layer slides down over the current page and back up; until its screen is
    // registered the button stays inert.
    h.openHelp = [&app] {
        platform::SceneManager& scenes = *app.runtime.scenes;
        if (scenes.isRegistered(QStringLiteral("help")))
            scenes.showOverlay(QStringLiteral("help"), {platform::Effect::SlideDown, 360}, true);
    };
    h.closeHelp = [&app] {
        platform::SceneManager& scenes = *app.runtime.scenes;
        if (scenes.overlayName() == QLatin1String("help"))
            scenes.hideOverlay({platform::Effect::SlideUp, 260});
    };
    Favicons& icons = *app.favicons;
    h.btnFavicon = [&icons](int index) { icons.btnFavicon(index); };
    h.loadfavicon = [&icons](const QString& domain, int slot) { icons.loadfavicon(domain, slot); };
    h.removeFavIcon = [&icons] { icons.removeFavIcon(); };
    h.clearFavIcon = [&icons] { icons.clearFavIcon(); };
    h.goBackWL = [&app] {
        if (auto* s = dynamic_cast<WinnerLoserScreen*>(app.runtime.scenes->scene(QStringLiteral("winnerloser"))))
            s->goBackWL();
    };
    h.goBackBookmarks = [&app] {
        if (auto* s = dynamic_cast<BookmarksScreen*>(app.runtime.scenes->scene(QStringLiteral("bookmarks"))))
            s->goBackBookmarks();
    };
}

} // namespace

void wireHooks(App& app)
{
    wireData(app);
    wireKit(app);
    wireShell(app);

    Shell& shell = *app.shell;
    // The tab bar's line moves into the view of the current analysis screen.
    app.menu->setCurrentScreenLookup([&app, &shell]() -> platform::Group* {
        platform::Scene* s = app.runtime.scenes->scene(analysisScene(shell.currentPage, app.settings.comparison));
        return s ? s->view() : nullptr;
    });
    // A field that gets the keyboard closes the Android menu, which would cover it.
    app.textfields->closeAndroidMenu = [&shell] {
        if (shell.view.androidMenu && shell.view.androidMenu->isOpen())
            shell.view.androidMenu->hide();
    };
}

} // namespace mod
