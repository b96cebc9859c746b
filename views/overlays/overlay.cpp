/*
 * Puts the tab menu's group back into the stage root first and brings the status bar forward last,
 * so the strip ends up above it; whichever is missing is skipped.
 */
#include "views/overlays/overlay.h"

#include "mod/app/app.h"
#include "mod/shell/tabbar.h"
#include "mod/shell/shell.h"
#include "platform/scene/runtime.h"
#include "platform/input/scrollview.h"
#include "views/overlays/privacypolicy.h"

namespace views {

void putMenuBack(mod::App& app)
{
    if (app.menu && app.menu->menuGroup())
        app.runtime.stage->root()->insert(app.menu->menuGroup());
    if (app.shell && app.shell->view().statusBar)
        app.runtime.stage->root()->toFront(app.shell->view().statusBar);
}

} // namespace views
