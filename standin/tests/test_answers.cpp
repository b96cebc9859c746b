// The answers carry the members, types and row counts that the app's interpreter reads.
#include "standin_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>

using namespace standin;
using namespace standin::test;
using nlohmann::json;

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// The country defaults to Germany; calls that take no country write their pairs out by hand.
Params site(const std::string& domain, const std::string& country = "DE")
{
    return {{"url", domain}, {"countrycode", country}};
}

// Gives the "response" member, or null when the document has none. The check for an error is not
// fatal, so the caller goes on with that null. With no answer at all f.json() returns null, and
// value() then throws, which ends the test as failed.
json responseOf(StandinFixture& f, const std::string& call, const Params& params)
{
    json doc = f.json(call, params);
    EXPECT_FALSE(doc.contains("error_message")) << call << ": " << doc.dump();
    return doc.value("response", json());
}

} // namespace

TEST(StandinAnswers, ScalarCallsGiveNumbersWhereTheAppLooks)
{
    StandinFixture f;
    for (const char* call : {"ResearchOrganicGetValueSeoVisibility", "ResearchPaidGetValuePaidVisibility"}) {
        json r = responseOf(f, call, site("zalando.de"));
        ASSERT_TRUE(r["visibility"].is_number()) << call;
        const json& trend = r["trend"];
        ASSERT_TRUE(trend["per"].is_number()) << call;
        // The arrow must follow the percentage with a dead band of half a point either way: 0.6
        // gives 1, -0.7 gives -1, and 0.5 itself still gives 0.
        int expected = trend["per"].get<double>() > 0.5 ? 1 : (trend["per"].get<double>() < -0.5 ? -1 : 0);
        EXPECT_EQ(trend["trend"], expected) << call;
    }
    EXPECT_GT(responseOf(f, "ResearchOrganicGetValueSeoVisibilityWorld", site("zalando.de"))["sum"].get<double>(), 0);
    // The competitors travel as one comma-separated value. Ranks count from 1, so a 0 would be
    // wrong even for the strongest site.
    EXPECT_GE(responseOf(f, "ResearchLinksGetValueLinkRank",
                         {{"url", "zalando.de"}, {"countrycode", "DE"}, {"competitors", "otto.de,amazon.de"}})["rank"]
                  .get<double>(),
              1);

    struct RowCall {
        const char* call;
        const char* member;
    };
    // These answers are arrays, and the figure sits in the first row rather than in the response
    // itself.
    for (RowCall rc :
         {RowCall{"ResearchOrganicGetValueSeoRank", "id"}, RowCall{"ResearchPaidGetValuePaidRank", "id"}}) {
        json r = responseOf(f, rc.call, site("zalando.de"));
        ASSERT_TRUE(r.is_array() && !r.empty()) << rc.call;
        EXPECT_TRUE(r[0][rc.member].is_number_integer()) << rc.call;
    }
    // The link figures take no country, so site() is not used here.
    for (RowCall rc : {RowCall{"ResearchLinksGetCountBacklinks", "backlinks"},
                       RowCall{"ResearchLinksGetCountReferringDomains", "domainpopularity"},
                       RowCall{"ResearchLinksGetValuePageStrength", "sr"},
                       RowCall{"ResearchLinksGetCountReferringIps", "class_c"}}) {
        json r = responseOf(f, rc.call, {{"url", "zalando.de"}});
        ASSERT_TRUE(r.is_array() && !r.empty()) << rc.call;
        EXPECT_TRUE(r[0][rc.member].is_number_integer()) << rc.call;
    }
}

