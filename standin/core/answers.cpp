/*
 * Maps an endpoint's name to the JSON of its answer, with the numbers drawn from Figures. Calls
 * without a url are settled first; the others share one Figures object built from url and country.
 * Parameters are read and converted without checks of their own, so a query that has not passed
 * Catalogue::checkQuery can make at() or stoi throw.
 */
#include "answers.h"
#include "figures.h"

#include <algorithm>

namespace standin {

using nlohmann::json;

namespace {

// The rows to return: the limit given, or the fallback, and at most 100. A limit of 1000 passes
// checkQuery but yields 100 here; no limit on a backlink list yields 25.
int limitOf(const Query& q, int fallback)
{
    auto it = q.find("limit");
    return std::min(100, it == q.end() ? fallback : std::stoi(it->second));
}

int intOf(const Query& q, const char* key)
{
    return std::stoi(q.at(key));
}

} // namespace

// Matches the empty value to the endpoint's shape, so that a reader expecting a list or an object
// still finds one. A Number has no empty form and becomes JSON null.
json Answers::emptyResponse(const Endpoint& endpoint)
{
    switch (endpoint.shape) {
    case Shape::Rows:
        return json::array();
    case Shape::Object:
        return json::object();
    case Shape::Number:
        return nullptr;
    }
    return nullptr;
}

std::optional<json> Answers::response(const Endpoint& endpoint, const Query& q, const Status& status,
                                      Figures::HistoryShape historyShape)
{
    const std::string_view name = endpoint.name;
    // app_id goes back as the text it came as, while the forced flag becomes the number 1 or 0.
    if (name == "AppInternGetAppStatus")
        return json{{"version", status.version}, {"forced_update", status.forced ? 1 : 0}, {"app_id", q.at("app_id")}};
    if (name == "ResearchOrganicGetListSeoVisibilityTop100Winners")
        return Figures::movers(q.at("countrycode"), true, 100);
    if (name == "ResearchOrganicGetListSeoVisibilityTop100Losers")
        return Figures::movers(q.at("countrycode"), false, 100);
    // The account calls end here, as their parameter sets hold no url. The branches above must
    // stay before this test because their queries have none either.
    if (!q.count("url"))
        return std::nullopt;

    // Backlink figures do not depend on the country; the rest do.
    auto country = q.count("countrycode") ? q.at("countrycode") : std::string("US");
    // The UrlOnly calls carry no countrycode and get "US", which merely fills the constructor's
    // argument.
    Figures f(q.at("url"), country);
    if (name == "ResearchOrganicGetValueSeoVisibility")
        return json{{"visibility", f.seoVisibility()}, {"trend", f.trend("organic")}};
    if (name == "ResearchPaidGetValuePaidVisibility")
        return json{{"visibility", f.paidVisibility()}, {"trend", f.trend("paid")}};
    if (name == "ResearchOrganicGetValueSeoVisibilityWorld")
        return json{{"sum", f.worldVisibility()}};
    if (name == "ResearchOrganicGetCountDomainKeyword")
        return f.keywordCount();
    if (name == "ResearchOrganicGetCountDomainKeywordFilter")
        return f.keywordCountBetween(intOf(q, "position_from"), intOf(q, "position_to"));
    if (name == "ResearchPaidGetCountDomainKeyword")
        return f.paidKeywordCount();
    if (name == "ResearchPaidGetCountDomainKeywordFilter")
        return f.paidKeywordCountBetween(intOf(q, "position_from"), intOf(q, "position_to"));
    // The nested braces make an array holding one object, since this endpoint's shape is Rows; the
    // rank and the link counts below do the same.
    if (name == "ResearchOrganicGetValueSeoRank")
        return json::array({{{"id", f.seoRank()}, {"domain", Figures::canonical(q.at("url"))}}});
    if (name == "ResearchPaidGetValuePaidRank")
        return json::array({{{"id", f.paidRank()}, {"domain", Figures::canonical(q.at("url"))}}});
    if (name == "ResearchPaidGetValuePaidKpis")
        return json{{"cpc", f.cpc()}, {"currency", q.at("currency")}};
    if (name == "ResearchOrganicGetListCompetitors")
        return f.competitors(12);
    if (name == "ResearchOrganicGetListSeoVisibilityHistoric")
        return f.history(Figures::History::Organic, q.at("date_from"), q.at("date_to"), historyShape);
    if (name == "ResearchPaidGetListPaidVisibilityHistoric")
        return f.history(Figures::History::Paid, q.at("date_from"), q.at("date_to"), historyShape);
    if (name == "ResearchOrganicGetListRankingsDomainFilter")
        return f.rankings(30);
    if (name == "ResearchLinksGetValueLinkRank")
        return json{{"rank", f.linkRank()}};
    if (name == "ResearchLinksGetCountReferringDomains")
        return json::array({{{"domainpopularity", f.referringDomains()}}});
    if (name == "ResearchLinksGetValuePageStrength")
        return json::array({{{"sr", f.pageStrength()}}});
    if (name == "ResearchLinksGetCountReferringIps")
        return json::array({{{"class_c", f.referringIps()}}});
    if (name == "ResearchLinksGetCountBacklinks")
        return json::array({{{"backlinks", f.backlinkCount()}}});
    if (name == "ResearchLinksGetListBacklinks")
        return f.backlinks(limitOf(q, 25));
    if (name == "ResearchLinksGetListLinktext")
        return f.anchorTexts(limitOf(q, 10));
    if (name == "ResearchLinksGetListLinkedPages")
        return f.linkedPages(limitOf(q, 10));
    // A name without a branch ends up here, so a new catalogue endpoint with a url also needs a
    // branch above.
    return std::nullopt;
}

} // namespace standin
