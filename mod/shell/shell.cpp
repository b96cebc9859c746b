#include "mod/shell/shell.h"

#include "mod/shell/slidemenu.h"
#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/format/format.h"
#include "mod/flow/prompts.h"
#include "mod/kit/kit.h"
#include "mod/shell/tabbar.h"
#include "mod/flow/navigation.h"
#include "platform/scene/runtime.h"
#include "platform/services/accessibility.h"

#include <cmath>

namespace mod {

namespace {

// Every page the shell keeps a pinned flag for: the analysis pages and the screens around them.
const QStringList& pageList()
{
    static const QStringList list = QStringList{QStringLiteral("home"), QStringLiteral("loading")}
        + analysisPageNames()
        + QStringList{QStringLiteral("seo5"), QStringLiteral("country"), QStringLiteral("pdf"),
                      QStringLiteral("console"), QStringLiteral("winnerloser"), QStringLiteral("bookmarks")};
    return list;
}

} // namespace

Shell::Shell(App& app)
    : m_app(app)
{
    for (const QString& name : pageList())
        pages.push_back(PageEntry{name, false});
}

Shell::~Shell()
{
    platform::Runtime& rt = m_app.runtime;
    if (m_rateTimer)
        rt.clock.cancel(m_rateTimer);
    removeSwipe();
    if (m_keyListener)
        rt.events.remove(m_keyListener);
    if (m_appListener)
        rt.events.remove(m_appListener);
    view.favmenu.reset();
    view.androidMenu.reset();
    if (view.header)
        view.header->removeSelf();
}

void Shell::page(const QString& name)
{
    currentPage = name;
    addpagehistory(name);
}

void Shell::setTitle(const QString& text)
{
    const double cx = std::floor(platform::Stage::ContentWidth / 2);
    if (text != QLatin1String("none") && m_app.runtime.stage)
        platform::announce(*m_app.runtime.stage, text); // a reader says which page came
    for (platform::Text* t : {view.titleShadow.data(), view.title.data()}) {
        if (!t)
            continue;
        t->setText(text);
        t->setX(cx);
    }
}

void Shell::refreshurl(const QString& domain)
{
    Settings& s = m_app.settings;
    const QString text = s.comparison ? QStringLiteral("Comparison") : format::shortUrl(domain);
    for (platform::Text* t : {view.urlShadow.data(), view.url.data()})
        if (t)
            t->setText(text);
    if (view.flag)
        view.flag->removeSelf();
    if (s.countrycode.isEmpty())
        s.countrycode = QStringLiteral("US");
    if (!view.url || !view.titleGroup)
        return;
    auto* flag = new platform::Image(QStringLiteral("data/flags/") + s.countrycode + QStringLiteral(".png"), 24, 16,
                                     view.titleGroup);
    flag->setScale(0.8, 0.8);
    flag->setAlpha(0.5);
    flag->setAnchor(0, 0.5);
    const double right = view.url->x() + view.url->width() / 2;
    const double middle = view.url->y() + view.url->height() / 2;
    flag->setPosition(right + 4, middle + (m_app.device.android ? 1 : 0));
    view.flag = flag;
}

void Shell::showHeader(bool on)
{
    if (view.header)
        view.header->setVisible(on);
}

void Shell::btnNext(bool on)
{
    if (view.next)
        view.next->setVisible(on);
    if (view.nextArea)
        view.nextArea->setVisible(on);
}

void Shell::btnPrevious(bool on)
{
    if (view.previous)
        view.previous->setVisible(on);
    if (view.previousArea)
        view.previousArea->setVisible(on);
}

void Shell::btnHelp(bool active)
{
    view.helpActive = active;
    if (view.help)
        view.help->setAlpha(active ? 1 : 0.5);
}

void Shell::addpagehistory(const QString& name)
{
    pagesHistory.append(name);
    while (pagesHistory.size() > 2)
        pagesHistory.removeFirst();
}

std::optional<QString> Shell::recentPage() const
{
    if (pagesHistory.isEmpty())
        return std::nullopt;
    return pagesHistory.first();
}

void Shell::fixpage(const QString& name)
{
    for (PageEntry& p : pages)
        if (p.name == name)
            p.fixed = true;
}

bool Shell::ispagefixed(const QString& name) const
{
    for (const PageEntry& p : pages)
        if (p.name == name)
            return p.fixed;
    return false;
}

void Shell::resetpages()
{
    for (PageEntry& p : pages)
        p.fixed = false;
}

void Shell::purgeLastScene()
{
    if (pagesHistory.size() < 2)
        return;
    const QString previous = pagesHistory.at(pagesHistory.size() - 2);
    if (previous == QLatin1String("home") || !pageList().contains(previous) || ispagefixed(previous))
        return;
    QString scene;
    if (previous == QLatin1String("loading") || previous == QLatin1String("bookmarks"))
        scene = previous;
    else if (analysisPage(previous))
        scene = analysisScene(previous, m_app.settings.comparison);
    else
        return;
    platform::SceneManager& scenes = *m_app.runtime.scenes;
    if (scenes.scene(scene) && scenes.currentSceneName() != scene)
        scenes.removeScene(scene);
}

void Shell::btnHome(bool hideTextfields)
{
    // Home leaves saved mode: the kept figures go with the screens that show them.
    const bool leaveSaved = m_app.data->savedMode();
    if (currentPage == QLatin1String("loading") || leaveSaved)
        m_app.data->cancel();
    const bool hide = hideTextfields || !m_app.settings.confirmedPrivacyPolicy;
    platform::SceneParams params;
    if (hide)
        params.insert(QStringLiteral("hideTextfields"), true);
    m_app.runtime.scenes->gotoScene(QStringLiteral("home"), {}, params);
    page(QStringLiteral("home"));
    // Without a transition home's "did" phase ran before the history held the move, so it
    // could not free the screen left behind. A loading screen kept that way would meet the
    // next analysis with its old poll and without loading anything.
    purgeLastScene();
    showHeader(false);
    if (leaveSaved) {
        // Nothing is loaded now, as before the first analysis.
        m_app.menu->deactivateAll();
        m_app.menu->activate(1);
    }
    const Settings& s = m_app.settings;
    if (!s.alreadyRated && s.alreadyRatedCount >= 5) {
        platform::Clock& clock = m_app.runtime.clock;
        if (m_rateTimer)
            clock.cancel(m_rateTimer);
        m_rateTimer = clock.timer(800, [this] {
            m_rateTimer = 0;
            flow::rateApp(m_app);
        });
    }
    hideAllMenus();
    m_app.menu->select(1);
}

void Shell::btnSEO() { openTab(2); }

void Shell::btnLinks() { openTab(3); }

void Shell::openTab(int tab)
{
    const AnalysisPageInfo* first = firstPageOfTab(tab);
    if (!first)
        return;
    const QString name = QLatin1String(first->name);
    flow::goToPage(m_app, name);
    page(name);
    setTitle(QLatin1String(first->title));
    btnPrevious(first != &analysisPages().front());
    btnNext(true);
    btnHelp(false);
    showHeader(true);
    hideAllMenus();
}

void Shell::changescene(std::optional<int> tab)
{
    m_app.menu->deselectAll();
    if (tab)
        m_app.menu->pressButton(*tab);
}

void Shell::move(const QString& to, const QString& title, bool forward)
{
    currentPage = to;
    flow::goToPage(m_app, to, forward ? QStringLiteral("left") : QStringLiteral("right"));
    setTitle(title);
}

void Shell::nextpage()
{
    btnPrevious(true);
    btnNext(true);
    btnHelp(false);
    const QString from = currentPage;
    const std::span<const AnalysisPageInfo> list = analysisPages();
    const AnalysisPageInfo* at = analysisPage(from);
    if (from == QLatin1String("home") || from == QLatin1String("loading")) {
        btnPrevious(false);
        btnNext(false);
    } else if (at && at != &list.back()) {
        const AnalysisPageInfo& to = at[1];
        move(QLatin1String(to.name), QLatin1String(to.title), true);
        if (to.tab != at->tab)
            m_app.menu->select(to.tab);
        if (&to == &list.back())
            btnNext(false);
    } else if (at) {
        btnNext(false);
    }
    addpagehistory(currentPage);
    if (m_app.gui)
        m_app.gui->deselectAllLinks();
}

void Shell::previouspage()
{
    btnPrevious(true);
    btnNext(true);
    btnHelp(false);
    const QString from = currentPage;
    const std::span<const AnalysisPageInfo> list = analysisPages();
    const AnalysisPageInfo* at = analysisPage(from);
    if (from == QLatin1String("loading")) {
        btnPrevious(false);
        btnNext(false);
    } else if (at == &list.front()) {
        btnPrevious(false);
    } else if (at) {
        const AnalysisPageInfo& to = at[-1];
        move(QLatin1String(to.name), QLatin1String(to.title), false);
        if (&to == &list.front())
            btnPrevious(false);
        if (to.tab != at->tab)
            m_app.menu->select(to.tab);
    } else if (from == QLatin1String("countrycode")) {
        hooks.hideCountryCode();
    } else if (from == QLatin1String("countrycodeWL")) {
        hooks.goBackWL();
    } else if (from == QLatin1String("winnerloser")) {
        m_app.runtime.scenes->hideOverlay({platform::Effect::SlideRight, 500});
        currentPage = QStringLiteral("home");
        m_app.menu->select(1);
    }
    addpagehistory(currentPage);
    if (m_app.gui)
        m_app.gui->deselectAllLinks();
}

void Shell::hideAllMenus()
{
    if (view.favmenu)
        view.favmenu->hide(true);
    if (view.androidMenu)
        view.androidMenu->hide(true);
}

bool Shell::headerShown() const { return view.header && view.header->isVisible(); }
// The buttons' own state, whether or not the header shows.
bool Shell::previousShown() const { return view.previous && view.previous->isVisibleTo(view.header); }
bool Shell::nextShown() const { return view.next && view.next->isVisibleTo(view.header); }
QString Shell::title() const { return view.title ? view.title->text() : QString(); }

} // namespace mod
