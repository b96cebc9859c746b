/*
 * Drives the frame around the screens: which page is current, what the header says, which arrows
 * show and which tab is selected. Page turns and the SEO and Links tabs change the scene through
 * functions::gotoPage, Home through the scene manager itself, and each then brings title, arrows
 * and tab into line. The shared state is currentPage, the two-entry pagesHistory and the fixed
 * flags in pages. purgeLastScene reads the history and the flags, so a page change has to be
 * recorded before it runs.
 */
#include "shell.h"

#include "mod/androidmenu.h"
#include "mod/app.h"
#include "mod/data.h"
#include "mod/functions_format.h"
#include "mod/functions_prompts.h"
#include "mod/gui.h"
#include "mod/menu.h"
#include "mod/navigation.h"
#include "platform/runtime.h"

#include <cmath>

namespace mod {

namespace {

// The constructor gives each of these names a flag entry in pages, and purgeLastScene leaves a
// previous page alone when its name is not in this list.
const QStringList kPageList = {
    QStringLiteral("home"),    QStringLiteral("loading"), QStringLiteral("seo1"),    QStringLiteral("seo2"),
    QStringLiteral("seo3"),    QStringLiteral("seo4"),    QStringLiteral("seo5"),    QStringLiteral("links1"),
    QStringLiteral("links2"),  QStringLiteral("links3"),  QStringLiteral("country"), QStringLiteral("pdf"),
    QStringLiteral("console"), QStringLiteral("winnerloser"), QStringLiteral("bookmarks")};

} // namespace

// The prefix keeps the two modes' scenes apart: seo2 becomes default/seo2, or comparison/seo2 when
// two domains are compared.
QString analysisScene(const QString& page, bool comparison)
{
    return (comparison ? QStringLiteral("comparison/") : QStringLiteral("default/")) + page;
}

// The order is the one the arrows follow. pageTitle relies on four SEO pages standing before three
// links pages, so a page added here needs the numbers there changed too.
const QStringList& analysisPages()
{
    static const QStringList pages = {QStringLiteral("seo1"),   QStringLiteral("seo2"),
                                      QStringLiteral("seo3"),   QStringLiteral("seo4"),
                                      QStringLiteral("links1"), QStringLiteral("links2"),
                                      QStringLiteral("links3")};
    return pages;
}

QString pageTitle(const QString& page)
{
    // seo1 has index 0 and reads "SEO 1/4"; links1 has index 4 and reads "Links 1/3", since 4 - 3
    // is 1. A page outside the list gets an empty title.
    const qsizetype i = analysisPages().indexOf(page);
    if (i < 0)
        return QString();
    return i < 4 ? QStringLiteral("SEO %1/4").arg(i + 1) : QStringLiteral("Links %1/3").arg(i - 3);
}

Shell::Shell(App& app)
    : m_app(app)
{
    for (const QString& name : kPageList)
        pages.push_back(PageEntry{name, false});
}

Shell::~Shell()
{
    platform::Runtime& rt = m_app.runtime;
    // The pending callback holds this, so it must not outlive the shell.
    if (m_rateTimer)
        rt.clock.cancel(m_rateTimer);
    removeSwipe();
    if (m_keyListener)
        rt.events.remove(m_keyListener);
    view.favmenu.reset();
    view.androidMenu.reset();
    if (view.header)
        view.header->removeSelf();
}

// Records the page as current and in the history but changes no scene; the callers here have
// already done that.
void Shell::page(const QString& name)
{
    currentPage = name;
    addpagehistory(name);
}

void Shell::settitle(const QString& text)
{
    // Rounded down to a whole point, and the same for shadow and title, so that the two stay in
    // line.
    const double cx = std::floor(platform::Stage::ContentWidth / 2);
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
    const QString text = s.comparison ? QStringLiteral("Comparison") : functions::shortURL(domain);
    for (platform::Text* t : {view.urlShadow.data(), view.url.data()})
        if (t)
            t->setText(text);
    // The flag is made anew on each call, because its picture follows the country code.
    if (view.flag)
        view.flag->removeSelf();
    // An empty code would ask for a picture named just ".png". The default is written into the
    // settings and stays there.
    if (s.countrycode.isEmpty())
        s.countrycode = QStringLiteral("US");
    if (!view.url || !view.titleGroup)
        return;
    auto* flag = new platform::Image(QStringLiteral("data/flags/") + s.countrycode + QStringLiteral(".png"), 24, 16,
                                     view.titleGroup);
    flag->setScale(0.8, 0.8);
    flag->setAlpha(0.5);
    flag->setAnchor(0, 0.5);
    // The domain's x is its middle, so half the width leads to its right edge: x 160 and width 80
    // give 200, and the flag starts at 204. The text must be set before this, as the width depends
    // on it.
    const double right = view.url->x() + view.url->width() / 2;
    const double middle = view.url->y() + view.url->height() / 2;
    flag->setPosition(right + 4, middle + (m_app.device.android ? 1 : 0));
    view.flag = flag;
}

void Shell::showheader(bool on)
{
    if (view.header)
        view.header->setVisible(on);
}

// The arrow and its touch area are switched together, so that neither is left on without the
// other.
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

// An inactive help button is dimmed, not hidden; helpActive keeps the state apart from the
// drawing.
void Shell::btnHelp(bool active)
{
    view.helpActive = active;
    if (view.help)
        view.help->setAlpha(active ? 1 : 0.5);
}

// Keeps the two latest entries: after seo1, seo2 and seo3 the list holds seo2 and seo3. The same
// page recorded twice in a row fills both places.
void Shell::addpagehistory(const QString& name)
{
    pagesHistory.append(name);
    while (pagesHistory.size() > 2)
        pagesHistory.removeFirst();
}

// With two entries this is the page before the latest; with a single entry it is that page itself.
std::optional<QString> Shell::getrecentpage() const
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

// A name without an entry in pages counts as not fixed, and fixpage has no effect on it.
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

// Drops the scene of the page before the latest one, unless that page is home or fixed. Listed
// pages with no scene name worked out below, such as pdf or winnerloser, are left alone.
void Shell::purgeLastScene()
{
    if (pagesHistory.size() < 2)
        return;
    const QString previous = pagesHistory.at(pagesHistory.size() - 2);
    if (previous == QLatin1String("home") || !kPageList.contains(previous) || ispagefixed(previous))
        return;
    QString scene;
    if (previous == QLatin1String("loading") || previous == QLatin1String("bookmarks"))
        scene = previous;
    else if (analysisPages().contains(previous))
        scene = analysisScene(previous, m_app.settings.comparison);
    else
        return;
    platform::SceneManager& scenes = *m_app.runtime.scenes;
    // The scene on the screen must stay even if the history names it as previous, as happens when
    // a page was recorded twice.
    if (scenes.scene(scene) && scenes.currentSceneName() != scene)
        scenes.removeScene(scene);
}

void Shell::btnHome(bool hideTextfields)
{
    // Has to be checked before page() below overwrites currentPage.
    if (currentPage == QLatin1String("loading"))
        m_app.data->cancel();
    const bool hide = hideTextfields || !m_app.settings.confirmedPrivacyPolicy;
    platform::SceneParams params;
    if (hide)
        params.insert(QStringLiteral("hideTextfields"), true);
    m_app.runtime.scenes->gotoScene(QStringLiteral("home"), {}, params);
    page(QStringLiteral("home"));
    showheader(false);
    const Settings& s = m_app.settings;
    if (!s.alreadyRated && s.alreadyRatedCount >= 5) {
        platform::Clock& clock = m_app.runtime.clock;
        // Pressing Home again within the 800 ms starts the wait afresh, so that rateApp runs once
        // and not for each press.
        if (m_rateTimer)
            clock.cancel(m_rateTimer);
        m_rateTimer = clock.timer(800, [this] {
            m_rateTimer = 0;
            functions::rateApp(m_app);
        });
    }
    hideAllMenus();
    m_app.menu->select(1);
}

void Shell::btnSEO() { openTab(QStringLiteral("seo1"), false); }

void Shell::btnLinks() { openTab(QStringLiteral("links1"), true); }

// Both tabs open at the first page of their group. links1 has seo4 before it in the arrows' order,
// so its back arrow shows; seo1 has nothing before it.
void Shell::openTab(const QString& first, bool previousShown)
{
    functions::gotoPage(m_app, first);
    page(first);
    settitle(pageTitle(first));
    btnPrevious(previousShown);
    btnNext(true);
    btnHelp(false);
    showheader(true);
    hideAllMenus();
}

void Shell::changescene(std::optional<int> tab)
{
    m_app.menu->deselectAll();
    if (tab)
        m_app.menu->pressButton(*tab);
}

// Leaves the history alone: nextpage and previouspage add the new page at their end, and adding it
// here as well would fill both places with it.
void Shell::move(const QString& to, const QString& title, bool forward)
{
    currentPage = to;
    functions::gotoPage(m_app, to, forward ? QStringLiteral("left") : QStringLiteral("right"));
    settitle(title);
}

// Both arrows are switched on first and taken away again at the ends. From seo4 (index 3) the step
// leads to links1 and selects tab 3; from links2 it leads to links3, where the next arrow goes.
// Where no branch moves, the unchanged page is still added to the history.
void Shell::nextpage()
{
    btnPrevious(true);
    btnNext(true);
    btnHelp(false);
    const QString from = currentPage;
    const qsizetype i = analysisPages().indexOf(from);
    if (from == QLatin1String("home") || from == QLatin1String("loading")) {
        btnPrevious(false);
        btnNext(false);
    } else if (i >= 0 && i < analysisPages().size() - 1) {
        const QString to = analysisPages().at(i + 1);
        move(to, pageTitle(to), true);
        if (to == QLatin1String("links1"))
            m_app.menu->select(3);
        if (to == QLatin1String("links3"))
            btnNext(false);
    } else if (from == QLatin1String("links3")) {
        btnNext(false);
    }
    addpagehistory(currentPage);
    if (m_app.gui)
        m_app.gui->deselectAllLinks();
}

// Goes the other way through the same order: links1 (index 4) leads to seo4 and selects tab 2,
// seo2 leads to seo1 without a back arrow. Pages outside the order have their own way back.
void Shell::previouspage()
{
    btnPrevious(true);
    btnNext(true);
    btnHelp(false);
    const QString from = currentPage;
    const qsizetype i = analysisPages().indexOf(from);
    if (from == QLatin1String("loading")) {
        btnPrevious(false);
        btnNext(false);
    } else if (from == QLatin1String("seo1")) {
        btnPrevious(false);
    } else if (i > 0) {
        const QString to = analysisPages().at(i - 1);
        move(to, pageTitle(to), false);
        if (to == QLatin1String("seo1"))
            btnPrevious(false);
        if (to == QLatin1String("seo4"))
            m_app.menu->select(2);
    } else if (from == QLatin1String("countrycode")) {
        hooks.hideCountryCode();
    } else if (from == QLatin1String("countrycodeWL")) {
        hooks.goBackWL();
    } else if (from == QLatin1String("winnerloser")) {
        // This page lies over home as an overlay, so it is slid away and the page name set by hand
        // instead of calling move().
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
