// The favicon menu as the site icons drive it: opened for one icon's domain, with the
// bookmark entry only while the domain is not bookmarked yet, and, where the platform has a
// share sheet, the page shared as a picture, the analysis as a report and a list page's
// lists as spreadsheet files.
#include "mod/shell/siteicons.h"

#include "mod/shell/slidemenu.h"
#include "mod/app/app.h"
#include "mod/format/format.h"
#include "mod/format/persistence.h"
#include "mod/shell/report.h"
#include "mod/shell/report_csv.h"
#include "mod/shell/share.h"
#include "mod/shell/shell.h"
#include "platform/scene/runtime.h"

namespace mod {

namespace {

void moveToEnd(AndroidMenu& menu, const QString& name)
{
    const std::vector<AndroidMenu::Row>& rows = menu.buttons();
    if (rows.empty() || rows.back().name == name)
        return;
    for (const AndroidMenu::Row& r : rows) {
        if (r.name != name)
            continue;
        const QString title = r.title;
        const AndroidMenu::Action action = r.listener;
        menu.removeButton(name);
        menu.addButton(name, title, action);
        return;
    }
}

} // namespace

void Favicons::addShareEntry()
{
    AndroidMenu* menu = m_app.shell->view().favmenu.get();
    if (!menu)
        return;
    const auto domainOf = [this](const AndroidMenu::Params& p) {
        const bool second = !p.empty() && p.front().readsAsNumber() && p.front().number() == 2;
        return second ? m_app.settings.url2 : m_app.settings.url;
    };
    // After the shell's own entries; they share the domain of the icon the menu is open for.
    menu->addButton(QStringLiteral("sharepage"), QStringLiteral("Share this page"),
                    [this, domainOf](const AndroidMenu::Params& p) {
                        const QString domain = domainOf(p);
                        // On the next frame: drawing a tall screen takes a while,
                        // and the menu's fading dimming must not wait for it in this one.
                        std::weak_ptr<int> alive = m_alive;
                        m_app.runtime.clock.timer(0, [this, alive, domain] {
                            if (alive.lock())
                                share::sharePage(m_app, domain);
                        });
                    });
    menu->addButton(QStringLiteral("sharereport"), QStringLiteral("Share report (PDF)"),
                    [this, domainOf](const AndroidMenu::Params& p) { m_reports->shareReport(domainOf(p)); });
    menu->addButton(QStringLiteral("sharelists"), QStringLiteral("Share lists (CSV)"),
                    [this, domainOf](const AndroidMenu::Params& p) { m_reports->shareLists(domainOf(p)); });
}

void Favicons::highlight(int index)
{
    for (int slot = 1; slot <= Slots; ++slot)
        if (platform::Image* img = m_image[slot - 1]) {
            m_app.runtime.tweens->cancelAll(img);
            img->setAlpha(slot == index ? 1.0 : Faint);
        }
}

void Favicons::btnFavicon(int index)
{
    Shell& shell = *m_app.shell;
    AndroidMenu* menu = shell.view().favmenu.get();
    if (!menu || index < 1 || index > Slots)
        return;
    const QString& domain = index == 2 ? m_app.settings.url2requested : m_app.settings.urlrequested;
    const bool bookmarked = m_app.persistence->doesBookmarkExist(domain);
    // A hidden row keeps its place: the bookmark entry, while hidden, goes last so that it
    // leaves no gap above the share entries, which keep their order otherwise (a moved row is
    // made anew, so this comes first). The lists' entry, shown on list pages only, is last.
    const QStringList shares{QStringLiteral("sharepage"), QStringLiteral("sharereport"), QStringLiteral("sharelists")};
    if (bookmarked)
        moveToEnd(*menu, QStringLiteral("addbookmark"));
    else
        for (const QString& name : shares)
            moveToEnd(*menu, name);
    if (bookmarked)
        menu->hideButton(QStringLiteral("addbookmark"));
    else
        menu->showButton(QStringLiteral("addbookmark"));
    const bool canShare = m_app.runtime.native->canShare();
    const bool lists = !share::sharedListsOf(pageName(shell.currentPage())).empty();
    for (const QString& name : shares) {
        if (canShare && (name != shares.back() || lists))
            menu->showButton(name);
        else
            menu->hideButton(name);
    }
    menu->changeTitle(QStringLiteral("url"), format::shortUrl(domain, 26, 20));

    // The dimming rectangle lies in the header's layer under the icons, which stay bright
    // above it; the layer is moved so that the rectangle covers the visible screen.
    if (platform::Group* dim = shell.view().dimLayer; dim && shell.view().header) {
        const platform::Stage& stage = *m_app.runtime.stage;
        dim->setPosition(stage.screenOriginX(), stage.screenOriginY() - shell.view().header->y());
    }
    AndroidMenu::ToggleArgs args;
    args.params = AndroidMenu::Params{platform::Value(index)};
    args.index = index;
    args.groupOnTop = shell.view().dimLayer;
    args.onBegin = [this, index] { highlight(index); };
    args.onCompleteUndo = [this] { highlight(0); };
    // A closed menu opens, however it was closed and whichever icon it was last open for:
    // a touch on an icon never only forgets the icon.
    menu->toggle(args);
}

} // namespace mod
