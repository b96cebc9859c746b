/*
 * Defines which calls exist and which queries they accept. A raw query string is split and decoded
 * by parseQuery, find looks up the endpoint by name, and checkQuery holds the decoded values
 * against the keys of the endpoint's parameter set and the format of each key. Complaints are
 * returned as text, with nullopt meaning acceptable. checkQuery does not see the complaint
 * parseQuery may leave, so a caller has to look at both.
 */
#include "catalogue.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace standin {

// The table is built on the first call and lives until the program ends, so the pointers find
// returns stay valid. The last column says whether the call also accepts an optional limit, which
// holds for the three link lists at the end.
const std::vector<Endpoint>& Catalogue::endpoints()
{
    using enum Method;
    using enum ParamSet;
    using enum Shape;
    static const std::vector<Endpoint> table = {
        {"AppInternGetAppStatus", Get, Update, Object, false},
        {"AppInternPutRegisterAppUser", Put, Email, Object, false},
        {"AppInternPutCheckAppUser", Put, EmailPass, Object, false},
        {"AppInternPutResetPassword", Put, Email, Object, false},
        {"ResearchOrganicGetListSeoVisibilityTop100Winners", Get, CountryWL, Rows, false},
        {"ResearchOrganicGetListSeoVisibilityTop100Losers", Get, CountryWL, Rows, false},
        {"ResearchOrganicGetValueSeoVisibility", Get, Default, Object, false},
        {"ResearchOrganicGetValueSeoVisibilityWorld", Get, Default, Object, false},
        {"ResearchOrganicGetCountDomainKeyword", Get, Default, Number, false},
        {"ResearchOrganicGetCountDomainKeywordFilter", Get, Top10, Number, false},
        {"ResearchPaidGetValuePaidVisibility", Get, Default, Object, false},
        {"ResearchPaidGetCountDomainKeyword", Get, Default, Number, false},
        {"ResearchPaidGetCountDomainKeywordFilter", Get, Top1, Number, false},
        {"ResearchOrganicGetValueSeoRank", Get, Default, Rows, false},
        {"ResearchPaidGetValuePaidRank", Get, Default, Rows, false},
        {"ResearchPaidGetValuePaidKpis", Get, Currency, Object, false},
        {"ResearchOrganicGetListCompetitors", Get, Default, Rows, false},
        {"ResearchOrganicGetListSeoVisibilityHistoric", Get, History, Rows, false},
        {"ResearchPaidGetListPaidVisibilityHistoric", Get, History, Rows, false},
        {"ResearchOrganicGetListRankingsDomainFilter", Get, Default, Rows, false},
        {"ResearchLinksGetValueLinkRank", Get, Competitor, Object, false},
        {"ResearchLinksGetCountReferringDomains", Get, UrlOnly, Rows, false},
        {"ResearchLinksGetValuePageStrength", Get, UrlOnly, Rows, false},
        {"ResearchLinksGetCountReferringIps", Get, UrlOnly, Rows, false},
        {"ResearchLinksGetCountBacklinks", Get, UrlOnly, Rows, false},
        {"ResearchLinksGetListBacklinks", Get, UrlOnly, Rows, true},
        {"ResearchLinksGetListLinktext", Get, UrlOnly, Rows, true},
        {"ResearchLinksGetListLinkedPages", Get, UrlOnly, Rows, true},
    };
    return table;
}

// The match is exact and case-sensitive; null means there is no such call.
const Endpoint* Catalogue::find(std::string_view name)
{
    for (const Endpoint& e : endpoints())
        if (e.name == name)
            return &e;
    return nullptr;
}

// The keys a call must have. The optional limit is left out here because checkQuery would
// otherwise demand it; it is admitted there through takesLimit.
std::vector<std::string_view> Catalogue::keys(ParamSet set)
{
    switch (set) {
    case ParamSet::Default:
        return {"url", "countrycode"};
    case ParamSet::UrlOnly:
        return {"url"};
    case ParamSet::CountryWL:
        return {"countrycode"};
    case ParamSet::Currency:
        return {"url", "countrycode", "currency"};
    case ParamSet::History:
        return {"url", "date_from", "date_to", "countrycode"};
    case ParamSet::Top1:
    case ParamSet::Top10:
        return {"url", "countrycode", "year_month", "position_from", "position_to"};
    case ParamSet::Update:
        return {"app_id"};
    case ParamSet::Email:
        return {"email"};
    case ParamSet::EmailPass:
        return {"email", "password"};
    case ParamSet::Competitor:
        return {"url", "countrycode", "competitors"};
    }
    return {};
}

