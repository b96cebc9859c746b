// The shell's hardware keys: the back key closes an open overlay or goes back by the back
// marker.
#include "shell.h"

#include "mod/androidmenu.h"
#include "mod/app.h"
#include "platform/runtime.h"

namespace mod {

// Only the back key is taken; for other keys the listener returns false to say they were not
// handled.
void Shell::attachKeys()
{
    m_keyListener = m_app.runtime.events.addKeyListener([this](const QString& key) {
        if (key == QLatin1String("back"))
            return backKey();
        return false;
    });
}

// Reports the key as handled in each case, even when the press is ignored for coming too soon.
bool Shell::backKey()
{
    App& app = m_app;
    platform::SceneManager& scenes = *app.runtime.scenes;
    const double now = app.runtime.clock.now();
    const auto exitDialog = [&app] {
        app.runtime.native->showAlert(QStringLiteral("Exit App"), QStringLiteral("Are you sure?"),
                                      {QStringLiteral("No"), QStringLiteral("Yes")}, [&app](int button) {
                                          // Buttons are counted from 1 in the order given, so 2 is
                                          // "Yes".
                                          if (button == 2)
                                              app.runtime.native->exitApp();
                                      });
    };
    const auto closeOverlay = [this, &scenes] {
        scenes.hideOverlay({platform::Effect::SlideRight, 500});
        returnTo.reset();
        page(QStringLiteral("home"));
    };
    // A press counts only more than 400 ms after the last one that counted: after one at 1000, a
    // press at 1300 is ignored and one at 1401 works. Ignored presses do not restart the wait, and
    // 0 means none has counted yet.
    if (backTimer == 0 || now - backTimer > 400) {
        backTimer = now;
        const QString overlay = scenes.overlayName();
        // An empty marker means there is nowhere to go back to, so the app offers to exit.
        if (!returnTo) {
            exitDialog();
        } else if (*returnTo != QLatin1String("home")) {
            if (currentPage == QLatin1String("countrycodeWL")) {
                hooks.goBackWL();
            } else if (!overlay.isEmpty()) {
                scenes.hideOverlay();
            } else {
                // Leaving the history page sideways would leave the frame hidden.
                if (currentPage == QLatin1String("seo3") && inLandscape())
                    orient(QStringLiteral("portrait"));
                previouspage();
            }
        } else if (currentPage == QLatin1String("winnerloser") || currentPage == QLatin1String("register")
                   || currentPage == QLatin1String("login")) {
            closeOverlay();
        } else if (currentPage == QLatin1String("countrycode")) {
            hooks.hideCountryCode();
        } else if (currentPage == QLatin1String("bookmarks")) {
            hooks.goBackBookmarks();
        } else if (overlay == QLatin1String("privacypolicy")) {
            // Until the policy is confirmed, back must not lead past it to the home page; the only
            // way out is to leave the app.
            if (!app.settings.confirmedPrivacyPolicy)
                exitDialog();
            else
                closeOverlay();
        } else {
            btnHome();
        }
    }
    // Outside the time check, so even an ignored press closes the favicon menu.
    if (view.favmenu)
        view.favmenu->hide();
    return true;
}

} // namespace mod
