/*
 * Tracks the page being shown and keeps the header, tab bar, menus and scenes in step with it. The
 * tab and arrow handlers find their target in the table of analysis pages, have flow::goToPage
 * change the scene, then set the title and arrows. Two pieces of state carry this: m_current, and
 * a history of two pages from which purgeLastScene learns which scene was left behind. The history
 * must therefore hold the new page before that scene can be freed.
 */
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

Shell::Shell(App& app)
    : m_app(app)
{
}

Shell::~Shell()
{
    platform::Runtime& rt = m_app.runtime;
    // The timer's callback captures this Shell, so it must not outlive it.
    if (m_rateTimer)
        rt.clock.cancel(m_rateTimer);
    removeSwipe();
    if (m_keyListener)
        rt.events.remove(m_keyListener);
    if (m_appListener)
        rt.events.remove(m_appListener);
    m_view.favmenu.reset();
    m_view.androidMenu.reset();
    if (m_view.header)
        m_view.header->removeSelf();
}

void Shell::setCurrentPage(Page page)
{
    m_current = page;
    addToHistory(page);
}

// Unlike setCurrentPage this leaves the history alone, so recentPage and purgeLastScene still see
// the earlier moves.
void Shell::switchPage(Page page)
{
    m_current = page;
}

void Shell::closeOverlayToHome()
{
    m_app.runtime.scenes->hideOverlay({platform::Effect::SlideRight, 500});
    setCurrentPage(Page::Home);
}

void Shell::setTitle(const QString& text)
{
    const double cx = std::floor(platform::Stage::ContentWidth / 2);
    // The text "none" is still written to the title, but is not read aloud.
    if (text != QLatin1String("none") && m_app.runtime.stage)
        platform::announce(*m_app.runtime.stage, text); // a reader says which page came
    for (platform::Text* t : {m_view.titleShadow.data(), m_view.title.data()}) {
        if (!t)
            continue;
        t->setText(text);
        t->setX(cx);
    }
}

void Shell::showDomainLine(const QString& domain)
{
    Settings& s = m_app.settings;
    const QString text = s.comparison ? QStringLiteral("Comparison") : format::shortUrl(domain);
    for (platform::Text* t : {m_view.urlShadow.data(), m_view.url.data()})
        if (t)
            t->setText(text);
    // Removed before the early return below, so a header without its domain line does not keep the
    // flag of an earlier domain.
    if (m_view.flag)
        m_view.flag->removeSelf();
    // The fallback is stored in the settings, so later readers of the country code see "US" as
    // well.
    if (s.countrycode.isEmpty())
        s.countrycode = QStringLiteral("US");
    if (!m_view.url || !m_view.titleGroup)
        return;
    auto* flag = new platform::Image(QStringLiteral("data/flags/") + s.countrycode + QStringLiteral(".png"), 24, 16,
                                     m_view.titleGroup);
    flag->setScale(0.8, 0.8);
    flag->setAlpha(0.5);
    flag->setAnchor(0, 0.5);
    // The line's x is taken as its centre, and its new text is already set, so the width is
    // current. With x 160 and width 100 the right edge is 210 and the flag starts at 214.
    const double right = m_view.url->x() + m_view.url->width() / 2;
    const double middle = m_view.url->y() + m_view.url->height() / 2;
    flag->setPosition(right + 4, middle + (m_app.device.android ? 1 : 0));
    m_view.flag = flag;
}

void Shell::showHeader(bool on)
{
    if (m_view.header)
        m_view.header->setVisible(on);
}

// The arrow and its touch area are switched together, so that a hidden arrow leaves no visible
// area behind.
void Shell::btnNext(bool on)
{
    if (m_view.next)
        m_view.next->setVisible(on);
    if (m_view.nextArea)
        m_view.nextArea->setVisible(on);
}

void Shell::btnPrevious(bool on)
{
    if (m_view.previous)
        m_view.previous->setVisible(on);
    if (m_view.previousArea)
        m_view.previousArea->setVisible(on);
}

void Shell::showHelpButton(bool on)
{
    if (m_view.help)
        m_view.help->setVisible(on);
}