TEST(StandinAnswers, CountsAreWholeNumbersAndFiltersTakeAPart)
{
    StandinFixture f;
    const std::string month = "202401";
    // A count is the bare "response" value, not an object or a row. is_number_integer() refuses
    // 12.0 as well as "12". The -1 for anything that is not a number lets the comparisons below
    // fail too instead of throwing.
    auto count = [&](const char* call, Params p) {
        json r = responseOf(f, call, p);
        EXPECT_TRUE(r.is_number_integer()) << call << ": " << r.dump();
        return r.is_number() ? r.get<long long>() : -1;
    };
    auto filtered = [&](const char* call, const char* to) {
        Params p = site("amazon.de");
        // The range starts at position 1, so "10" asks for the first ten positions and "1" for the
        // top one only.
        p.insert(p.end(), {{"year_month", month}, {"position_from", "1"}, {"position_to", to}});
        return count(call, p);
    };
    long long keywords = count("ResearchOrganicGetCountDomainKeyword", site("amazon.de"));
    long long top10 = filtered("ResearchOrganicGetCountDomainKeywordFilter", "10");
    long long paid = count("ResearchPaidGetCountDomainKeyword", site("amazon.de"));
    long long top1 = filtered("ResearchPaidGetCountDomainKeywordFilter", "1");
    // The organic filter must really cut something off, while the paid one may keep every keyword;
    // both must leave some.
    EXPECT_GT(keywords, top10);
    EXPECT_GT(top10, 0);
    EXPECT_GE(paid, top1);
    EXPECT_GT(top1, 0);
}

TEST(StandinAnswers, CostPerClickIsANumberOrEmptyForSitesWithoutAds)
{
    StandinFixture f;
    Params big = site("amazon.de");
    big.emplace_back("currency", "USD");
    EXPECT_TRUE(responseOf(f, "ResearchPaidGetValuePaidKpis", big)["cpc"].is_number());

    // Some small site has no paid keywords at all; its cost per click is the empty text.
    bool sawEmpty = false;
    // Which small domain has no ads depends on the generated figures, so up to 60 names are tried
    // and the loop ends at the first hit.
    for (int i = 0; i < 60 && !sawEmpty; ++i) {
        Params p = site("tiny" + std::to_string(i) + ".example");
        long long paid = responseOf(f, "ResearchPaidGetCountDomainKeyword", p).get<long long>();
        p.emplace_back("currency", "USD");
        json cpc = responseOf(f, "ResearchPaidGetValuePaidKpis", p)["cpc"];
        // Checked in both directions: the empty text must come with a count of zero, and a count
        // of zero must bring the empty text. A numeric 0 would not pass, since it does not equal
        // "".
        EXPECT_EQ(cpc == "", paid == 0) << p[0].second;
        sawEmpty = cpc == "";
    }
    EXPECT_TRUE(sawEmpty);
}

TEST(StandinAnswers, CompetitorsAreMoreThanAnyUserKeepsAndDistinct)
{
    StandinFixture f;
    // One big and one small site, because the list must be long enough for both.
    for (const char* domain : {"amazon.de", "smallshop.de"}) {
        json rows = responseOf(f, "ResearchOrganicGetListCompetitors", site(domain));
        ASSERT_TRUE(rows.is_array());
        EXPECT_GT(rows.size(), 10u);
        std::set<std::string> seen;
        for (const json& row : rows) {
            ASSERT_TRUE(row["domain"].is_string());
            // insert() reports false in second when the domain was seen before, which is how a
            // repeated row shows up.
            EXPECT_TRUE(seen.insert(row["domain"]).second) << row.dump();
            EXPECT_NE(row["domain"], domain);
            EXPECT_TRUE(row["common_keywords"].is_number_integer());
            EXPECT_TRUE(row["diff_keywords"].is_number_integer());
        }
    }
}

