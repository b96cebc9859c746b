#include "mod/app/config.h"
#include "mod/data/data.h"
#include "mod/data/catalogue.h"

namespace mod {

namespace {

// The order decides which record callNumber finds and the order of the pages.
const CallEntry catalogue[] = {
    {"Update", "AppInternGetAppStatus", "GET", "update", "update", true, 0},
    {"AppInternPutRegisterAppUser", "AppInternPutRegisterAppUser", "PUT", "email", "register", false, 0},
    {"AppInternPutCheckAppUser", "AppInternPutCheckAppUser", "PUT", "emailpass", "login", false, 0},
    {"AppInternPutResetPassword", "AppInternPutResetPassword", "PUT", "email", "resetpassword", false, 0},
    {"Winner", "ResearchOrganicGetListSeoVisibilityTop100Winners", "GET", "countryWL", "winnerloser", true, 0},
    {"Loser", "ResearchOrganicGetListSeoVisibilityTop100Losers", "GET", "countryWL", "winnerloser", true, 0},
    {"OrganicVisibility", "ResearchOrganicGetValueSeoVisibility", "GET", "default", "seo", false, 0},
    {"OrganicVisibilityWorld", "ResearchOrganicGetValueSeoVisibilityWorld", "GET", "default", "seo", false, 0},
    {"OrganicSumKeywords", "ResearchOrganicGetCountDomainKeyword", "GET", "default", "seo", false, 0},
    {"OrganicSumTop10Keywords", "ResearchOrganicGetCountDomainKeywordFilter", "GET", "top10", "seo", false, 0},
    {"PaidVisibility", "ResearchPaidGetValuePaidVisibility", "GET", "default", "seo", false, 0},
    {"PaidSumKeywords", "ResearchPaidGetCountDomainKeyword", "GET", "default", "seo", false, 0},
    {"PaidSumTop1Keywords", "ResearchPaidGetCountDomainKeywordFilter", "GET", "top1", "seo", false, 0},
    {"OrganicRank", "ResearchOrganicGetValueSeoRank", "GET", "default", "seo", false, 0},
    {"PaidRank", "ResearchPaidGetValuePaidRank", "GET", "default", "seo", false, 0},
    {"PaidPerformance", "ResearchPaidGetValuePaidKpis", "GET", "currency", "seo", false, 0},
    {"OrganicGetListCompetitors", "ResearchOrganicGetListCompetitors", "GET", "default", "seo", false, 0},
    {"VisibilityOrganicHistoric", "ResearchOrganicGetListSeoVisibilityHistoric", "GET", "history", "seo3", false, 0},
    {"VisibilityPaidHistoric", "ResearchPaidGetListPaidVisibilityHistoric", "GET", "history", "seo3", false, 0},
    {"OrganicGetListRankingsDomain", "ResearchOrganicGetListRankingsDomainFilter", "GET", "default", "seo4", false, 0},
    {"LinksRank", "ResearchLinksGetValueLinkRank", "GET", "competitor", "links1", false, 0},
    {"LinksReferringDomains", "ResearchLinksGetCountReferringDomains", "GET", "urlonly", "links1", false, 0},
    {"LinksTPS", "ResearchLinksGetValuePageStrength", "GET", "urlonly", "links1", false, 0},
    {"LinksClassC", "ResearchLinksGetCountReferringIps", "GET", "urlonly", "links1", false, 0},
    {"LinksSumBacklinks", "ResearchLinksGetCountBacklinks", "GET", "urlonly", "links1", false, 0},
    {"LinksGetListBacklinks", "ResearchLinksGetListBacklinks", "GET", "urlonly", "links2", false, 25},
    {"LinksAnchorText", "ResearchLinksGetListLinktext", "GET", "urlonly", "links3", false, 10},
    {"LinksLinkedPages", "ResearchLinksGetListLinkedPages", "GET", "urlonly", "links3", false, 10},
};

// Calls from this position on serve the analysed domain and get a comparison clone.
constexpr size_t FirstClonedCall = 6;

} // namespace

std::span<const CallEntry> callCatalogue() { return catalogue; }

const CallEntry* callForEndpoint(const QString& endpoint)
{
    for (const CallEntry& e : catalogue)
        if (endpoint == QLatin1String(e.endpoint))
            return &e;
    return nullptr;
}

void Data::registerCatalogue()
{
    const QString base = m_config.apiBase();
    for (const CallEntry& e : catalogue) {
        CallArgs args;
        args.name = QString::fromLatin1(e.name);
        args.url = base + QString::fromLatin1(e.endpoint) + QStringLiteral(".json");
        args.method = QString::fromLatin1(e.method);
        args.params = QString::fromLatin1(e.params);
        args.page = QString::fromLatin1(e.page);
        args.fixed = e.fixed;
        if (e.limit)
            args.limit = e.limit;
        create(args);
    }
    const size_t primaries = m_calls.size();
    for (size_t i = FirstClonedCall; i < primaries; ++i)
        m_calls[i]->clone();
}

} // namespace mod
