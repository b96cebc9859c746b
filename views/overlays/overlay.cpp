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
    if (app.menu && app.menu->menugroup())
        app.runtime.stage->root()->insert(app.menu->menugroup());
    if (app.shell && app.shell->view().statusBar)
        app.runtime.stage->root()->toFront(app.shell->view().statusBar);
}

platform::Rect* touchArea(platform::Group* parent, double w, double h, std::function<void()> onBegin)
{
    auto* r = new platform::Rect(w, h, parent);
    r->setFillColor(QColor(255, 255, 255));
    r->setAlpha(0);
    r->setHitTestable(true);
    r->onTouch = [onBegin = std::move(onBegin)](const platform::TouchEvent& e) {
        if (e.phase == platform::TouchPhase::Began && onBegin)
            onBegin();
        return true;
    };
    return r;
}

} // namespace views