// Sets only the button's look, its spoken label and the remembered state; the help itself is not
// opened or closed here.
void Shell::btnHelp(bool active)
{
    m_view.helpActive = active;
    if (m_view.help) {
        m_view.help->setAlpha(active ? 1 : 0.5);
        platform::setAccessible(m_view.help, platform::AccessibleRole::Button,
                                active ? QStringLiteral("Close help") : QStringLiteral("Help"));
    }
}

// Repeats are kept: staying on a page records it twice, and the history then holds that page in
// both places.
void Shell::addToHistory(Page page)
{
    m_history.push_back(page);
    while (m_history.size() > 2)
        m_history.erase(m_history.begin());
}

std::optional<Page> Shell::recentPage() const
{
    if (m_history.empty())
        return std::nullopt;
    // With two entries the front is the page before the newest; with one it is that page itself.
    return m_history.front();
}

// A fixed page keeps its scene when purgeLastScene runs; removeAnalysisScreens does not look at
// this set.
void Shell::fixPage(Page page)
{
    m_fixed.insert(page);
}

bool Shell::isPageFixed(Page page) const
{
    return m_fixed.count(page) > 0;
}

void Shell::unfixAllPages()
{
    m_fixed.clear();
}

// Frees the scene of the second newest page in the history. It does nothing with fewer than two
// entries, for a fixed page, or for a page that is neither an analysis page, the loading page nor
// the bookmarks.
void Shell::purgeLastScene()
{
    if (m_history.size() < 2)
        return;
    const Page previous = m_history[m_history.size() - 2];
    if (isPageFixed(previous))
        return;
    QString scene;
    if (previous == Page::Loading || previous == Page::Bookmarks)
        scene = pageName(previous);
    else if (const AnalysisPageInfo* info = analysisPage(previous))
        scene = analysisScene(QLatin1String(info->name), m_app.settings.comparison);
    else
        return; // home stays, and the overlays are gone already
    platform::SceneManager& scenes = *m_app.runtime.scenes;
    // The history can name the same page twice, so the scene on the screen has to be ruled out
    // here.
    if (scenes.scene(scene) && scenes.currentSceneName() != scene)
        scenes.removeScene(scene);
}

void Shell::removeAnalysisScreens()
{
    platform::SceneManager& scenes = *m_app.runtime.scenes;
    // Both modes are gone through, whatever the setting is now, since the scenes of the two have
    // different names.
    for (const bool comparison : {false, true})
        for (const AnalysisPageInfo& page : analysisPages()) {
            const QString name = analysisScene(QLatin1String(page.name), comparison);
            if (scenes.scene(name) && scenes.currentSceneName() != name)
                scenes.removeScene(name);
        }
}

// Goes home and clears up after the page left. The checks on the loading page and on saved mode
// come first, because the steps below change the current page and may end that mode.
void Shell::btnHome(bool hideTextfields)
{
    // Home leaves saved mode: the kept figures go with the screens that show them.
    const bool leaveSaved = m_app.data->savedMode();
    if (m_current == Page::Loading || leaveSaved)
        m_app.data->cancel();
    // The text fields also stay hidden until the privacy policy has been confirmed.
    const bool hide = hideTextfields || !m_app.settings.confirmedPrivacyPolicy;
    platform::SceneParams params;
    if (hide)
        params.insert(QStringLiteral("hideTextfields"), true);
    m_app.runtime.scenes->gotoScene(QStringLiteral("home"), {}, params);
    setCurrentPage(Page::Home);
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
        // Pressing home again within the 800 ms restarts the wait, so the question comes once and
        // not twice.
        if (m_rateTimer)
            clock.cancel(m_rateTimer);
        m_rateTimer = clock.timer(800, [this] {
            // Cleared first, so that a later btnHome or the destructor does not cancel a timer
            // that has already fired.
            m_rateTimer = 0;
            flow::rateApp(m_app);
        });
    }
    hideAllMenus();
    m_app.menu->select(1);
}

void Shell::btnSEO()
{
    openTab(2);
}

void Shell::btnLinks()
{
    openTab(3);
}