TEST(StandinAnswers, HistoriesHaveOneMondayAWeekInsideTheRange)
{
    using namespace std::chrono;
    StandinFixture f;
    struct Case {
        const char* call;
        std::regex pattern;
        bool dashed;
    };
    // The two histories write their dates differently, 2024-01-08 and 20240108, and each pattern
    // must match the whole key.
    const Case cases[] = {
        {"ResearchOrganicGetListSeoVisibilityHistoric", std::regex(R"(\d{4}-\d{2}-\d{2})"), true},
        {"ResearchPaidGetListPaidVisibilityHistoric", std::regex(R"(\d{8})"), false},
    };
    // 105 days back and 7 ahead, as an unregistered user asks: 2024-01-03 (a Wednesday) to 2024-04-24.
    for (const Case& c : cases) {
        json elements = responseOf(
            f, c.call, {{"url", "ebay.de"}, {"date_from", "20240103"}, {"date_to", "20240424"}, {"countrycode", "DE"}});
        ASSERT_TRUE(elements.is_array()) << c.call;
        std::vector<sys_days> days;
        for (const json& element : elements) {
            ASSERT_TRUE(element.is_object());
            // The date is the member's name and the figure its value, so every member of every
            // element counts as one point.
            for (const auto& [date, value] : element.items()) {
                ASSERT_TRUE(std::regex_match(date, c.pattern)) << date;
                EXPECT_TRUE(value.is_number());
                // Drops the dashes, "2024-01-08" to "20240108", so that one conversion serves both
                // forms.
                std::string digits = c.dashed ? date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2) : date;
                // year / int / int builds a calendar date, and sys_days turns it into a day count
                // that can be sorted and subtracted.
                days.push_back(sys_days{year{std::stoi(digits.substr(0, 4))} / std::stoi(digits.substr(4, 2))
                                        / std::stoi(digits.substr(6, 2))});
            }
        }
        // The order of the points is not part of what is tested here; sorting lets the ends and
        // the gaps be compared.
        std::sort(days.begin(), days.end());
        // From 8 January to 22 April are 105 days, or 15 weeks, which makes 16 Mondays with both
        // ends counted.
        ASSERT_EQ(days.size(), 16u) << c.call;
        // The range opens on a Wednesday and closes on one, so the first Monday is five days in
        // and the last is two days before the end.
        EXPECT_EQ(days.front(), sys_days{2024y / January / 8});
        EXPECT_EQ(days.back(), sys_days{2024y / April / 22});
        for (std::size_t i = 1; i < days.size(); ++i)
            EXPECT_EQ(days[i] - days[i - 1], std::chrono::days{7});
    }
}

TEST(StandinAnswers, RankingsOutnumberTheKeptRowsInNoParticularOrder)
{
    StandinFixture f;
    json rows = responseOf(f, "ResearchOrganicGetListRankingsDomainFilter", site("ebay.de"));
    ASSERT_TRUE(rows.is_array());
    EXPECT_GT(rows.size(), 10u);
    bool sorted = true;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json& row = rows[i];
        EXPECT_TRUE(row["keyword"].is_string() && !row["keyword"].get<std::string>().empty());
        EXPECT_TRUE(row["position"].is_number_integer());
        EXPECT_TRUE(row["cpc"].is_number());
        EXPECT_TRUE(row["search_volume_monthly"].is_number_integer());
        // A single rise is enough to prove the rows are not in falling order: 100 followed by 300
        // clears the flag, equal neighbours do not.
        if (i > 0 && rows[i - 1]["search_volume_monthly"] < row["search_volume_monthly"])
            sorted = false;
    }
    EXPECT_FALSE(sorted) << "the app sorts by volume itself; a sorted answer would hide a missing sort";
}

TEST(StandinAnswers, BacklinksIncludeEmptyPagesAndTrailingSlashes)
{
    StandinFixture f;
    json rows = responseOf(f, "ResearchLinksGetListBacklinks", {{"url", "ebay.de"}, {"limit", "25"}});
    // The limit is met exactly. This stays fatal because the loop and the counts below mean little
    // on a shorter list.
    ASSERT_EQ(rows.size(), 25u);
    int empty = 0, slashed = 0;
    for (const json& row : rows) {
        std::string page = row["backlinkpage"];
        empty += page.empty();
        // The empty test comes first because back() must not be called on an empty string.
        slashed += !page.empty() && page.back() == '/';
        EXPECT_FALSE(row["linktarget"].get<std::string>().empty());
        // extL is a part of sumL, so it may equal it but not exceed it.
        EXPECT_LE(row["extL"].get<int>(), row["sumL"].get<int>());
        EXPECT_TRUE(row["sr"].is_number());
    }
    EXPECT_GT(empty, 0);
    EXPECT_GT(slashed, 0);
}

