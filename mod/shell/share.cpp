#include "mod/shell/share.h"

#include "mod/shell/slidemenu.h"
#include "mod/app/app.h"
#include "mod/graph/graph.h"
#include "mod/graph/record.h"
#include "mod/shell/tabbar.h"
#include "mod/data/pages.h"
#include "mod/shell/shell.h"
#include "mod/kit/toucharea.h"
#include "platform/scene/runtime.h"
#include "platform/services/accessibility.h"
#include "platform/display/snapshot.h"
#include "platform/services/storage.h"
#include "platform/input/tapgesture.h"

#include <vector>

namespace mod::share {

namespace {

// What the picture leaves out: both slide-in menus with their dimming, the tab bar with its
// line (which sits in the page while help shows) and any overlay above the page.
std::vector<platform::DisplayObject*> leftOut(App& app)
{
    std::vector<platform::DisplayObject*> out;
    const Shell::View& v = app.shell->view();
    for (AndroidMenu* m : {v.favmenu.get(), v.androidMenu.get()})
        if (m)
            out.insert(out.end(), {m->group(), m->hideRect(), m->bg()});
    if (app.menu)
        out.insert(out.end(), {app.menu->menuGroup(), app.menu->bottom(), app.menu->bottomHighlight()});
    platform::SceneManager& scenes = *app.runtime.scenes;
    if (const QString overlay = scenes.overlayName(); !overlay.isEmpty())
        if (platform::Scene* s = scenes.scene(overlay))
            out.push_back(s->view());
    return out;
}

// The landscape graph is turned a quarter on the portrait screen; the picture turns it back.
int quarterTurns(const Shell& shell)
{
    if (shell.orientation() == QLatin1String("landscapeRight"))
        return 3;
    if (shell.orientation() == QLatin1String("landscapeLeft"))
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

QString sharePage(App& app, const QString& domain, const std::vector<platform::DisplayObject*>& leaveOut)
{
    platform::Runtime& rt = app.runtime;
    Shell& shell = *app.shell;
    const bool landscape = shell.inLandscape() && shell.currentPage() == Page::Seo3;
    const QString path = app.storage->temporaryPath(pictureName(pageName(shell.currentPage()), landscape));
    if (path.isEmpty() || domain.isEmpty() || !rt.native->canShare())
        return {};
    std::vector<platform::DisplayObject*> hidden = leftOut(app);
    hidden.insert(hidden.end(), leaveOut.begin(), leaveOut.end());
    // Drawn here, as the screen stands; turning, encoding and writing a tall screen take
    // several frames' time, so they run on a worker while the UI keeps its frames.
    const QImage picture = platform::snapshotScreen(*rt.stage, hidden);
    const int turns = landscape ? quarterTurns(shell) : 0;
    platform::Native* native = rt.native.get();
    const QString url = QStringLiteral("http://") + domain;
    rt.workers->runOnWorker<bool>(
        [picture, turns, path] {
            const QByteArray png = platform::pngBytes(platform::turnedClockwise(picture, turns));
            return !png.isEmpty() && platform::Storage::writeFileAtomic(path, png);
        },
        // A picture that could not be written is not offered: the sheet would share nothing.
        [native, url, path](bool written) {
            if (written)
                native->share(QString(), url, {}, path);
        });
    return path;
}

LandscapeControl::LandscapeControl(App& app)
    : m_app(app)
{
    // Called before the history screen turns the graph, which exists by then.
    m_listener = app.runtime.events.addOrientationListener([this](const QString&) { attach(); });
}

LandscapeControl::~LandscapeControl()
{
    m_app.runtime.events.remove(m_listener);
}

void LandscapeControl::attach()
{
    Graph* graph = m_app.graph.get();
    Graph::Record* r = graph && graph->exists() ? graph->record(2) : nullptr;
    if (!r || !r->legend || (m_control && m_control->parentGroup() == r->legend))
        return;
    platform::Group* legend = r->legend;
    // At the right end of the legend row, left of the comparison switch; where the row has
    // no room (two domains on a 3:2 screen), in the plot's top right corner.
    const auto local = [legend](platform::DisplayObject* o) { return legend->mapRectFromScene(o->contentBounds()); };
    double right = r->plot.width;
    if (r->switchIcon)
        right = local(r->switchIcon).left() - Margin;
    const double left = r->text2 ? local(r->text2).right() + Margin : 0;
    QPointF at(right - Side, 0);
    platform::Group* parent = legend;
    if (right - left < Side) {
        parent = r->content;
        at = QPointF(r->plot.width - Side - 4, 4);
    }

    auto* g = new platform::Group(parent);
    g->tag = QStringLiteral("sharelandscape");
    g->setPosition(at.x(), at.y());
    // Three joined dots, the usual share sign, in the legend's colour.
    const QPointF a(Side - 4, 4), b(5, Side / 2), c(Side - 4, Side - 4);
    new platform::Line({a, b, c}, 2, Graph::labelBlue, g);
    for (const QPointF& p : {a, b, c}) {
        auto* dot = new platform::Circle(3.5, g);
        dot->setFillColor(Graph::labelBlue);
        dot->setPosition(p.x(), p.y());
    }
    // A finger-sized area, barely visible so that the automation dump lists it.
    platform::Rect* area = faintTouchArea(g, Side + 18, Side + 18, Qt::black);
    area->setAnchor(0, 0);
    area->setPosition(-9, -9);
    platform::setAccessible(area, platform::AccessibleRole::Button, QStringLiteral("Share"));
    QPointer<platform::Rect> target = area;
    area->onTouch = [this, target](const platform::TouchEvent& e) {
        platform::TapGesture rule;
        rule.onTap = [this] { sharePage(m_app, m_app.settings.url, {m_control.data()}); };
        return rule.handle(m_app.runtime.stage->touch(), target, e);
    };
    m_control = g;
}

} // namespace mod::share
