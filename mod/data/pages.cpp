#include "mod/data/pages.h"

namespace mod {

namespace {

// Tab 2 is the SEO tab, tab 3 the Links tab.
constexpr AnalysisPageInfo kPages[] = {
    {"seo1", "SEO 1/4", 2},     {"seo2", "SEO 2/4", 2},     {"seo3", "SEO 3/4", 2},     {"seo4", "SEO 4/4", 2},
    {"links1", "Links 1/3", 3}, {"links2", "Links 2/3", 3}, {"links3", "Links 3/3", 3},
};

} // namespace

std::span<const AnalysisPageInfo> analysisPages() { return kPages; }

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
