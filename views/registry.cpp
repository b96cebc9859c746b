/*
 * Connects scene names with the classes that build them and hands the share module its lists.
 * registerScreens only stores factories; a screen is constructed when its factory is called. The
 * shared lists are derived from the same tables as the list pages, so a changed column reaches
 * both.
 */
#include "registry.h"

#include "mod/app/app.h"
#include "mod/data/pages.h"
#include "mod/shell/report_csv.h"
#include "platform/scene/runtime.h"
#include "views/overlays/help.h"
#include "views/page/historypage.h"
#include "views/page/listcolumns.h"
#include "views/page/listpage.h"
#include "views/page/overviewpage.h"
#include "views/home/home.h"
#include "views/loading/loading.h"
#include "views/overlays/privacypolicy.h"
#include "views/lists/bookmarks.h"
#include "views/account/login.h"
#include "views/account/register.h"
#include "views/lists/winnerloser.h"

#include <functional>
#include <memory>

namespace views {

namespace {

// The arguments are taken and captured by value because the factory runs after this call has
// returned. The app is captured by reference and must outlive the registered scenes.
template <typename Screen, typename... Args> void add(mod::App& app, const QString& name, Args... args)
{
    app.runtime.scenes->registerScene(name, [&app, args...] { return std::make_unique<Screen>(app, args...); });
}

// The lists the share writes as files, from the columns the list pages show.
std::vector<mod::share::SharedList> sharedLists()
{
    std::vector<mod::share::SharedList> out;
    for (const ListPageTable* table : {&seo4Table(), &links2Table(), &links3Table()})
        for (const ListSection& section : table->sections) {
            // The section title becomes a lower-case name with hyphens: "Top Pages" would give
            // "top-pages". The columns start empty and are added below.
            mod::share::SharedList list{table->page,         section.title.toLower().replace(u' ', u'-'),
                                        section.call,        {},
                                        section.visitorRows, section.registeredRows};
            // The last member is true for columns drawn as figures or positions and false for text
            // and custom ones.
            for (const ListColumn& c : section.columns)
                list.columns.push_back(
                    {c.heading, c.key, c.kind == ListColumn::Kind::Figure || c.kind == ListColumn::Kind::Position});
            out.push_back(std::move(list));
        }
    return out;
}

} // namespace

void registerScreens(mod::App& app)
{
    mod::share::setSharedLists(sharedLists());
    // The seven analysis pages, for one domain and for two: the page pattern each is built
    // on and its table. Scenes are named by mod::analysisScene(page, comparison).
    for (const bool comparison : {false, true}) {
        // Called for seven pages in each of two rounds, this gives 14 scene names.
        const auto scene
            = [comparison](const char* page) { return mod::analysisScene(QLatin1String(page), comparison); };
        // std::cref makes the factory hold a reference to the static table. A plain argument would
        // be copied into the factory, and the page's own reference would then depend on that copy.
        add<OverviewPage>(app, scene("seo1"), std::cref(seo1Fields()), comparison);
        add<OverviewPage>(app, scene("seo2"), std::cref(seo2Fields()), comparison);
        add<HistoryPage>(app, scene("seo3"), comparison);
        add<ListPage>(app, scene("seo4"), std::cref(seo4Table()), comparison);
        add<OverviewPage>(app, scene("links1"), std::cref(links1Fields()), comparison);
        add<ListPage>(app, scene("links2"), std::cref(links2Table()), comparison);
        add<ListPage>(app, scene("links3"), std::cref(links3Table()), comparison);
    }
    // One line per other screen.
    add<PrivacyPolicy>(app, QStringLiteral("privacypolicy"));
    add<Help>(app, QStringLiteral("help"));
    add<Register>(app, QStringLiteral("register"));
    add<Login>(app, QStringLiteral("login"));
    add<WinnerLoser>(app, QStringLiteral("winnerloser"));
    add<Bookmarks>(app, QStringLiteral("bookmarks"));
    add<Home>(app, QStringLiteral("home"));
    add<Loading>(app, QStringLiteral("loading"));
}

} // namespace views
