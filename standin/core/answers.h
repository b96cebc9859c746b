#pragma once

#include "catalogue.h"
#include "figures.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace standin {

// The "response" member of the calls that need no account: analysis figures, the app status
// and the winners and losers. The query has passed Catalogue::checkQuery.
class Answers {
public:
    struct Status {
        std::string version;
        bool forced = false;
    };
    // Absent for the account calls, which the server answers from the database.
    static std::optional<nlohmann::json> response(const Endpoint& endpoint, const Query& query, const Status& status,
                                                  Figures::HistoryShape history = Figures::HistoryShape::Full);
    // What "response" holds in an answer without data: an empty list, object or nothing.
    static nlohmann::json emptyResponse(const Endpoint& endpoint);
};

} // namespace standin
