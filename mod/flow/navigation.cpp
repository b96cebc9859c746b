/*
 * Moves the user between screens in two ways: gotoScene replaces the scene, while showOverlay lays
 * a page over it. Sign-up, login, winners and losers and the privacy policy share showOverlay,
 * which records the page in the shell, opens the overlay under that page's name and moves the tab
 * bar's group into the home view. The recorded page is also the guard against opening the same
 * overlay twice, so it has to be set on each way to a screen that the guard should know.
 */
#include "mod/flow/navigation.h"

#include "mod/app/app.h"
#include "mod/shell/tabbar.h"
#include "mod/shell/shell.h"
#include "platform/scene/runtime.h"

namespace mod::flow {

namespace {

void showOverlay(App& app, Page page, platform::Transition t, bool modal)
{
    const QString name = pageName(page);
    app.shell->setCurrentPage(page);
    app.runtime.scenes->showOverlay(name, t, modal);
    // The bar goes into the home screen's view, under the overlay, while it is open; the
    // overlay puts it back on top of the stage when it closes.
    if (platform::Scene* home = app.runtime.scenes->scene(QStringLiteral("home"));
        home && home->view() && app.menu->menuGroup())
        home->view()->insert(app.menu->menuGroup());
}

void openOverlay(App& app, Page page)
{
    if (app.shell->currentPage() == page)
        return;
    showOverlay(app, page, {platform::Effect::FromRight, 500}, true);
}

} // namespace

void goToPage(App& app, const QString& page, const QString& direction)
{
    // Any other direction, the default empty one included, keeps this default-built transition.
    platform::Transition t;
    if (direction == QLatin1String("left"))
        t = app.layout.transitionSlideLeft;
    else if (direction == QLatin1String("right"))
        t = app.layout.transitionSlideRight;
    app.runtime.scenes->gotoScene(analysisScene(page, app.settings.comparison), t);
}

void showBookmarks(App& app)
{
    app.shell->setCurrentPage(Page::Bookmarks);
    app.menu->deselectAll();
    app.runtime.scenes->gotoScene(QStringLiteral("bookmarks"), app.layout.transitionSlideRight);
}

void showSignUp(App& app)
{
    openOverlay(app, Page::Register);
}
void showLogin(App& app)
{
    openOverlay(app, Page::Login);
}
void showWinnerLoser(App& app)
{
    openOverlay(app, Page::WinnerLoser);
}
void showOverlayAtOnce(App& app, Page page)
{
    showOverlay(app, page, {}, true);
}

void showPrivacyPolicy(App& app, bool immediate)
{
    // The immediate form differs in two ways: it has no transition and it is not modal.
    if (app.shell->currentPage() == Page::PrivacyPolicy)
        return;
    if (immediate)
        showOverlay(app, Page::PrivacyPolicy, {}, false);
    else
        showOverlay(app, Page::PrivacyPolicy, {platform::Effect::FromRight, 500}, true);
}

void checkForDefaultView(App& app, bool hide)
{
    if (app.runtime.scenes->currentSceneName() != QLatin1String("home"))
        app.shell->btnHome(hide);
}

} // namespace mod::flow
