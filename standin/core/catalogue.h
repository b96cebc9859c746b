#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

enum class Method { Get, Put };

// How the app fills a call's query; decides which keys a request must carry.
enum class ParamSet {
    Default,
    UrlOnly,
    CountryWL,
    Currency,
    History,
    Top1,
    Top10,
    Update,
    Email,
    EmailPass,
    Competitor
};

// What "response" holds for the call; decides the shape of an answer without data.
enum class Shape { Object, Number, Rows };

struct Endpoint {
    std::string_view name; // file name without ".json"
    Method method;
    ParamSet params;
    Shape shape;
    bool takesLimit;
};

// The decoded query of a request, one value per key (duplicates are rejected before).
using Query = std::map<std::string, std::string>;

// A raw query split and decoded by form rules ("+" is a blank, %XX a byte).
struct ParsedQuery {
    Query values;
    std::map<std::string, int> counts;    // how often each key occurred
    std::optional<std::string> complaint; // a repeated key or a broken escape
};

class Catalogue {
public:
    static ParsedQuery parseQuery(std::string_view raw);
    // All 28 calls of the app, in the app's order.
    static const std::vector<Endpoint>& endpoints();
    static const Endpoint* find(std::string_view name);
    // The keys of a parameter set, in the order the app sends them.
    static std::vector<std::string_view> keys(ParamSet set);
    // The 27 country codes the app offers.
    static const std::vector<std::string_view>& countries();
    // Checks the query (token excluded) against the call's parameter set: every key present,
    // no unknown or repeated key, and every value well formed. Returns the complaint, if any.
    static std::optional<std::string> checkQuery(const Endpoint& endpoint, const Query& query);
};

} // namespace standin
