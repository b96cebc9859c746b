#include "registry.h"

#include "mod/app/app.h"
#include "mod/data/pages.h"
#include "mod/shell/report_csv.h"
#include "platform/scene/runtime.h"
#include "views/overlays/help.h"
#include "views/home/home.h"
#include "views/loading/loading.h"
#include "views/comparison/seo1.h"
#include "views/comparison/seo2.h"
#include "views/comparison/seo3.h"
#include "views/comparison/seo4.h"
#include "views/comparison/links1.h"
#include "views/comparison/links2.h"
#include "views/comparison/links3.h"
#include "views/default/seo1.h"
#include "views/default/seo2.h"
#include "views/default/seo3.h"
#include "views/default/seo4.h"
#include "views/default/links1.h"
#include "views/default/links2.h"
#include "views/default/links3.h"
#include "views/overlays/privacypolicy.h"
#include "views/lists/bookmarks.h"
#include "views/account/login.h"
#include "views/account/register.h"
#include "views/lists/winnerloser.h"
#include "views/page/listcolumns.h"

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

// The lists the share writes as files, from the columns the list pages show.
std::vector<mod::share::SharedList> sharedLists()
{
    std::vector<mod::share::SharedList> out;
    for (const ListPageTable* table : {&seo4Table(), &links2Table(), &links3Table()})
        for (const ListSection& section : table->sections) {
            mod::share::SharedList list{table->page, section.title.toLower().replace(u' ', u'-'), section.call,
                                        {}, section.visitorRows, section.registeredRows};
            for (const ListColumn& c : section.columns)
                list.columns.push_back({c.heading, c.key,
                                        c.kind == ListColumn::Kind::Figure || c.kind == ListColumn::Kind::Position});
            out.push_back(std::move(list));
        }
    return out;
}

} // namespace

void registerScreens(mod::App& app)
{
    mod::share::setSharedLists(sharedLists());
    // One line per screen. Analysis screens go under mod::analysisScene(page, comparison).
    add<DefaultSeo1>(app, mod::analysisScene(QStringLiteral("seo1"), false));
    add<DefaultSeo2>(app, mod::analysisScene(QStringLiteral("seo2"), false));
    add<ComparisonSeo1>(app, mod::analysisScene(QStringLiteral("seo1"), true));
    add<ComparisonSeo2>(app, mod::analysisScene(QStringLiteral("seo2"), true));
    add<DefaultSeo3>(app, mod::analysisScene(QStringLiteral("seo3"), false));
    add<ComparisonSeo3>(app, mod::analysisScene(QStringLiteral("seo3"), true));
    add<DefaultSeo4>(app, mod::analysisScene(QStringLiteral("seo4"), false));
    add<ComparisonSeo4>(app, mod::analysisScene(QStringLiteral("seo4"), true));
    add<DefaultLinks1>(app, mod::analysisScene(QStringLiteral("links1"), false));
    add<ComparisonLinks1>(app, mod::analysisScene(QStringLiteral("links1"), true));
    add<DefaultLinks2>(app, mod::analysisScene(QStringLiteral("links2"), false));
    add<ComparisonLinks2>(app, mod::analysisScene(QStringLiteral("links2"), true));
    add<DefaultLinks3>(app, mod::analysisScene(QStringLiteral("links3"), false));
    add<ComparisonLinks3>(app, mod::analysisScene(QStringLiteral("links3"), true));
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