const std::vector<std::string_view>& Catalogue::countries()
{
    static const std::vector<std::string_view> codes = {
        "US", "GB", "DE", "FR", "AR", "AT", "AU", "BE", "BR", "CA", "CH", "DK", "ES", "FI",
        "HK", "IN", "IT", "JP", "MX", "NL", "SG", "NO", "PL", "RU", "SE", "TR", "ZA",
    };
    return codes;
}

namespace {

// The value 0 to 15 of a hex digit in either case, or -1 for any other character.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes form encoding: "%41+b" becomes "A b". Nothing is returned when a percent sign lacks two
// hex digits. The decoded bytes may be anything, control characters included, so judging them is
// left to checkValue.
std::optional<std::string> decode(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must lie inside the text: for "%4" at i = 0, 2 >= 2 refuses it, while
            // "%41" has size 3 and passes.
            if (i + 2 >= text.size())
                return std::nullopt;
            int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            out.push_back(static_cast<char>(hi * 16 + lo));
            // Skips the two digits; the loop's own increment skips the percent sign.
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// False for empty text, so a caller may pass the result to stoi once it has also bounded the
// length.
bool allDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// True for empty text; the password check therefore tests the length of 32 as well.
bool allHex(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// The bytes are taken as unsigned so that those from 0x80 up, as in UTF-8 text, do not turn
// negative and count as control characters.
bool hasSpaceOrControl(std::string_view s)
{
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

// A domain as the app sends it: the tidied text, so only blanks and control bytes are
// certainly wrong; odd characters still get figures like any unknown site.
bool plausibleDomain(std::string_view s)
{
    return !s.empty() && s.size() <= 253 && !hasSpaceOrControl(s);
}

bool plausibleMail(std::string_view s)
{
    auto at = s.find('@');
    return s.size() <= 254 && at != std::string_view::npos && at > 0 && s.find('.', at) != std::string_view::npos
        && !hasSpaceOrControl(s);
}

bool validDate(std::string_view s)
{
    // Eight digits are required first, so the substr and stoi calls below cannot throw.
    if (s.size() != 8 || !allDigits(s))
        return false;
    using namespace std::chrono;
    year_month_day d{year{std::stoi(std::string(s.substr(0, 4)))},
                     month{static_cast<unsigned>(std::stoi(std::string(s.substr(4, 2))))},
                     day{static_cast<unsigned>(std::stoi(std::string(s.substr(6, 2))))}};
    // ok() knows month lengths and leap years: "20230229" is refused, "20240229" is accepted.
    return d.ok();
}

// Judges one value by its key alone and returns the complaint, or nothing when the value is fine.
// Rules that involve two values, such as the order of dates, are in checkQuery.
std::optional<std::string> checkValue(const std::string& key, const std::string& value)
{
    auto bad = [&](std::string_view why) {
        return std::optional<std::string>("parameter " + key + ": " + std::string(why));
    };
    if (key == "url")
        return plausibleDomain(value) ? std::nullopt : bad("not a domain");
    if (key == "countrycode") {
        const auto& codes = Catalogue::countries();
        return std::find(codes.begin(), codes.end(), value) != codes.end() ? std::nullopt : bad("unknown country");
    }
    if (key == "currency")
        return value == "USD" ? std::nullopt : bad("unsupported currency");
    if (key == "date_from" || key == "date_to")
        return validDate(value) ? std::nullopt : bad("not a date YYYYMMDD");
    if (key == "year_month") {
        // Comparing the month as text works because both sides have two digits: "202313" gives
        // "13", which sorts after "12".
        bool ok = value.size() == 6 && allDigits(value) && value.substr(4) >= "01" && value.substr(4) <= "12";
        return ok ? std::nullopt : bad("not a month YYYYMM");
    }
    if (key == "position_from" || key == "position_to") {
        // The length test has to come before stoi, which throws on a number too large for int.
        // Leading zeros are allowed, so "007" is position 7.
        bool ok = allDigits(value) && value.size() <= 3 && std::stoi(value) >= 1 && std::stoi(value) <= 100;
        return ok ? std::nullopt : bad("not a position 1..100");
    }
    // No length bound is needed, as the id is handled as text and not converted.
    if (key == "app_id")
        return allDigits(value) ? std::nullopt : bad("not an app id");
    if (key == "email")
        return plausibleMail(value) ? std::nullopt : bad("not an e-mail address");
    if (key == "password")
        return value.size() == 32 && allHex(value) ? std::nullopt : bad("not an MD5 digest");
    if (key == "competitors") {
        std::size_t start = 0;
        int count = 0;
        // The <= gives a trailing comma one more pass: for "a.com," start becomes 6, equal to the
        // size, and the empty item is refused. An empty value fails in the same way on the first
        // pass.
        while (start <= value.size()) {
            auto comma = value.find(',', start);
            std::string_view item
                = std::string_view(value).substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (!plausibleDomain(item))
                return bad("not a list of domains");
            ++count;
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        return count <= 50 ? std::nullopt : bad("too many competitors");
    }
    if (key == "limit") {
        bool ok = allDigits(value) && value.size() <= 4 && std::stoi(value) >= 1 && std::stoi(value) <= 1000;
        return ok ? std::nullopt : bad("not a limit 1..1000");
    }
    // A key newly added to a parameter set is refused here until it gets a rule above.
    return bad("unknown");
}

} // namespace

// Returns the first complaint: missing keys, then unknown keys or bad values, then ranges the
// wrong way round. Once it passes, the answers may use at() and stoi on the expected keys.
std::optional<std::string> Catalogue::checkQuery(const Endpoint& endpoint, const Query& query)
{
    std::vector<std::string_view> expected = keys(endpoint.params);
    for (std::string_view key : expected)
        if (!query.count(std::string(key)))
            return "missing parameter " + std::string(key);
    for (const auto& [key, value] : query) {
        bool known = std::find(expected.begin(), expected.end(), key) != expected.end()
            || (key == "limit" && endpoint.takesLimit);
        if (!known)
            return "unknown parameter " + key;
        if (auto complaint = checkValue(key, value))
            return complaint;
    }
    // Both dates are eight digits, year first, so text order is date order. Equal dates are
    // allowed.
    if (endpoint.params == ParamSet::History && query.at("date_from") > query.at("date_to"))
        return std::string("date_from lies after date_to");
    // Positions differ in length and must be compared as numbers, since as text "9" would sort
    // after "10".
    if ((endpoint.params == ParamSet::Top1 || endpoint.params == ParamSet::Top10)
        && std::stoi(query.at("position_from")) > std::stoi(query.at("position_to")))
        return std::string("position_from lies after position_to");
    return std::nullopt;
}

// Splits at each ampersand and reads on after a fault, so the values and counts of the remaining
// pairs are still collected. Only the first complaint is kept.
ParsedQuery Catalogue::parseQuery(std::string_view raw)
{
    ParsedQuery q;
    std::size_t start = 0;
    while (start < raw.size()) {
        auto amp = raw.find('&', start);
        std::string_view pair = raw.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
        start = amp == std::string_view::npos ? raw.size() : amp + 1;
        // Skips the empty pieces that a doubled or leading ampersand leaves.
        if (pair.empty())
            continue;
        // Only the first equals sign divides, so "a=b=c" gives key "a" with value "b=c". Without
        // one, the whole pair is the key and the value is empty.
        auto eq = pair.find('=');
        auto key = decode(pair.substr(0, eq));
        auto value = decode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        if (!key || !value) {
            q.complaint = q.complaint.value_or("broken percent-encoding");
            continue;
        }
        // Counts by the decoded key, so "%61=1&a=2" is a repeat of "a". The last value given is
        // the one stored.
        if (++q.counts[*key] > 1)
            q.complaint = q.complaint.value_or("parameter " + *key + " given more than once");
        q.values[*key] = *value;
    }
    return q;
}

} // namespace standin
