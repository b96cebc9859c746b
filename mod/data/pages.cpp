/*
 * Converts between Page values and their text names, and finds analysis pages by page, name or
 * tab. Two constant tables hold the data: kNames is indexed by the enum value, while kPages is
 * searched from the front, so its row order decides which page comes first. Both tables are
 * static, so the pointers and spans handed out stay valid for the whole run.
 */
#include "mod/data/pages.h"

#include <iterator>

namespace mod {

namespace {

// In the order of the enum.
constexpr const char* kNames[] = {
    "home",   "loading",     "seo1",      "seo2",        "seo3",          "seo4",          "links1",   "links2",
    "links3", "winnerloser", "bookmarks", "countrycode", "countrycodeWL", "privacypolicy", "register", "login",
};
// Fails the build when a page inserted before Login has no name; two swapped names would still
// pass.
static_assert(std::size(kNames) == size_t(Page::Login) + 1);

// Tab 2 is the SEO tab, tab 3 the Links tab.
constexpr AnalysisPageInfo kPages[] = {
    {Page::Seo1, "seo1", "SEO 1/4", 2},       {Page::Seo2, "seo2", "SEO 2/4", 2},
    {Page::Seo3, "seo3", "SEO 3/4", 2},       {Page::Seo4, "seo4", "SEO 4/4", 2},
    {Page::Links1, "links1", "Links 1/3", 3}, {Page::Links2, "links2", "Links 2/3", 3},
    {Page::Links3, "links3", "Links 3/3", 3},
};

} // namespace

QLatin1StringView pageName(Page page)
{
    // There is no range check, so page must be one of the enumerators.
    return QLatin1StringView(kNames[size_t(page)]);
}

std::optional<Page> pageNamed(QStringView name)
{
    // The position found is the enum value: "seo3" stands at 4, and Page(4) is Seo3. Case matters.
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == QLatin1StringView(kNames[i]))
            return Page(i);
    return std::nullopt;
}

std::span<const AnalysisPageInfo> analysisPages()
{
    return kPages;
}

const AnalysisPageInfo* analysisPage(Page page)
{
    for (const AnalysisPageInfo& p : kPages)
        if (p.page == page)
            return &p;
    return nullptr;
}

const AnalysisPageInfo* analysisPage(const QString& name)
{
    for (const AnalysisPageInfo& p : kPages)
        if (name == QLatin1String(p.name))
            return &p;
    return nullptr;
}

QStringList analysisPageNames()
{
    QStringList names;
    for (const AnalysisPageInfo& p : kPages)
        names.append(QLatin1String(p.name));
    return names;
}

const AnalysisPageInfo* firstPageOfTab(int tab)
{
    for (const AnalysisPageInfo& p : kPages)
        if (p.tab == tab)
            return &p;
    return nullptr;
}

QString analysisScene(const QString& page, bool comparison)
{
    return (comparison ? QStringLiteral("comparison/") : QStringLiteral("default/")) + page;
}

QString pageTitle(const QString& page)
{
    const AnalysisPageInfo* p = analysisPage(page);
    return p ? QLatin1String(p->title) : QString();
}

} // namespace mod
