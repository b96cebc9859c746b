#pragma once

#include "standinserver.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace standin::test {

inline const std::string kToken = "0123456789abcdef0123456789abcdef01234567";

// A stand-in on a free loopback port with an in-memory database, and a client for it.
// Pauses are recorded instead of waited, so held and slow answers come back at once.
class StandinFixture {
public:
    enum class Pauses { Recorded, Real };
    explicit StandinFixture(Options options = {}, Pauses pauses = Pauses::Recorded);
    ~StandinFixture();

    // GET (or PUT with the form header) of /v3/NAME.json with the token and the pairs, as the
    // app writes them; the pairs are percent-encoded here.
    httplib::Result call(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params,
                         const std::string& method = "");
    // The decoded body of a successful call; a failing test when the body is not JSON.
    nlohmann::json json(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params);
    httplib::Result get(const std::string& pathAndQuery);

    std::vector<int> pauses();
    StandinServer& server() { return *m_server; }
    httplib::Client& client() { return *m_client; }

    static std::string encode(const std::string& text);
    static Options defaults();

private:
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<httplib::Client> m_client;
    std::mutex m_mutex;
    std::vector<int> m_pauses;
};

} // namespace standin::test
