/*
 * Turns a constant table of web API calls into the call records of Data. registerCatalogue() walks
 * the rows in order, builds a CallArgs from each and passes it to create(), then clones the calls
 * that belong to the analysed domain. The cloning goes by position and not by name, so the table
 * order and FirstClonedCall have to be changed together.
 */
#include "config.h"
#include "data.h"

namespace mod {

namespace {

// One row of the table; the texts are literals and become QStrings only at registration.
struct Entry {
    // The name the call is registered under; each row has a different one.
    const char* name;
    // Appended directly to apiBase(), with no separator added between them.
    const char* file;
    // GET or PUT; the three account calls are the PUT rows.
    const char* method;
    // A keyword and not a finished query string; many rows share one, such as "urlonly".
    const char* params;
    // Groups the calls: eleven rows share "seo". That value, like "update" and "resetpassword", is
    // not among the names pageNamed() knows, so it cannot be turned into a Page there.
    const char* page;
    // True only for Update, Winner and Loser, which all stand before FirstClonedCall and so get no
    // clone.
    bool fixed;
    int limit; // 0: none
};

// The order decides which record getIDbyName finds and the order of the pages.
const Entry catalogue[] = {
    {"Update", "AppInternGetAppStatus.json", "GET", "update", "update", true, 0},
    {"AppInternPutRegisterAppUser", "AppInternPutRegisterAppUser.json", "PUT", "email", "register", false, 0},
    {"AppInternPutCheckAppUser", "AppInternPutCheckAppUser.json", "PUT", "emailpass", "login", false, 0},
    {"AppInternPutResetPassword", "AppInternPutResetPassword.json", "PUT", "email", "resetpassword", false, 0},
    {"Winner", "ResearchOrganicGetListSeoVisibilityTop100Winners.json", "GET", "countryWL", "winnerloser", true, 0},
    {"Loser", "ResearchOrganicGetListSeoVisibilityTop100Losers.json", "GET", "countryWL", "winnerloser", true, 0},
    {"OrganicVisibility", "ResearchOrganicGetValueSeoVisibility.json", "GET", "default", "seo", false, 0},
    {"OrganicVisibilityWorld", "ResearchOrganicGetValueSeoVisibilityWorld.json", "GET", "default", "seo", false, 0},
    {"OrganicSumKeywords", "ResearchOrganicGetCountDomainKeyword.json", "GET", "default", "seo", false, 0},
    {"OrganicSumTop10Keywords", "ResearchOrganicGetCountDomainKeywordFilter.json", "GET", "top10", "seo", false, 0},
    {"PaidVisibility", "ResearchPaidGetValuePaidVisibility.json", "GET", "default", "seo", false, 0},
    {"PaidSumKeywords", "ResearchPaidGetCountDomainKeyword.json", "GET", "default", "seo", false, 0},
    {"PaidSumTop1Keywords", "ResearchPaidGetCountDomainKeywordFilter.json", "GET", "top1", "seo", false, 0},
    {"OrganicRank", "ResearchOrganicGetValueSeoRank.json", "GET", "default", "seo", false, 0},
    {"PaidRank", "ResearchPaidGetValuePaidRank.json", "GET", "default", "seo", false, 0},
    {"PaidPerformance", "ResearchPaidGetValuePaidKpis.json", "GET", "currency", "seo", false, 0},
    {"OrganicGetListCompetitors", "ResearchOrganicGetListCompetitors.json", "GET", "default", "seo", false, 0},
    {"VisibilityOrganicHistoric", "ResearchOrganicGetListSeoVisibilityHistoric.json", "GET", "history", "seo3", false, 0},
    {"VisibilityPaidHistoric", "ResearchPaidGetListPaidVisibilityHistoric.json", "GET", "history", "seo3", false, 0},
    {"OrganicGetListRankingsDomain", "ResearchOrganicGetListRankingsDomainFilter.json", "GET", "default", "seo4", false, 0},
    {"LinksRank", "ResearchLinksGetValueLinkRank.json", "GET", "competitor", "links1", false, 0},
    {"LinksReferringDomains", "ResearchLinksGetCountReferringDomains.json", "GET", "urlonly", "links1", false, 0},
    {"LinksTPS", "ResearchLinksGetValuePageStrength.json", "GET", "urlonly", "links1", false, 0},
    {"LinksClassC", "ResearchLinksGetCountReferringIps.json", "GET", "urlonly", "links1", false, 0},
    {"LinksSumBacklinks", "ResearchLinksGetCountBacklinks.json", "GET", "urlonly", "links1", false, 0},
    {"LinksGetListBacklinks", "ResearchLinksGetListBacklinks.json", "GET", "urlonly", "links2", false, 25},
    {"LinksAnchorText", "ResearchLinksGetListLinktext.json", "GET", "urlonly", "links3", false, 10},
    {"LinksLinkedPages", "ResearchLinksGetListLinkedPages.json", "GET", "urlonly", "links3", false, 10},
};

// Calls from this position on serve the analysed domain and get a comparison clone.
constexpr size_t FirstClonedCall = 6;

} // namespace

// Expects m_calls to be empty on entry, with create() adding one record per row; otherwise the
// positions used for cloning would no longer match the table.
void Data::registerCatalogue()
{
    const QString base = m_config.apiBase();
    for (const Entry& e : catalogue) {
        CallArgs args;
        args.name = QString::fromLatin1(e.name);
        args.url = base + QString::fromLatin1(e.file);
        args.method = QString::fromLatin1(e.method);
        args.params = QString::fromLatin1(e.params);
        args.page = QString::fromLatin1(e.page);
        args.fixed = e.fixed;
        // A zero is not copied, so CallArgs keeps its own default limit; LinksGetListBacklinks
        // sets 25.
        if (e.limit)
            args.limit = e.limit;
        create(args);
    }
    // The count is fixed before cloning, so records that clone() may add to m_calls are not cloned
    // in turn. With 28 rows, positions 6 to 27 are cloned, 22 in all; a new row placed before
    // OrganicVisibility would shift them and give Loser a clone.
    const size_t primaries = m_calls.size();
    for (size_t i = FirstClonedCall; i < primaries; ++i)
        m_calls[i]->clone();
}

} // namespace mod
