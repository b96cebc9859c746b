// The history page turned sideways: the shell's frame gives way to the full-screen graph.
#include "mod/shell/shell.h"

#include "mod/shell/slidemenu.h"
#include "mod/app/app.h"
#include "mod/graph/graph.h"
#include "mod/shell/tabbar.h"
#include "platform/scene/runtime.h"

namespace mod {

bool Shell::inLandscape() const
{
    return orientationMode == QLatin1String("landscapeLeft") || orientationMode == QLatin1String("landscapeRight");
}

void Shell::orient(const QString& orientation)
{
    platform::Runtime& rt = m_app.runtime;
    const bool landscape =
        orientation == QLatin1String("landscapeLeft") || orientation == QLatin1String("landscapeRight");
    const bool portrait = orientation == QLatin1String("portrait") || orientation == QLatin1String("portraitUpsideDown");
    if (landscape || portrait) {
        // Lying flat keeps the last mode: the graph stays as it is, and so must the swipe.
        orientationMode = orientation;
        if (landscape && view.androidMenu && view.androidMenu->isOpen())
            view.androidMenu->hide();
        rt.stage->setStatusBarVisible(portrait);
        if (view.statusBar)
            view.statusBar->setVisible(portrait);
        if (landscapeBackdrop)
            landscapeBackdrop->setVisible(landscape);
        if (portraitContent)
            portraitContent->setVisible(portrait);
        if (view.menu)
            view.menu->show(portrait);
        showHeader(portrait);
        if (m_app.graph)
            m_app.graph->landscape(landscape ? orientation : QStringLiteral("portrait"));
        if (landscape && !rt.scenes->overlayName().isEmpty())
            rt.scenes->hideOverlay();
    }
    if (view.favmenu)
        view.favmenu->hide();
}

} // namespace mod
