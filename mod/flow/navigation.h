#pragma once
// The ways to the screens: the analysis page of the current mode, the
// bookmarks screen, the overlays (sign-up, login, winners and losers, the privacy policy)
// and back to home from wherever the user is.
#include "mod/data/pages.h"

#include <QString>

namespace mod {

class App;

namespace flow {

// Shows the analysis page of the current mode; direction "left" (forward) or "right".
void goToPage(App& app, const QString& page, const QString& direction = QString());
void showBookmarks(App& app);
void showSignUp(App& app);
void showLogin(App& app);
void showWinnerLoser(App& app);
// From one overlay to another (login <-> registration): no transition, the tab bar under it.
void showOverlayAtOnce(App& app, Page page);
void showPrivacyPolicy(App& app, bool immediate = false);
void checkForDefaultView(App& app, bool hide = false); // home unless home is shown

} // namespace flow
} // namespace mod
