#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace standin {

// Deterministic, realistic-looking figures of one domain in one country. Every figure is
// drawn from a generator seeded by (figure, domain, country), so it is stable across runs
// and independent of the order in which calls arrive. Well-known big sites get large
// figures, anything else small ones.
class Figures {
public:
    Figures(std::string_view domain, std::string_view country);

    double seoVisibility() const;
    double paidVisibility() const;
    double worldVisibility() const;
    // {"trend": 1|-1|0, "per": percentage change}
    nlohmann::json trend(std::string_view kind) const;
    long long keywordCount() const;
    long long keywordCountBetween(int from, int to) const;
    long long paidKeywordCount() const;
    long long paidKeywordCountBetween(int from, int to) const;
    long long seoRank() const;
    long long paidRank() const;
    // Average cost per click; the empty text for a site without paid keywords.
    nlohmann::json cpc() const;
    long long linkRank() const;
    long long backlinkCount() const;
    long long referringDomains() const;
    long long referringIps() const;
    long long pageStrength() const;

    nlohmann::json competitors(int rows) const;
    nlohmann::json rankings(int rows) const;
    nlohmann::json backlinks(int rows) const;
    nlohmann::json anchorTexts(int rows) const;
    nlohmann::json linkedPages(int rows) const;

    enum class History { Organic, Paid };
    // How a history deviates from the full weekly series: some weeks left out, only the
    // newest weeks, or every value 0.
    enum class HistoryShape { Full, Gaps, Short, Zero };
    static constexpr int ShortHistoryWeeks = 5;
    // One point a week (Mondays) inside [from, to], dates given as YYYYMMDD. Organic dates are
    // written "YYYY-MM-DD" one per element, paid ones "YYYYMMDD" several per element.
    nlohmann::json history(History kind, std::string_view from, std::string_view to,
                           HistoryShape shape = HistoryShape::Full) const;

    // The week's top movers of a country, `rows` of them, biggest change first.
    static nlohmann::json movers(std::string_view country, bool winners, int rows);

    // Bare host used for seeding: lower case, without "www.".
    static std::string canonical(std::string_view domain);

private:
    double unitFor(std::string_view figure) const;

    std::string m_domain;
    std::string m_country;
    double m_size;          // 0 (unknown) .. 1 (the biggest sites)
    double m_countryWeight; // how strongly the domain is present in the country
    bool m_edgeRows;        // lists.test: every list carries the rows that are hard to show
};

} // namespace standin
