// The shell's hardware keys and the app's system events: the back key goes back by the back
// marker through one table, the menu key toggles the Android menu, and leaving the app is
// always asked first.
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

bool pageIs(const Shell& s, const char* name) { return s.currentPage == QLatin1String(name); }

} // namespace

const std::vector<Shell::BackRow>& Shell::backRows()
{
    using M = BackRow::Marker;
    // Slides the account and list overlays away to the right and takes home as the page.
    static const auto closeToHome = [](Shell& s) {
        s.m_app.runtime.scenes->hideOverlay({platform::Effect::SlideRight, 500});
        s.returnTo.reset();
        s.page(QStringLiteral("home"));
    };
    static const std::vector<BackRow> rows = {
        {M::Absent, nullptr, [](Shell& s) { s.exitDialog(); }},
        {M::OtherThanHome, [](const Shell& s) { return pageIs(s, "countrycodeWL"); },
         [](Shell& s) { s.hooks.goBackWL(); }},
        {M::OtherThanHome, [](const Shell& s) { return s.overlayShowing(); },
         [](Shell& s) { s.m_app.runtime.scenes->hideOverlay(); }},
        {M::OtherThanHome, nullptr,
         [](Shell& s) {
             // Leaving the history page sideways would leave the frame hidden.
             if (s.currentPage == QLatin1String("seo3") && s.inLandscape())
                 s.orient(QStringLiteral("portrait"));
             s.previouspage();
         }},
        {M::Home,
         [](const Shell& s) { return pageIs(s, "winnerloser") || pageIs(s, "register") || pageIs(s, "login"); },
         [](Shell& s) { closeToHome(s); }},
        {M::Home, [](const Shell& s) { return pageIs(s, "countrycode"); },
         [](Shell& s) { s.hooks.hideCountryCode(); }},
        {M::Home, [](const Shell& s) { return pageIs(s, "bookmarks"); },
         [](Shell& s) { s.hooks.goBackBookmarks(); }},
        // The policy must be accepted once: until then back offers to leave instead.
        {M::Home,
         [](const Shell& s) { return s.m_app.runtime.scenes->overlayName() == QLatin1String("privacypolicy"); },
         [](Shell& s) {
             if (s.m_app.settings.confirmedPrivacyPolicy)
                 closeToHome(s);
             else
                 s.exitDialog();
         }},
        // The first analysis page and the loading screen.
        {M::Home, nullptr, [](Shell& s) { s.btnHome(); }},
    };
    return rows;
}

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

bool Shell::overlayShowing() const { return !m_app.runtime.scenes->overlayName().isEmpty(); }

bool Shell::backKey()
{
    const double now = m_app.runtime.clock.now();
    if (!backTimer || now - *backTimer > BackGuardMs) {
        using M = BackRow::Marker;
        const M marker = !returnTo ? M::Absent : *returnTo == QLatin1String("home") ? M::Home : M::OtherThanHome;
        for (const BackRow& row : backRows()) {
            if (row.marker == marker && (!row.when || row.when(*this))) {
                row.act(*this);
                break;
            }
        }
        backTimer = now;
    }
    // The menu keeps the icon it was open for (a touch on a closed menu opens it anyway).
    if (view.favmenu && view.favmenu->isOpen())
        view.favmenu->hide();
    return true;
}

bool Shell::menuKey()
{
    if (orientationMode == QLatin1String("portrait") && !overlayShowing()) {
        platform::TextField::dismissKeyboard();
        if (view.favmenu)
            view.favmenu->hide(true);
        if (view.androidMenu)
            view.androidMenu->toggle();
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
        } else if (!app.data->isloaded(QStringLiteral("update"))) {
            app.data->reset(QStringLiteral("update"));
            app.data->load(QStringLiteral("update"));
        }
        // Android drops the rendered icons while the app is away.
        if (app.device.android) {
            if (app.favicons)
                app.favicons->reloadCachedFavicons();
            if (view.favmenu)
                view.favmenu->hide(true);
        }
    }
}

} // namespace mod
