#include "share.h"

#include "mod/androidmenu.h"
#include "mod/app.h"
#include "mod/menu.h"
#include "mod/pages.h"
#include "mod/shell.h"
#include "platform/runtime.h"
#include "platform/snapshot.h"
#include "platform/storage.h"

#include <vector>

namespace mod::share {

namespace {

// What the picture leaves out: both slide-in menus with their dimming, the tab bar with its
// line (which sits in the page while help shows) and any overlay above the page.
std::vector<platform::DisplayObject*> leftOut(App& app)
{
    std::vector<platform::DisplayObject*> out;
    Shell::View& v = app.shell->view;
    for (AndroidMenu* m : {v.favmenu.get(), v.androidMenu.get()})
        if (m)
            out.insert(out.end(), {m->group(), m->hideRect(), m->bg()});
    if (app.menu)
        out.insert(out.end(), {app.menu->menugroup(), app.menu->bottom(), app.menu->bottomhighlight()});
    platform::SceneManager& scenes = *app.runtime.scenes;
    if (const QString overlay = scenes.overlayName(); !overlay.isEmpty())
        if (platform::Scene* s = scenes.scene(overlay))
            out.push_back(s->view());
    return out;
}

// The landscape graph is turned a quarter on the portrait screen; the picture turns it back.
int quarterTurns(const Shell& shell)
{
    if (shell.orientationMode == QLatin1String("landscapeRight"))
        return 3;
    if (shell.orientationMode == QLatin1String("landscapeLeft"))
        return 1;
    return 0;
}

} // namespace

QString pictureName(const QString& page, bool landscape)
{
    const AnalysisPageInfo* info = analysisPage(page);
    if (!info)
        return {};
    return QStringLiteral("share-") + QLatin1String(info->name)
           + (landscape ? QStringLiteral("-landscape.png") : QStringLiteral(".png"));
}

QString sharePage(App& app, const QString& domain)
{
    platform::Runtime& rt = app.runtime;
    Shell& shell = *app.shell;
    const bool landscape = shell.inLandscape() && shell.currentPage == QLatin1String("seo3");
    const QString path = app.storage->temporaryPath(pictureName(shell.currentPage, landscape));
    if (path.isEmpty() || domain.isEmpty() || !rt.native->canShare())
        return {};
    const QImage picture = platform::snapshotScreen(*rt.stage, leftOut(app), landscape ? quarterTurns(shell) : 0);
    // A picture that could not be written is not offered: the sheet would share nothing.
    const QByteArray png = platform::pngBytes(picture);
    if (png.isEmpty() || !platform::Storage::writeFileAtomic(path, png))
        return {};
    rt.native->share(QString(), QStringLiteral("http://") + domain, {}, path);
    return path;
}

} // namespace mod::share
