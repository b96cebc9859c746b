#include "mod/flow/navigation.h"

#include "mod/app/app.h"
#include "mod/shell/tabbar.h"
#include "mod/shell/shell.h"
#include "platform/scene/runtime.h"

namespace mod::flow {

namespace {

void showOverlay(App& app, const QString& name, platform::Transition t, bool modal)
{
    app.shell->page(name);
    app.runtime.scenes->showOverlay(name, t, modal);
    // The bar goes into the home screen's view, under the overlay, while it is open; the
    // overlay puts it back on top of the stage when it closes.
    if (platform::Scene* home = app.runtime.scenes->scene(QStringLiteral("home"));
        home && home->view() && app.menu->menugroup())
        home->view()->insert(app.menu->menugroup());
}

void openOverlay(App& app, const QString& name)
{
    if (app.shell->currentPage == name)
        return;
    showOverlay(app, name, {platform::Effect::FromRight, 500}, true);
}

} // namespace

void goToPage(App& app, const QString& page, const QString& direction)
{
    platform::Transition t;
    if (direction == QLatin1String("left"))
        t = app.layout.transitionSlideLeft;
    else if (direction == QLatin1String("right"))
        t = app.layout.transitionSlideRight;
    app.runtime.scenes->gotoScene(analysisScene(page, app.settings.comparison), t);
}

void showBookmarks(App& app)
{
    app.shell->page(QStringLiteral("bookmarks"));
    app.menu->deselectAll();
    app.runtime.scenes->gotoScene(QStringLiteral("bookmarks"), app.layout.transitionSlideRight);
}

void showSignUp(App& app) { openOverlay(app, QStringLiteral("register")); }
void showLogin(App& app) { openOverlay(app, QStringLiteral("login")); }
void showWinnerLoser(App& app) { openOverlay(app, QStringLiteral("winnerloser")); }
void showOverlayAtOnce(App& app, const QString& name) { showOverlay(app, name, {}, true); }

void showPrivacyPolicy(App& app, bool immediate)
{
    const QString name = QStringLiteral("privacypolicy");
    if (app.shell->currentPage == name)
        return;
    if (immediate)
        showOverlay(app, name, {}, false);
    else
        showOverlay(app, name, {platform::Effect::FromRight, 500}, true);
}

void checkForDefaultView(App& app, bool hide)
{
    if (app.runtime.scenes->currentSceneName() != QLatin1String("home"))
        app.shell->btnHome(hide);
}

} // namespace mod::flow
