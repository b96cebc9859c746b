/*
 * Finds the home scene for the policy page and restores the stacking of the bars.
 */
#include "overlay.h"

#include "mod/app.h"
#include "mod/menu.h"
#include "mod/shell.h"
#include "platform/runtime.h"
#include "platform/scrollview.h"
#include "views/privacypolicy.h"

namespace views {

PolicyHost* homeHost(mod::App& app)
{
    // Null when the home scene is no PolicyHost.
    return dynamic_cast<PolicyHost*>(app.runtime.scenes->scene(QStringLiteral("home")));
}

void putMenuBack(mod::App& app)
{
    if (app.menu && app.menu->menugroup())
        app.runtime.stage->root()->insert(app.menu->menugroup());
    // Raised last, so it ends above the menu just inserted.
    if (app.shell && app.shell->view.statusBar)
        app.runtime.stage->root()->toFront(app.shell->view.statusBar);
}

} // namespace views
