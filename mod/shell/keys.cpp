// The shell's hardware keys and the app's system events: the back key goes back as the screen
// on top answers it, the menu key toggles the Android menu, and leaving the app is always
// asked first.
#include "mod/shell/shell.h"

#include "mod/shell/slidemenu.h"
#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/shell/siteicons.h"
#include "mod/flow/prompts.h"
#include "platform/scene/runtime.h"
#include "platform/input/textinput.h"

namespace mod {

namespace {

constexpr double BackGuardMs = 400;

} // namespace

void Shell::attachKeys()
{
    m_keyListener = m_app.runtime.events.addKeyListener([this](const QString& key) {
        if (key == QLatin1String("back"))
            return backKey();
        if (key == QLatin1String("menu"))
            return menuKey();
        return false; // the platform's own behaviour
    });
}

bool Shell::overlayShowing() const
{
    return !m_app.runtime.scenes->overlayName().isEmpty();
}

bool Shell::backKey()
{
    const double now = m_app.runtime.clock.now();
    if (!m_backTimer || now - *m_backTimer > BackGuardMs) {
        // Home with nothing open over it answers nothing: leaving the app is asked first.
        if (!m_app.runtime.scenes->goBack())
            exitDialog();
        m_backTimer = now;
    }
    // The menu keeps the icon it was open for (a touch on a closed menu opens it anyway).
    if (m_view.favmenu && m_view.favmenu->isOpen())
        m_view.favmenu->hide();
    return true;
}

bool Shell::menuKey()
{
    if (m_orientation == QLatin1String("portrait") && !overlayShowing()) {
        platform::TextField::dismissKeyboard();
        if (m_view.favmenu)
            m_view.favmenu->hide(true);
        if (m_view.androidMenu)
            m_view.androidMenu->toggle();
    }
    return true;
}

void Shell::exitDialog()
{
    App& app = m_app;
    app.runtime.native->showAlert(QStringLiteral("Exit App"), QStringLiteral("Are you sure?"),
                                  {QStringLiteral("No"), QStringLiteral("Yes")}, [&app](int button) {
                                      if (button == 2)
                                          app.runtime.native->exitApp();
                                  });
}

void Shell::onSystemEvent(platform::SystemEvents::AppEvent e)
{
    using E = platform::SystemEvents::AppEvent;
    App& app = m_app;
    if (e == E::Exit) {
        if (app.favicons)
            app.favicons->deleteCachedFiles();
    } else if (e == E::Resume) {
        // A forced update stays asked for; otherwise a status that never arrived is asked again.
        if (app.settings.appVersionDismissedForced) {
            flow::checkForUpdate(app);
        } else if (!app.data->isLoaded(QStringLiteral("update"))) {
            app.data->reset(QStringLiteral("update"));
            app.data->load(QStringLiteral("update"));
        }
        // Android drops the rendered icons while the app is away.
        if (app.device.android) {
            if (app.favicons)
                app.favicons->reloadCachedFavicons();
            if (m_view.favmenu)
                m_view.favmenu->hide(true);
        }
    }
}

} // namespace mod