TEST(StandinAnswers, AnchorTextsAndLinkedPagesCarryTheAwkwardCases)
{
    StandinFixture f;
    json anchors = responseOf(f, "ResearchLinksGetListLinktext", {{"url", "ebay.de"}, {"limit", "10"}});
    ASSERT_EQ(anchors.size(), 10u);
    std::set<std::string> texts;
    for (const json& row : anchors) {
        texts.insert(row["anchortext"].get<std::string>());
        EXPECT_TRUE(row["frequency"].is_number_integer());
        EXPECT_TRUE(row["percentage"].is_number());
    }
    // The empty anchor text has to be among the ten rows, wherever it stands.
    EXPECT_TRUE(texts.count(""));

    json pages = responseOf(f, "ResearchLinksGetListLinkedPages", {{"url", "ebay.de"}, {"limit", "10"}});
    ASSERT_EQ(pages.size(), 10u);
    std::set<std::string> paths;
    for (const json& row : pages) {
        paths.insert(row["linkedpage"].get<std::string>());
        EXPECT_TRUE(row["percentage"].is_number());
    }
    // Both the bare root and a path with a trailing slash must occur.
    EXPECT_TRUE(paths.count("/"));
    EXPECT_TRUE(paths.count("/shop/"));
}

TEST(StandinAnswers, StatusAnnouncesTheConfiguredVersion)
{
    {
        // The inner scope stops this server before the one with other options starts. The
        // fixture's plain options announce 1.2.0 without force.
        StandinFixture f;
        json r = responseOf(f, "AppInternGetAppStatus", {{"app_id", "1"}});
        EXPECT_EQ(r["version"], "1.2.0");
        EXPECT_EQ(r["forced_update"], 0);
    }
    Options o = StandinFixture::defaults();
    o.announceVersion = "1.3.0";
    o.forced = true;
    StandinFixture f(o);
    json r = responseOf(f, "AppInternGetAppStatus", {{"app_id", "1"}});
    EXPECT_EQ(r["version"], "1.3.0");
    // The flag is the number 1; a JSON true would not compare equal to it.
    EXPECT_EQ(r["forced_update"], 1);
}

TEST(StandinAnswers, WinnersAndLosersHaveAHundredRowsBiggestChangeFirst)
{
    StandinFixture f;
    for (bool winners : {true, false}) {
        const char* call = winners ? "ResearchOrganicGetListSeoVisibilityTop100Winners"
                                   : "ResearchOrganicGetListSeoVisibilityTop100Losers";
        json rows = responseOf(f, call, {{"countrycode", "FR"}});
        ASSERT_EQ(rows.size(), 100u) << call;
        // Larger than any real difference, so the first row passes and sets the bound for the
        // next.
        double previous = 1e300;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const json& row = rows[i];
            // Positions count from 1 while the index counts from 0: row 0 must say 1 and row 99
            // must say 100.
            EXPECT_EQ(row["position"], i + 1);
            EXPECT_FALSE(row["host"].get<std::string>().empty());
            EXPECT_TRUE(row["seo_visibility_actual"].is_number());
            double d = row["difference"];
            // Winners need a difference above zero; for losers zero or less passes.
            EXPECT_EQ(d > 0, winners) << call << " row " << i;
            // Size is compared without its sign, so 5, 3, 1 and -5, -3, -1 are both in order.
            // Equal neighbours are allowed.
            EXPECT_LE(std::abs(d), previous) << call << " row " << i;
            previous = std::abs(d);
        }
    }
}

