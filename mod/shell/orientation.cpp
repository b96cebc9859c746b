// The history page turned sideways: the shell's frame gives way to the full-screen graph.
#include "mod/shell/shell.h"

#include "mod/shell/slidemenu.h"
#include "mod/app/app.h"
#include "mod/graph/graph.h"
#include "mod/shell/tabbar.h"
#include "platform/scene/runtime.h"

namespace mod {

// Answers from the last upright or sideways orientation that orient() stored, so laying the device
// flat does not change the answer.
bool Shell::inLandscape() const
{
    return m_orientation == QLatin1String("landscapeLeft") || m_orientation == QLatin1String("landscapeRight");
}

// Registers the two objects orient() swaps: the backdrop shows in landscape, the content in
// portrait. Either may be null and is then skipped.
void Shell::setHistoryFaces(platform::DisplayObject* landscapeBackdrop, platform::DisplayObject* portraitContent)
{
    m_landscapeBackdrop = landscapeBackdrop;
    m_portraitContent = portraitContent;
}

void Shell::orient(const QString& orientation)
{
    platform::Runtime& rt = m_app.runtime;
    const bool landscape
        = orientation == QLatin1String("landscapeLeft") || orientation == QLatin1String("landscapeRight");
    const bool portrait
        = orientation == QLatin1String("portrait") || orientation == QLatin1String("portraitUpsideDown");
    if (landscape || portrait) {
        // Lying flat keeps the last mode: the graph stays as it is, and so must the swipe.
        m_orientation = orientation;
        // The menu belongs to the portrait frame and would otherwise stay open over the graph.
        if (landscape && m_view.androidMenu && m_view.androidMenu->isOpen())
            m_view.androidMenu->hide();
        rt.stage->setStatusBarVisible(portrait);
        if (m_view.statusBar)
            m_view.statusBar->setVisible(portrait);
        if (m_landscapeBackdrop)
            m_landscapeBackdrop->setVisible(landscape);
        if (m_portraitContent)
            m_portraitContent->setVisible(portrait);
        if (m_view.menu)
            m_view.menu->show(portrait);
        showHeader(portrait);
        // The graph is told which side is up in landscape, but both portrait orientations reach it
        // as plain "portrait".
        if (m_app.graph)
            m_app.graph->landscape(landscape ? orientation : QStringLiteral("portrait"));
        if (landscape && !rt.scenes->overlayName().isEmpty())
            rt.scenes->hideOverlay();
    }
    // Outside the branch on purpose of order: the site icon menu closes on any orientation event,
    // lying flat included.
    if (m_view.favmenu)
        m_view.favmenu->hide();
}

} // namespace mod
