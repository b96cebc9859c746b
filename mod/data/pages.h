#pragma once
// The analysis pages, in their order: the one list that the shell's page moves and titles,
// the data service's reset and the screen registry read.
#include <QString>
#include <QStringList>
#include <span>

namespace mod {

struct AnalysisPageInfo {
    const char* name;  // "seo1" .. "links3"; the scene is analysisScene(name, comparison)
    const char* title; // the header title
    int tab;           // the tab-menu button that is lit while the page shows
};

// The seven analysis pages; previous and next step through them in this order.
std::span<const AnalysisPageInfo> analysisPages();
// The entry of a page name, or nothing for a name that is not an analysis page.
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
