/*
 * Gives empty scenes the shell bookkeeping they need: where going back leads, whether the header
 * is asked for and, when the overlay goes, the bars' return to the stage. The plain screen decides
 * by its page name alone.
 */
#include "placeholders.h"

#include "mod/app/app.h"
#include "mod/shell/shell.h"
#include "mod/shell/tabbar.h"
#include "platform/scene/runtime.h"

namespace views {

PlaceholderOverlay::PlaceholderOverlay(mod::App& app, const QString& page)
    : m_app(app)
    , m_page(page)
{
}

void PlaceholderOverlay::showDid(const platform::SceneParams&)
{
    m_app.shell->returnTo = QStringLiteral("home");
}

void PlaceholderOverlay::destroy()
{
    // The tab bar went under the overlay when it opened; it comes back on top of the stage.
    if (m_app.menu && m_app.menu->menugroup())
        m_app.runtime.stage->root()->insert(m_app.menu->menugroup());
    // Runs after the tab bar is inserted, so that the status bar ends up in front of it.
    if (m_app.shell->view.statusBar)
        m_app.runtime.stage->root()->toFront(m_app.shell->view.statusBar);
}

PlaceholderScreen::PlaceholderScreen(mod::App& app, const QString& page)
    : m_app(app)
    , m_page(page)
{
}

void PlaceholderScreen::showWill(const platform::SceneParams&)
{
    m_app.shell->showHeader(m_page == QLatin1String("loading"));
}

void PlaceholderScreen::showDid(const platform::SceneParams&)
{
    mod::Shell& shell = *m_app.shell;
    shell.purgeLastScene();
    // Home is the end of the way back, so its target is cleared.
    if (m_page == QLatin1String("home"))
        shell.returnTo.reset();
    else
        shell.returnTo = QStringLiteral("home");
}

} // namespace views
