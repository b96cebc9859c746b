#include "registry.h"

#include "mod/app/app.h"
#include "mod/data/pages.h"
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

template <typename Screen, typename... Args>
void add(mod::App& app, const QString& name, Args... args)
{
    app.runtime.scenes->registerScene(name, [&app, args...] {
        return std::make_unique<Screen>(app, args...);
    });
}

} // namespace

void registerScreens(mod::App& app)
{
    // The seven analysis pages, for one domain and for two: the page pattern each is built
    // on and its table. Scenes are named by mod::analysisScene(page, comparison).
    for (const bool comparison : {false, true}) {
        const auto scene = [comparison](const char* page) { return mod::analysisScene(QLatin1String(page), comparison); };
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
