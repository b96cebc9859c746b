// The shell's two slide-in menus: the site icon menu under the header and, on Android and
// in the simulator, the menu that comes up from the bottom.
#include "mod/shell/shell.h"

#include "mod/shell/slidemenu.h"
#include "mod/app/app.h"
#include "mod/format/persistence.h"
#include "mod/flow/prompts.h"
#include "mod/flow/navigation.h"
#include "platform/scene/runtime.h"

namespace mod {

// Builds the site icon menu on every device; the bottom menu and the hardware keys follow on
// Android and in the simulator alone. Elsewhere androidMenu stays null, which is why its users
// test it first.
void Shell::buildMenus()
{
    App& app = m_app;
    const AndroidMenu::Env top{app.runtime.stage.get(), app.runtime.tweens.get(), app.layout.contentY, {}};
    m_view.favmenu = std::make_unique<AndroidMenu>(top, QStringLiteral("top"), false);
    // The entries get the index of the site icon the menu was opened from.
    auto domainOf = [this](const AndroidMenu::Params& p) {
        // The second domain is chosen when the first parameter reads as the number 2. No
        // parameters, or another value, give the first domain. The settings are read at the press,
        // so the entries follow a change of domain.
        const bool second = !p.empty() && p.front().readsAsNumber() && p.front().number() == 2;
        return second ? m_app.settings.url2 : m_app.settings.url;
    };
    m_view.favmenu->addTitle(QStringLiteral("url"), QString());
    m_view.favmenu->addButton(QStringLiteral("visiturl"), QStringLiteral("Open in browser"),
                              [this, domainOf](const AndroidMenu::Params& p) {
                                  m_app.runtime.native->openUrl(QStringLiteral("http://") + domainOf(p));
                              });
    m_view.favmenu->addButton(
        QStringLiteral("addbookmark"), QStringLiteral("Add to bookmarks"),
        [this, domainOf](const AndroidMenu::Params& p) { m_app.persistence->addBookmark(domainOf(p)); });

    if (!app.device.android && !app.device.simulator)
        return;
    const AndroidMenu::Env bottom{app.runtime.stage.get(), app.runtime.tweens.get(), app.layout.contentY,
                                  [this] { flow::checkForDefaultView(m_app, true); }};
    m_view.androidMenu = std::make_unique<AndroidMenu>(bottom, QStringLiteral("bottom"), true);
    AndroidMenu& m = *m_view.androidMenu;
    // Turns a plain function taking the App into an entry's callback; the menu's parameters are
    // dropped.
    auto run = [this](void (*fn)(App&)) { return [this, fn](const AndroidMenu::Params&) { fn(m_app); }; };
    m.addButton(QStringLiteral("bookmarks"), QStringLiteral("Bookmarks"), run(&flow::showBookmarks));
    m.addButton(QStringLiteral("winnerloser"), QStringLiteral("Winner & Loser"), run(&flow::showWinnerLoser));
    // Read while the menu is being built, so these two entries reflect the registration at that
    // moment.
    if (!app.settings.registered) {
        m.addButton(QStringLiteral("signup"), QStringLiteral("Sign up"), run(&flow::showSignUp));
        m.addButton(QStringLiteral("login"), QStringLiteral("Log in"), run(&flow::showLogin));
    }
    m.addButton(QStringLiteral("sharefacebook"), QStringLiteral("Facebook"), run(&flow::openFacebookPage));
    m.addButton(QStringLiteral("sharetwitter"), QStringLiteral("Twitter"),
                [this](const AndroidMenu::Params&) { m_app.runtime.native->openUrl(m_app.config.twitter); });
    QString site = app.config.website;
    site.remove(QStringLiteral("https://")).remove(QStringLiteral("http://"));
    if (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    m.addButton(QStringLiteral("torvane"), site,
                [this](const AndroidMenu::Params&) { m_app.runtime.native->openUrl(m_app.config.website); });
    m.addButton(QStringLiteral("privacypolicy"), QStringLiteral("Privacy Policy"),
                [this](const AndroidMenu::Params&) { flow::showPrivacyPolicy(m_app, false); });
    // Toggled once so that its parts exist; the btnHome after start-up closes it.
    m.toggle();
    // Attached last, when both menus exist: the menu key hides the one and toggles the other.
    attachKeys();
}

} // namespace mod
