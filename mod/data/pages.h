#pragma once
// The pages of the app: the screens and the states inside them that the back key, the swipes
// and the tab bar tell apart; and the analysis pages, in their order: the one list that the
// shell's page moves and titles, the data service's reset and the screen registry read.
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <span>

namespace mod {

// Each page's name is that of its scene and, where it loads, of its page record ("seo1",
// "winnerloser"); pageName() gives it.
enum class Page {
    Home,
    Loading,
    Seo1,
    Seo2,
    Seo3,
    Seo4,
    Links1,
    Links2,
    Links3,
    WinnerLoser,
    Bookmarks,
    CountryCode,   // the home screen's country picker is open
    CountryCodeWL, // the country grid of the winners and losers screen is open
    PrivacyPolicy,
    Register,
    Login,
};

QLatin1StringView pageName(Page page);
// The page of that name, or nothing for a name that is no page.
std::optional<Page> pageNamed(QStringView name);

struct AnalysisPageInfo {
    Page page;
    const char* name;  // "seo1" .. "links3"; the scene is analysisScene(name, comparison)
    const char* title; // the header title
    int tab;           // the tab-menu button that is lit while the page shows
};

// The seven analysis pages; previous and next step through them in this order.
std::span<const AnalysisPageInfo> analysisPages();
// The entry of a page, or nothing for a page that is not an analysis page.
const AnalysisPageInfo* analysisPage(Page page);
const AnalysisPageInfo* analysisPage(const QString& name);
QStringList analysisPageNames();
// The first page of a tab (SEO 1/4 for the SEO tab), or nothing.
const AnalysisPageInfo* firstPageOfTab(int tab);

// Scene names of the analysis screens: "default/seo1" for one domain, "comparison/seo1"
// for two. Every other screen is registered under its plain name ("home", "loading").
QString analysisScene(const QString& page, bool comparison);
// The header title of an analysis page; empty for any other name.
QString pageTitle(const QString& page);

} // namespace mod