TEST(StandinAnswers, FiguresAreStableAndBigSitesAreBig)
{
    const Params p = site("example.org", "US");
    std::string first;
    {
        // The first server is gone before the second one starts, so equal bodies show that the
        // figures come from the request and not from anything kept in memory. The second call
        // inside the scope shows the same within one server.
        StandinFixture f;
        first = f.call("ResearchOrganicGetListRankingsDomainFilter", p)->body;
        EXPECT_EQ(f.call("ResearchOrganicGetListRankingsDomainFilter", p)->body, first);
    }
    StandinFixture f;
    EXPECT_EQ(f.call("ResearchOrganicGetListRankingsDomainFilter", p)->body, first);

    auto visibility = [&](const std::string& domain, const std::string& country) {
        return responseOf(f, "ResearchOrganicGetValueSeoVisibility", site(domain, country))["visibility"].get<double>();
    };
    // Only the ratio is fixed, not the figures, so the generator may change its scale without
    // breaking this.
    EXPECT_GT(visibility("google.com", "US"), 100 * visibility("my-little-bakery.com", "US"));
    EXPECT_GT(visibility("www.spiegel.de", "DE"), 10 * visibility("spiegel.de", "FR"));
    EXPECT_EQ(visibility("WWW.Spiegel.de", "DE"), visibility("spiegel.de", "DE"));
    EXPECT_NE(visibility("spiegel.de", "DE"), visibility("spiegel.de", "AT"));
}

TEST(StandinAnswers, ListsTestCarriesTheRowsThatAreHardToShow)
{
    StandinFixture f;
    json rankings = responseOf(f, "ResearchOrganicGetListRankingsDomainFilter", site("lists.test"));
    bool nineDigits = false, longKeyword = false;
    for (const json& r : rankings) {
        // 100000000 is the smallest number with nine digits.
        nineDigits |= r["search_volume_monthly"].get<double>() >= 1e8;
        // size() counts bytes, so this length fits the row only while its keyword is plain ASCII.
        longKeyword |= r["keyword"].get<std::string>().size() == 25;
    }
    EXPECT_TRUE(nineDigits && longKeyword);

    json backlinks = responseOf(f, "ResearchLinksGetListBacklinks", {{"url", "www.lists.test"}, {"limit", "25"}});
    EXPECT_EQ(backlinks[0]["backlinkpage"].get<std::string>().size(), 30u);
    // The order of these rows is part of the test data: the checks go by index, and the decimals
    // must come back from the JSON exactly.
    EXPECT_EQ(backlinks[0]["sr"], 3.46);
    EXPECT_EQ(backlinks[2]["sr"], 0.02);

    json anchors = responseOf(f, "ResearchLinksGetListLinktext", {{"url", "lists.test"}, {"limit", "10"}});
    EXPECT_EQ(anchors[0]["anchortext"].get<std::string>().size(), 40u);
    EXPECT_EQ(anchors[0]["percentage"], 33.333);
    EXPECT_EQ(anchors[9]["percentage"], 0.001);

    json plain = responseOf(f, "ResearchLinksGetListBacklinks", {{"url", "ebay.de"}, {"limit", "25"}});
    // An ordinary site must not get the special first row.
    EXPECT_NE(plain[0]["backlinkpage"].get<std::string>().size(), 30u) << "only the magic domain";
}

TEST(StandinAnswers, AnchorTextsAndLinkedPagesComeLargestShareFirst)
{
    StandinFixture f;
    for (const char* call : {"ResearchLinksGetListLinktext", "ResearchLinksGetListLinkedPages"}) {
        json rows = responseOf(f, call, {{"url", "ebay.de"}, {"limit", "10"}});
        // Starts at the second row and looks back one; equal shares may follow each other.
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_GE(rows[i - 1]["percentage"].get<double>(), rows[i]["percentage"].get<double>()) << call;
    }
}
