/*
 * Holds the table of web API calls and turns it into call records. The constructor of Data runs
 * registerCatalogue, which makes one record per row in table order and then appends the comparison
 * clones. Answers go the opposite way: the interpreter cuts the endpoint out of the request URL,
 * finds its row here, and uses the row's name to pick the rule and the records to fill. A row's
 * name, endpoint and position therefore all matter to other code.
 */
#include "mod/app/config.h"
#include "mod/data/data.h"
#include "mod/data/catalogue.h"

namespace mod {

namespace {

// The order decides which record callNumber finds and the order of the pages. One call a row.
// clang-format off
const CallEntry catalogue[] = {
    {"Update", "AppInternGetAppStatus", "GET", "update", "update", true, 0, Side::App},
    {"AppInternPutRegisterAppUser", "AppInternPutRegisterAppUser", "PUT", "email", "register", false, 0, Side::App},
    {"AppInternPutCheckAppUser", "AppInternPutCheckAppUser", "PUT", "emailpass", "login", false, 0, Side::App},
    {"AppInternPutResetPassword", "AppInternPutResetPassword", "PUT", "email", "resetpassword", false, 0, Side::App},
    {"Winner", "ResearchOrganicGetListSeoVisibilityTop100Winners", "GET", "countryWL", "winnerloser", true, 0, Side::App},
    {"Loser", "ResearchOrganicGetListSeoVisibilityTop100Losers", "GET", "countryWL", "winnerloser", true, 0, Side::App},
    {"OrganicVisibility", "ResearchOrganicGetValueSeoVisibility", "GET", "default", "seo", false, 0, Side::Analysed},
    {"OrganicVisibilityWorld", "ResearchOrganicGetValueSeoVisibilityWorld", "GET", "default", "seo", false, 0, Side::Analysed},
    {"OrganicSumKeywords", "ResearchOrganicGetCountDomainKeyword", "GET", "default", "seo", false, 0, Side::Analysed},
    {"OrganicSumTop10Keywords", "ResearchOrganicGetCountDomainKeywordFilter", "GET", "top10", "seo", false, 0, Side::Analysed},
    {"PaidVisibility", "ResearchPaidGetValuePaidVisibility", "GET", "default", "seo", false, 0, Side::Analysed},
    {"PaidSumKeywords", "ResearchPaidGetCountDomainKeyword", "GET", "default", "seo", false, 0, Side::Analysed},
    {"PaidSumTop1Keywords", "ResearchPaidGetCountDomainKeywordFilter", "GET", "top1", "seo", false, 0, Side::Analysed},
    {"OrganicRank", "ResearchOrganicGetValueSeoRank", "GET", "default", "seo", false, 0, Side::Analysed},
    {"PaidRank", "ResearchPaidGetValuePaidRank", "GET", "default", "seo", false, 0, Side::Analysed},
    {"PaidPerformance", "ResearchPaidGetValuePaidKpis", "GET", "currency", "seo", false, 0, Side::Analysed},
    {"OrganicGetListCompetitors", "ResearchOrganicGetListCompetitors", "GET", "default", "seo", false, 0, Side::Analysed},
    {"VisibilityOrganicHistoric", "ResearchOrganicGetListSeoVisibilityHistoric", "GET", "history", "seo3", false, 0, Side::Analysed},
    {"VisibilityPaidHistoric", "ResearchPaidGetListPaidVisibilityHistoric", "GET", "history", "seo3", false, 0, Side::Analysed},
    {"OrganicGetListRankingsDomain", "ResearchOrganicGetListRankingsDomainFilter", "GET", "default", "seo4", false, 0, Side::Analysed},
    {"LinksRank", "ResearchLinksGetValueLinkRank", "GET", "competitor", "links1", false, 0, Side::Analysed},
    {"LinksReferringDomains", "ResearchLinksGetCountReferringDomains", "GET", "urlonly", "links1", false, 0, Side::Analysed},
    {"LinksTPS", "ResearchLinksGetValuePageStrength", "GET", "urlonly", "links1", false, 0, Side::Analysed},
    {"LinksClassC", "ResearchLinksGetCountReferringIps", "GET", "urlonly", "links1", false, 0, Side::Analysed},
    {"LinksSumBacklinks", "ResearchLinksGetCountBacklinks", "GET", "urlonly", "links1", false, 0, Side::Analysed},
    {"LinksGetListBacklinks", "ResearchLinksGetListBacklinks", "GET", "urlonly", "links2", false, 25, Side::Analysed},
    {"LinksAnchorText", "ResearchLinksGetListLinktext", "GET", "urlonly", "links3", false, 10, Side::Analysed},
    {"LinksLinkedPages", "ResearchLinksGetListLinkedPages", "GET", "urlonly", "links3", false, 10, Side::Analysed},
};
// clang-format on

} // namespace

// The table has static storage, so the span and the entries it points to stay valid for the whole
// run.
std::span<const CallEntry> callCatalogue()
{
    return catalogue;
}

// The match is exact and case-sensitive, and the first row wins, so two rows sharing an endpoint
// would both be answered under the first one's name. The pointer leads into the static table and
// needs no freeing.
const CallEntry* callForEndpoint(const QString& endpoint)
{
    for (const CallEntry& e : catalogue)
        if (endpoint == QLatin1String(e.endpoint))
            return &e;
    // The interpreter takes this as "no rule" and drops the answer.
    return nullptr;
}

// Relies on m_calls being empty at the start, as it is in the constructor: only then does
// m_calls[i] belong to catalogue[i], which the clone loop below depends on.
void Data::registerCatalogue()
{
    const QString base = m_config.apiBase();
    for (const CallEntry& e : catalogue) {
        CallArgs args;
        args.name = QString::fromLatin1(e.name);
        // Base and endpoint are joined without a separator, so the base must bring its own.
        // Interpreter::endpointName undoes this step by cutting off the base and everything from
        // ".json".
        args.url = base + QString::fromLatin1(e.endpoint) + QStringLiteral(".json");
        args.method = QString::fromLatin1(e.method);
        args.params = QString::fromLatin1(e.params);
        args.page = QString::fromLatin1(e.page);
        args.fixed = e.fixed;
        // A 0 must leave the optional empty: CallRecord::request raises any limit it finds below
        // 10 to 10, so a stored 0 would be sent as limit=10.
        if (e.limit)
            args.limit = e.limit;
        create(args);
    }
    // A call about the analysed domain gets a comparison clone for the second one.
    const size_t primaries = m_calls.size();
    // The count is taken beforehand because clone() appends to m_calls while the loop runs. Clones
    // land behind all primaries: OrganicVisibility is row 7, so callNumber gives 7, and its clone,
    // the first one made, takes position 29.
    for (size_t i = 0; i < primaries; ++i)
        if (catalogue[i].side == Side::Analysed)
            m_calls[i]->clone();
}

} // namespace mod
