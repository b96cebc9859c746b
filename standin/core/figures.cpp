/*
 * Invents search, link and keyword statistics for a domain in a country, as numbers or as JSON
 * lists. The constructor turns the domain into a size on a 0..1 scale and the country into a
 * weight, from which visibilities, ranks and counts are scaled. Several figures build on others,
 * so a change to seoVisibility also moves keyword counts, competitors and both histories. The row
 * lists draw from one seeded generator as they go, so adding or reordering a draw changes what
 * later rows receive; history seeds one per week instead.
 */
#include "figures.h"
#include "prng.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace standin {

namespace {

using nlohmann::json;

double roundTo(double x, int decimals)
{
    double f = std::pow(10.0, decimals);
    return std::round(x * f) / f;
}

// Sites that everybody knows, with their size on the 0..1 scale.
const std::map<std::string, double, std::less<>>& bigSites()
{
    static const std::map<std::string, double, std::less<>> table = {
        {"google.com", 1.0},    {"youtube.com", 0.99},     {"wikipedia.org", 0.98},     {"facebook.com", 0.96},
        {"amazon.com", 0.97},   {"ebay.com", 0.92},        {"twitter.com", 0.91},       {"yahoo.com", 0.9},
        {"apple.com", 0.9},     {"microsoft.com", 0.9},    {"linkedin.com", 0.88},      {"instagram.com", 0.88},
        {"reddit.com", 0.88},   {"netflix.com", 0.84},     {"bing.com", 0.82},          {"pinterest.com", 0.86},
        {"imdb.com", 0.86},     {"tripadvisor.com", 0.85}, {"amazon.de", 0.95},         {"ebay.de", 0.9},
        {"amazon.co.uk", 0.94}, {"bbc.co.uk", 0.9},        {"spiegel.de", 0.86},        {"bild.de", 0.85},
        {"zalando.de", 0.84},   {"otto.de", 0.84},         {"chip.de", 0.85},           {"t-online.de", 0.83},
        {"lemonde.fr", 0.82},   {"leboncoin.fr", 0.84},    {"booking.com", 0.9},        {"nytimes.com", 0.87},
        {"cnn.com", 0.86},      {"github.com", 0.84},      {"stackoverflow.com", 0.84}, {"example.com", 0.35},
    };
    return table;
}

// The country a country-code top-level domain belongs to.
std::string_view countryOfTld(std::string_view domain)
{
    static const std::array<std::pair<std::string_view, std::string_view>, 27> tlds = {{
        {".co.uk", "GB"}, {".uk", "GB"}, {".de", "DE"}, {".fr", "FR"}, {".ar", "AR"}, {".at", "AT"}, {".au", "AU"},
        {".be", "BE"},    {".br", "BR"}, {".ca", "CA"}, {".ch", "CH"}, {".dk", "DK"}, {".es", "ES"}, {".fi", "FI"},
        {".hk", "HK"},    {".in", "IN"}, {".it", "IT"}, {".jp", "JP"}, {".mx", "MX"}, {".nl", "NL"}, {".sg", "SG"},
        {".no", "NO"},    {".pl", "PL"}, {".ru", "RU"}, {".se", "SE"}, {".tr", "TR"}, {".za", "ZA"},
    }};
    // The domain must be longer than the suffix, so a bare ".de" belongs to no country. Domains
    // such as example.com match nothing and give an empty view, which the constructor takes as
    // having no home country.
    for (auto [suffix, country] : tlds)
        if (domain.size() > suffix.size() && domain.substr(domain.size() - suffix.size()) == suffix)
            return country;
    return {};
}

std::string_view tldOfCountry(std::string_view country)
{
    static const std::map<std::string_view, std::string_view> tlds = {
        {"US", "com"},    {"GB", "co.uk"},  {"DE", "de"},     {"FR", "fr"}, {"AR", "com.ar"}, {"AT", "at"},
        {"AU", "com.au"}, {"BE", "be"},     {"BR", "com.br"}, {"CA", "ca"}, {"CH", "ch"},     {"DK", "dk"},
        {"ES", "es"},     {"FI", "fi"},     {"HK", "com.hk"}, {"IN", "in"}, {"IT", "it"},     {"JP", "jp"},
        {"MX", "com.mx"}, {"NL", "nl"},     {"SG", "com.sg"}, {"NO", "no"}, {"PL", "pl"},     {"RU", "ru"},
        {"SE", "se"},     {"TR", "com.tr"}, {"ZA", "co.za"},
    };
    auto it = tlds.find(country);
    return it == tlds.end() ? std::string_view("com") : it->second;
}

// Relative size of a country's search market.
double marketOf(std::string_view country)
{
    static const std::map<std::string_view, double> markets = {
        {"US", 1.0}, {"GB", 0.55}, {"DE", 0.6}, {"FR", 0.45}, {"BR", 0.45}, {"IN", 0.5},  {"JP", 0.45}, {"IT", 0.4},
        {"ES", 0.4}, {"CA", 0.35}, {"AU", 0.3}, {"MX", 0.3},  {"RU", 0.35}, {"NL", 0.25}, {"PL", 0.25}, {"TR", 0.25},
    };
    auto it = markets.find(country);
    return it == markets.end() ? 0.18 : it->second;
}

const std::array<std::string_view, 48>& words()
{
    static const std::array<std::string_view, 48> list = {
        "shoes",     "cheap",    "online",   "shop",   "news",      "weather", "recipes", "travel", "hotel", "flights",
        "insurance", "credit",   "loan",     "garden", "furniture", "phone",   "laptop",  "camera", "music", "movies",
        "games",     "jobs",     "cars",     "bike",   "fashion",   "sale",    "deals",   "review", "best",  "price",
        "buy",       "free",     "download", "login",  "app",       "service", "city",    "map",    "home",  "kitchen",
        "sport",     "football", "tickets",  "book",   "health",    "fitness", "energy",  "bank",
    };
    return list;
}

std::string_view word(Prng& rng)
{
    return words()[static_cast<std::size_t>(rng.between(0, static_cast<int>(words().size()) - 1))];
}

// The first label of a domain: "shop" of "shop.example.com" is too generic, so the label
// before the public suffix is taken ("example").
std::string baseName(std::string_view domain)
{
    std::vector<std::string_view> labels;
    std::size_t start = 0;
    while (start <= domain.size()) {
        auto dot = domain.find('.', start);
        labels.push_back(domain.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    // A co or com in second-last place counts as part of the public suffix, so amazon.co.uk gives
    // amazon, while shop.example.com gives example. A name without a dot is returned whole.
    if (labels.size() >= 3 && (labels[labels.size() - 2] == "co" || labels[labels.size() - 2] == "com"))
        return std::string(labels[labels.size() - 3]);
    if (labels.size() >= 2)
        return std::string(labels[labels.size() - 2]);
    return std::string(domain);
}

std::string madeUpHost(Prng& rng, std::string_view country)
{
    std::string host(word(rng));
    if (rng.chance(0.6))
        host += rng.chance(0.3) ? "-" : "";
    host += word(rng);
    if (rng.chance(0.2))
        host += std::to_string(rng.between(1, 99));
    host += ".";
    host += rng.chance(0.7) ? tldOfCountry(country) : std::string_view(rng.chance(0.5) ? "com" : "net");
    return host;
}

// Hosts distinct from each other and from `exclude`.
std::vector<std::string> madeUpHosts(Prng& rng, std::string_view country, int count, std::string_view exclude)
{
    std::vector<std::string> hosts;
    // The excluded name is put in first, so a site is never listed as its own neighbour. Repeats
    // are drawn again, so exactly count hosts come back and callers can index them by row.
    std::set<std::string, std::less<>> seen{std::string(exclude)};
    while (static_cast<int>(hosts.size()) < count) {
        std::string host = madeUpHost(rng, country);
        if (seen.insert(host).second)
            hosts.push_back(host);
    }
    return hosts;
}

std::chrono::sys_days parseDate(std::string_view yyyymmdd)
{
    using namespace std::chrono;
    int y = std::stoi(std::string(yyyymmdd.substr(0, 4)));
    unsigned m = static_cast<unsigned>(std::stoi(std::string(yyyymmdd.substr(4, 2))));
    unsigned d = static_cast<unsigned>(std::stoi(std::string(yyyymmdd.substr(6, 2))));
    return sys_days{year{y} / month{m} / day{d}};
}

std::string formatDate(std::chrono::sys_days day, bool dashed)
{
    std::chrono::year_month_day ymd{day};
    char text[16];
    std::snprintf(text, sizeof text, dashed ? "%04d-%02u-%02u" : "%04d%02u%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

template <typename T> void shuffle(std::vector<T>& items, Prng& rng)
{
    for (std::size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[static_cast<std::size_t>(rng.between(0, static_cast<int>(i) - 1))]);
}

} // namespace

std::string Figures::canonical(std::string_view domain)
{
    std::string out;
    for (char c : domain)
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (out.rfind("www.", 0) == 0)
        out.erase(0, 4);
    return out;
}

Figures::Figures(std::string_view domain, std::string_view country)
    : m_domain(canonical(domain))
    , m_country(country)
{
    // lists.test and its subdomains switch on fixed extreme rows in rankings, backlinks and
    // anchorTexts; the dot test keeps a name such as mylists.test out.
    constexpr std::string_view edge = "lists.test";
    m_edgeRows = m_domain == edge
        || (m_domain.size() > edge.size() && m_domain.ends_with(edge)
            && m_domain[m_domain.size() - edge.size() - 1] == '.');
    auto known = bigSites().find(m_domain);
    Prng rng({"size", m_domain});
    // Known sites take their size from the table. Others draw from 0.02 to 0.42, below the 0.8
    // that competitors and rankings use to pick out big sites. The seed leaves out the country, so
    // a site's size does not depend on it.
    m_size = known != bigSites().end() ? known->second : rng.range(0.02, 0.42);

    std::string_view home = countryOfTld(m_domain);
    // A domain without a country ending is weighted by the market, with a variation per site. One
    // with such an ending weighs 0.9 at home and 0.04 abroad: amazon.de gets 0.9 in DE and 0.04 in
    // FR.
    if (home.empty())
        m_countryWeight = marketOf(m_country) * Prng({"market", m_domain, m_country}).range(0.7, 1.1);
    else
        m_countryWeight = home == m_country ? 0.9 : 0.04;
}

double Figures::unitFor(std::string_view figure) const
{
    // A fresh generator per label means the result does not depend on the order in which figures
    // are asked for. The label is part of the seed, so renaming one changes its figure.
    return Prng({figure, m_domain, m_country}).unit();
}

double Figures::seoVisibility() const
{
    // Ten thousand-fold between the smallest and the biggest site, times the country's share.
    double v = std::pow(10.0, -2.0 + 5.6 * m_size) * m_countryWeight * (0.85 + 0.3 * unitFor("seo"));
    // An example at size 0.5, weight 0.6 and a unit value of 0.5: 10 to the power 0.8 is 6.31,
    // times 0.6 is about 3.786, and the last factor is 1.
    return roundTo(v, 4);
}

double Figures::paidVisibility() const
{
    return roundTo(seoVisibility() * (0.01 + 0.25 * unitFor("paid")), 4);
}

double Figures::worldVisibility() const
{
    // Sums ten markets by building the same domain anew for each, so the country of this object
    // has no influence. A .de domain gets weight 0.9 for DE and 0.04 for the other nine.
    double sum = 0;
    for (std::string_view c : {"US", "GB", "DE", "FR", "ES", "IT", "BR", "IN", "JP", "CA"})
        sum += Figures(m_domain, c).seoVisibility();
    return roundTo(sum, 4);
}

json Figures::trend(std::string_view kind) const
{
    double per = roundTo(-18.0 + 36.0 * unitFor(std::string("trend") + std::string(kind)), 3);
    // Values from -0.5 to 0.5 count as no trend. A unit value of 0.6 gives -18 + 21.6 = 3.6 and
    // direction 1; 0.5 gives 0 and direction 0.
    int direction = per > 0.5 ? 1 : (per < -0.5 ? -1 : 0);
    return {{"trend", direction}, {"per", per}};
}

long long Figures::keywordCount() const
{
    return std::llround(seoVisibility() * (180.0 + 400.0 * unitFor("keywords")) + 3.0 * unitFor("kw0"));
}

long long Figures::keywordCountBetween(int from, int to) const
{
    // Share of the keywords ranking on positions 1..p grows quickly at first.
    auto share = [this](int p) { return p <= 0 ? 0.0 : (0.04 + 0.05 * unitFor("top")) * std::pow(p, 0.8); };
    // Subtracting the share up to from - 1 leaves just the positions asked for, and adjoining
    // ranges add up before rounding. With a unit value of 0.5, positions 1 to 10 hold 0.065 *
    // 10^0.8, about 41%; up to 100 the raw share is 2.59 and is capped at 1, so the total is never
    // exceeded.
    double part = std::min(1.0, share(to)) - std::min(1.0, share(from - 1));
    return std::llround(keywordCount() * part);
}

long long Figures::paidKeywordCount() const
{
    return std::llround(keywordCount() * (0.002 + 0.04 * unitFor("paidkw")));
}

long long Figures::paidKeywordCountBetween(int from, int to) const
{
    // Only the width of the range counts here: three positions at a unit value of 0.5 take 3 *
    // 0.275 = 82.5% of the paid keywords, and four would reach the cap of 1.
    double part = std::min(1.0, (to - from + 1) * (0.15 + 0.25 * unitFor("paidtop")));
    return std::llround(paidKeywordCount() * part);
}

long long Figures::seoRank() const
{
    // Bigger sites get smaller numbers: size 0.9 starts from 10^0.9, about 8, and size 0.2 from
    // 10^5.8, about 631,000. The floor of 0.05 lifts the foreign weight of 0.04, and ranks never
    // go below 1.
    return std::max(1LL,
                    std::llround(std::pow(10.0, 7.2 - 7.0 * m_size) / std::max(0.05, m_countryWeight)
                                 * (0.8 + 0.4 * unitFor("rank"))));
}

long long Figures::paidRank() const
{
    return std::max(1LL, std::llround(seoRank() * (0.5 + 2.0 * unitFor("paidrank"))));
}

json Figures::cpc() const
{
    // Without paid keywords there is no click price, and the value is then a string instead of a
    // number; whoever reads it must cope with both types.
    if (paidKeywordCount() == 0)
        return "";
    return roundTo(0.15 + 3.5 * unitFor("cpc"), 2);
}

long long Figures::linkRank() const
{
    return std::max(1LL, std::llround(std::pow(10.0, 6.5 - 6.3 * m_size) * (0.7 + 0.6 * unitFor("linkrank"))));
}

long long Figures::backlinkCount() const
{
    return std::llround(std::pow(10.0, 1.0 + 8.5 * m_size) * (0.6 + 0.8 * unitFor("backlinks")));
}

long long Figures::referringDomains() const
{
    // Derived from the backlink count, as referringIps is from this, to keep the three in
    // proportion. The floor of 1 holds even when the product rounds to 0.
    return std::max(1LL, std::llround(backlinkCount() * (0.004 + 0.03 * unitFor("refdomains"))));
}

long long Figures::referringIps() const
{
    return std::max(1LL, std::llround(referringDomains() * (0.35 + 0.4 * unitFor("classc"))));
}

long long Figures::pageStrength() const
{
    return std::clamp(std::llround(10.0 * m_size + 2.0 * unitFor("tps")), 0LL, 10LL);
}

json Figures::competitors(int rows) const
{
    Prng rng({"competitors", m_domain, m_country});
    std::vector<std::string> hosts;
    // Big sites compete with other big sites; small ones with made-up neighbours.
    if (m_size > 0.8) {
        // At most half the rows are big sites, taken in the map's alphabetical order and only then
        // shuffled; with 10 rows that is 5, and made-up hosts fill the rest.
        for (const auto& [host, size] : bigSites())
            if (host != m_domain && size > 0.8 && static_cast<int>(hosts.size()) < rows / 2)
                hosts.push_back(host);
        shuffle(hosts, rng);
    }
    std::vector<std::string> extra = madeUpHosts(rng, m_country, rows - static_cast<int>(hosts.size()), m_domain);
    hosts.insert(hosts.end(), extra.begin(), extra.end());

    double common = std::max(20.0, keywordCount() * 0.3);
    json list = json::array();
    for (const std::string& host : hosts) {
        common *= rng.range(0.7, 0.97);
        list.push_back({{"domain", host},
                        {"common_keywords", std::llround(common)},
                        {"diff_keywords", std::llround(common * rng.range(0.5, 6.0))}});
    }
    return list;
}

json Figures::rankings(int rows) const
{
    Prng rng({"rankings", m_domain, m_country});
    std::string base = baseName(m_domain);
    std::set<std::string> seen;
    json list = json::array();
    while (static_cast<int>(list.size()) < rows) {
        std::string keyword;
        switch (rng.between(0, 3)) {
        case 0:
            keyword = base;
            break;
        case 1:
            keyword = base + " " + std::string(word(rng));
            break;
        case 2:
            keyword = std::string(word(rng)) + " " + base;
            break;
        default:
            keyword = std::string(word(rng)) + " " + std::string(word(rng));
            break;
        }
        if (!seen.insert(keyword).second)
            continue;
        double volume = std::pow(10.0, 1.0 + 5.0 * m_size * rng.range(0.4, 1.1)) * m_countryWeight * 2;
        double cpc = rng.chance(0.15) ? 0.0 : roundTo(rng.range(0.01, 6.0), 2);
        // The fourth row is overwritten after its draws, so the rows after it come out as they
        // would without the override. The volume is still rounded to tens below: 123456789 goes
        // out as 123456790.
        if (m_edgeRows && list.size() == 3) {
            keyword = "longest keyword in a list"; // 25 characters
            volume = 123456789;                    // nine digits
        }
        list.push_back({{"keyword", keyword},
                        {"position", rng.between(1, m_size > 0.8 ? 10 : 60)},
                        {"cpc", cpc},
                        {"search_volume_monthly", std::max(10LL, std::llround(volume / 10) * 10)}});
    }
    return list;
}

json Figures::backlinks(int rows) const
{
    Prng rng({"backlinks", m_domain, m_country});
    std::vector<std::string> hosts = madeUpHosts(rng, m_country, rows, m_domain);
    json list = json::array();
    for (int i = 0; i < rows; ++i) {
        std::string page = "http://www." + hosts[static_cast<std::size_t>(i)] + "/";
        // Some pages are the site's root and keep their trailing slash; a few have no page at all.
        if (i % 4 != 1)
            page += std::string(word(rng)) + "/" + std::string(word(rng)) + (i % 4 == 3 ? "/" : ".html");
        if (i % 8 == 5)
            page.clear();
        std::string target = "http://" + m_domain + "/" + (i % 3 == 0 ? std::string() : std::string(word(rng)));
        int ext = rng.between(1, 60);
        // Page strengths come with decimals; small sites' linking pages are mostly weak.
        double strength = roundTo(std::min(10.0, rng.range(0.0, 4.0 + 6.0 * m_size)), 2);
        if (m_edgeRows && i == 0)
            page = "www.thirty-characters.de/p/123"; // 30 characters
        if (m_edgeRows && i < 3)
            strength = i == 0 ? 3.46 : i == 2 ? 0.02 : strength;
        list.push_back({{"backlinkpage", page},
                        {"linktarget", target},
                        {"extL", ext},
                        {"sumL", ext + rng.between(0, 240)},
                        {"sr", strength}});
    }
    return list;
}

json Figures::anchorTexts(int rows) const
{
    Prng rng({"anchors", m_domain, m_country});
    std::string base = baseName(m_domain);
    std::vector<std::string> texts = {base, "", m_domain, "click here", " ", "www." + m_domain, "homepage", "here"};
    if (m_edgeRows)
        texts[0] = "an anchor text that runs to forty chars."; // 40 characters
    std::set<std::string> seen(texts.begin(), texts.end());
    while (static_cast<int>(texts.size()) < rows) {
        std::string t = std::string(word(rng)) + " " + std::string(word(rng));
        if (seen.insert(t).second)
            texts.push_back(t);
    }
    texts.resize(static_cast<std::size_t>(rows));

    std::vector<long long> frequency;
    double f = std::max(5.0, backlinkCount() * 0.2);
    long long total = 0;
    for (int i = 0; i < rows; ++i) {
        frequency.push_back(std::max(1LL, std::llround(f)));
        total += frequency.back();
        f *= rng.range(0.4, 0.9);
    }
    // The service orders them by share, largest first: the app keeps the first rows.
    json list = json::array();
    for (int i = 0; i < rows; ++i) {
        // Dividing by 1.25 times the total makes the listed shares add up to about 80%:
        // frequencies of 50, 30 and 20 give 40, 24 and 16. The total has to be complete before the
        // first share, hence the separate pass above.
        double share = roundTo(100.0 * frequency[static_cast<std::size_t>(i)] / (total * 1.25), 2);
        if (m_edgeRows && i == 0)
            share = 33.333;
        // Tested after the first row, so in a list of one row this value wins. Neither fixed share
        // goes through roundTo, so the three decimals survive.
        if (m_edgeRows && i == rows - 1)
            share = 0.001;
        list.push_back({{"anchortext", texts[static_cast<std::size_t>(i)]},
                        {"frequency", frequency[static_cast<std::size_t>(i)]},
                        {"percentage", share}});
    }
    return list;
}

json Figures::linkedPages(int rows) const
{
    Prng rng({"linkedpages", m_domain, m_country});
    std::vector<std::string> pages = {"/", "/shop/", "/about", "/blog/", "/contact", "/products/new/", "/index.html"};
    std::set<std::string> seen(pages.begin(), pages.end());
    while (static_cast<int>(pages.size()) < rows) {
        std::string p = "/";
        p.append(word(rng)).append("/").append(word(rng));
        if (seen.insert(p).second)
            pages.push_back(p);
    }
    pages.resize(static_cast<std::size_t>(rows));
    json list = json::array();
    double share = rng.range(30, 60);
    for (const std::string& page : pages) {
        list.push_back({{"linkedpage", page}, {"percentage", roundTo(share, 2)}});
        share *= rng.range(0.3, 0.8);
    }
    return list;
}

json Figures::history(History kind, std::string_view from, std::string_view to, HistoryShape shape) const
{
    using namespace std::chrono;
    sys_days first = parseDate(from);
    sys_days last = parseDate(to);
    // The first Monday on or after date_from.
    sys_days day = first + (weekday{Monday} - weekday{first});
    const bool organic = kind == History::Organic;
    const double base = organic ? seoVisibility() : paidVisibility();
    const double phase = unitFor(organic ? "phase-organic" : "phase-paid") * 26;

    if (shape == HistoryShape::Short) {
        // The domain is new: only its newest weeks have figures.
        sys_days lastMonday = last - (weekday{last} - weekday{Monday});
        // Both operands are Mondays, so the weekly steps stay aligned. Taking the later one keeps
        // the short history from starting before date_from, and the minus one is there because the
        // last Monday is itself one of the weeks.
        day = std::max(day, lastMonday - days{7 * (ShortHistoryWeeks - 1)});
    }

    json list = json::array();
    json pending = json::object();
    for (; day <= last; day += days{7}) {
        long week = static_cast<long>(day.time_since_epoch().count() / 7);
        // The week number counts from a fixed epoch, not from date_from, so a given week has the
        // same seed whatever range is asked for. Organic and paid seeds differ to give the two
        // curves separate noise.
        Prng noise({"week", m_domain, m_country, organic ? "o" : "p", std::to_string(week)});
        if (shape == HistoryShape::Gaps && (week % 3 == 1 || noise.chance(0.15)))
            continue;
        // A half-year wave of 12% around the base, shifted per site by phase, plus noise of up to
        // 4%: a base of 100 stays between 84 and 116.
        double v
            = base * (1.0 + 0.12 * std::sin(2 * 3.14159265358979 * (week + phase) / 26.0) + noise.range(-0.04, 0.04));
        if (shape == HistoryShape::Zero)
            v = 0;
        if (organic) {
            list.push_back({{formatDate(day, true), roundTo(v, 4)}});
        } else {
            pending[formatDate(day, false)] = roundTo(v, 4);
            // Paid weeks go out four to an object, organic ones singly. Ten weeks make groups of
            // 4, 4 and 2; the last is added after the loop.
            if (pending.size() == 4) {
                list.push_back(pending);
                pending = json::object();
            }
        }
    }
    if (!pending.empty())
        list.push_back(pending);
    return list;
}

json Figures::movers(std::string_view country, bool winners, int rows)
{
    Prng rng({winners ? "winners" : "losers", country});
    std::vector<std::string> hosts = madeUpHosts(rng, country, rows, {});
    double difference = rng.range(150, 1500) * marketOf(country);
    json list = json::array();
    for (int i = 0; i < rows; ++i) {
        // The first row keeps the starting value and later ones shrink by 0.5 to 7%, so the
        // biggest change leads. For DE the start lies between 90 and 900. Losers have the
        // difference negated on output, while their visibility stays positive.
        if (i > 0)
            difference *= rng.range(0.93, 0.995);
        list.push_back({{"position", i + 1},
                        {"host", hosts[static_cast<std::size_t>(i)]},
                        {"difference", roundTo(winners ? difference : -difference, 4)},
                        {"seo_visibility_actual", roundTo(difference * rng.range(1.3, 25.0), 4)}});
    }
    return list;
}

} // namespace standin