// Opens the first analysis page of a tab, and does nothing if the tab has none. The tab bar's
// selection is not touched here.
void Shell::openTab(int tab)
{
    const AnalysisPageInfo* first = firstPageOfTab(tab);
    if (!first)
        return;
    flow::goToPage(m_app, QLatin1String(first->name));
    setCurrentPage(first->page);
    setTitle(QLatin1String(first->title));
    // Compares addresses, which works because the page found is an entry of the table itself; only
    // the table's very first page has no arrow back.
    btnPrevious(first != &analysisPages().front());
    btnNext(true);
    btnHelp(false);
    showHeader(true);
    hideAllMenus();
}

// Without a tab the bar is left with nothing selected.
void Shell::changeScene(std::optional<int> tab)
{
    m_app.menu->deselectAll();
    if (tab)
        m_app.menu->pressButton(*tab);
}

// Leaves the history to nextPage and previousPage, which add the current page at their end.
void Shell::move(const AnalysisPageInfo& to, bool forward)
{
    m_current = to.page;
    flow::goToPage(m_app, QLatin1String(to.name), forward ? QStringLiteral("left") : QStringLiteral("right"));
    setTitle(QLatin1String(to.title));
}

void Shell::nextPage()
{
    // Both arrows are switched on first, and the cases below only switch off those that lead
    // nowhere.
    btnPrevious(true);
    btnNext(true);
    btnHelp(false);
    const Page from = m_current;
    const std::span<const AnalysisPageInfo> list = analysisPages();
    const AnalysisPageInfo* at = analysisPage(from);
    if (from == Page::Home || from == Page::Loading) {
        btnPrevious(false);
        btnNext(false);
    } else if (at && at != &list.back()) {
        // The neighbour in the table is the next page; the test for the last entry above keeps
        // this index in range.
        const AnalysisPageInfo& to = at[1];
        move(to, true);
        // The tab bar changes only when the step crosses into another tab.
        if (to.tab != at->tab)
            m_app.menu->select(to.tab);
        if (&to == &list.back())
            btnNext(false);
    } else if (at) {
        btnNext(false);
    }
    // Runs even when no case moved, so a press on the last page records that page again.
    addToHistory(m_current);
    if (m_app.gui)
        m_app.gui->deselectAllLinks();
}

// The mirror of nextPage, which also closes the country pickers and the winner/loser overlay.
void Shell::previousPage()
{
    btnPrevious(true);
    btnNext(true);
    btnHelp(false);
    const Page from = m_current;
    const std::span<const AnalysisPageInfo> list = analysisPages();
    const AnalysisPageInfo* at = analysisPage(from);
    if (from == Page::Loading) {
        btnPrevious(false);
        btnNext(false);
    } else if (at == &list.front()) {
        btnPrevious(false);
    } else if (at) {
        // The first entry was handled above, so there is an entry before this one.
        const AnalysisPageInfo& to = at[-1];
        move(to, false);
        if (&to == &list.front())
            btnPrevious(false);
        if (to.tab != at->tab)
            m_app.menu->select(to.tab);
    } else if (from == Page::CountryCode || from == Page::CountryCodeWL) {
        // The country pickers close as the back key closes them.
        m_app.runtime.scenes->goBack();
    } else if (from == Page::WinnerLoser) {
        m_app.runtime.scenes->hideOverlay({platform::Effect::SlideRight, 500});
        // Assigned directly, because setCurrentPage would add home to the history and the common
        // step below adds it once already.
        m_current = Page::Home;
        m_app.menu->select(1);
    }
    addToHistory(m_current);
    if (m_app.gui)
        m_app.gui->deselectAllLinks();
}

// btnHome and openTab end with this, so that a slide-in menu does not stay open over the new page.
void Shell::hideAllMenus()
{
    if (m_view.favmenu)
        m_view.favmenu->hide(true);
    if (m_view.androidMenu)
        m_view.androidMenu->hide(true);
}

bool Shell::headerShown() const
{
    return m_view.header && m_view.header->isVisible();
}
// The buttons' own state, whether or not the header shows.
bool Shell::previousShown() const
{
    return m_view.previous && m_view.previous->isVisibleTo(m_view.header);
}
bool Shell::nextShown() const
{
    return m_view.next && m_view.next->isVisibleTo(m_view.header);
}
// Empty while there is no title object; the shadow holds the same text, as setTitle writes both.
QString Shell::title() const
{
    return m_view.title ? m_view.title->text() : QString();
}

} // namespace mod
