/*
 * Serves the help layer's wording from one fixed table that is filled on first use and not changed
 * afterwards. A caller names a page and gets its own copies of the matching entries in table
 * order; if it asks for hyphenation, a second fixed list of words is run over the text of each
 * copy. Wording, order and page assignment are therefore changed in the table alone. The word list
 * works by exact spelling, so new long words in the texts need a row there to become breakable.
 */
#include "views/overlays/help_text.h"

#include <utility>

namespace views {

namespace {

// The static inside is filled by the first call and lives until the program ends, so the reference
// stays valid and later calls rebuild nothing.
const std::vector<HelpEntry>& table()
{
    // The first field is the key helpEntries compares, and the order here is the order on screen.
    // Titles need not be unique: BACKLINKS stands under links1 and links2 with different texts.
    // Adjacent literals are joined without a separator, so a piece that ends between two words
    // carries the space itself.
    static const std::vector<HelpEntry> t{
        {"seo1", "SEO RANK",
         "The SEO rank is the domain's place among all domains of the chosen country, ordered by their SEO "
         "visibility.\n\nAn example: a rank of 250 means that only 249 domains of that country are more visible "
         "in the organic search results."},
        {"seo1", "SEO VISIBILITY",
         "The SEO visibility measures how visible a domain is in the organic search results. It adds up the "
         "search volume of every keyword the domain ranks for, each weighted by its position: the higher the "
         "position, the larger the factor Torvane gives it.\n\nWhat does it show?\nThe visibility makes domains "
         "comparable at a glance. Followed over time it shows problems, such as a penalty or a technical fault, "
         "as well as the improvements of good optimisation."},
        {"seo1", "KEYWORDS",
         "Keywords are the words and phrases people type into a search engine. Search engines match them "
         "against the pages they know; the keywords a domain ranks for, and the top-10 places among them, say "
         "how many searches can lead to it."},
        {"seo2", "PPC RANK",
         "The PPC rank is the domain's place among all domains of the chosen country, ordered by their paid "
         "visibility.\n\nAn example: a rank of 80 means that 79 domains of that country are more visible with "
         "their ads.\n\nThe paid visibility aggregates all ads the domain shows for the keywords Torvane "
         "observes."},
        {"seo2", "PPC VISIBILITY",
         "The PPC visibility measures how visible a domain is with its paid search ads. It adds up the search "
         "volume of the keywords the domain books ads for, weighted by the ad's position: ads above the "
         "organic results count more than ads beside them.\n\nWhat does it show?\nIt shows how much a domain "
         "invests in paid search compared with its competitors, and how that investment changes from week to "
         "week."},
        {"seo3", "VISIBILITY",
         "The organic visibility follows the domain in the unpaid search results, the paid visibility its "
         "ads. Torvane rates the visibility every week from the keywords, their search volumes and the "
         "positions the domain reaches."},
        {"seo3", "DID YOU KNOW?",
         "Tap SEO or paid visibility below the graph to take a closer look at that line alone.\n\nTurn your "
         "device to see the graph in full screen."},
        {"seo4", "RANKINGS",
         "The listed keywords are those of the domain's rankings with the largest search volumes in the "
         "period, with the position the domain reaches, the monthly search volume and the cost per click of "
         "an ad."},
        {"seo4", "COMPETITORS",
         "Competitors are sites that fight for the same keywords. \"Competitive\" counts the keywords both "
         "domains rank for, \"Other\" the competitor's keywords that are not in competition."},
        {"links1", "LINKS RANK",
         "The links rank is the domain's place by its links among the domains of its country that compete "
         "for the same keywords."},
        {"links1", "BACKLINKS", "The number of links from other pages that point to the domain."},
        {"links1", "TPS",
         "The Torvane Page Strength (TPS) rates the authority of the links pointing to a domain on a scale "
         "of 1 to 10: links from strong pages lift it more than many links from weak ones."},
        {"links1", "REFERRING DOMAINS",
         "The number of different domains that link to the domain. A thousand links from one domain count "
         "for less than links from a hundred different domains, so this figure says more about a link "
         "profile than the number of backlinks."},
        {"links1", "CLASS C",
         "Internet addresses are divided into the classes A to E by their first octet; class C covers the "
         "first octets 192 to 223. A class-C network is the block of addresses that share their first three "
         "octets, which usually belong to one provider or one owner.\n\nWhy does it matter?\nSites in the same "
         "class-C network often belong together. Links between them are easy to make, so search engines count "
         "links from the same class-C network less than links from independent networks."},
        {"links2", "BACKLINKS",
         "Each row of the list shows a backlink: the source address of the linking page, the number of "
         "external links and of all links on that page, and the page strength (TPS) of the linking domain. "
         "Tap an address to open the linking page."},
        {"links3", "TOP ANCHOR TEXTS",
         "The anchor text is the visible, clickable text of a link. Search engines read it as a hint to what "
         "the linked page is about. Natural link profiles use many different anchor texts, so keep yours "
         "varied."},
        {"links3", "TOP LINKED PAGES",
         "The subpages of the domain that receive links from outside, in descending order of their share. "
         "The list is usually led by the home page."},
    };
    return t;
}

// Where the iOS variant lets a long word break: a soft hyphen, which shows only where the
// line does break there.
const std::vector<std::pair<QString, QString>>& hyphens()
{
    // Filled once by the lambda, on the first call that asks for hyphenation.
    static const std::vector<std::pair<QString, QString>> h = [] {
        // Each row pairs a word with the same word plus a bar at the break point; apart from the
        // bar both must agree, or the replacement would change the spelling. No word here is part
        // of another, so the order of the rows makes no difference.
        const char* words[][2] = {
            {"visibility", "visi|bility"}, {"optimisation", "optimi|sation"}, {"competitors", "compe|titors"},
            {"investment", "invest|ment"}, {"aggregates", "aggre|gates"},     {"independent", "inde|pendent"},
            {"authority", "autho|rity"},   {"descending", "descen|ding"},     {"technical", "tech|nical"},
            {"different", "diffe|rent"},   {"competition", "compe|tition"},   {"positions", "posi|tions"},
        };
        std::vector<std::pair<QString, QString>> out;
        // The bar becomes the soft hyphen: "visi|bility" turns into eleven characters, the ten
        // letters with U+00AD after the fourth.
        for (const auto& [word, broken] : words)
            out.emplace_back(QLatin1String(word), QString::fromLatin1(broken).replace('|', softHyphen));
        return out;
    }();
    return h;
}

} // namespace

// Keeps the entries whose page equals the key exactly, case included: links1 yields five, links2
// one, and an unknown page an empty vector rather than an error.
std::vector<HelpEntry> helpEntries(const QString& page, bool hyphenated)
{
    std::vector<HelpEntry> out;
    for (const HelpEntry& e : table()) {
        if (e.page != page)
            continue;
        // A copy, because the table serves all later calls, including those that want the text
        // without soft hyphens.
        HelpEntry entry = e;
        // The title stays as written. The search respects case, so "visibility" gets its break
        // while "Competitors" at the start of a sentence stays whole.
        if (hyphenated)
            for (const auto& [word, broken] : hyphens())
                entry.text.replace(word, broken);
        out.push_back(std::move(entry));
    }
    return out;
}

} // namespace views
