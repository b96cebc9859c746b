/*
 * Runs a StandinServer for a test and talks to it over real HTTP on 127.0.0.1. The constructor
 * fills in the token, installs the pause recorder, starts the server and then connects a client to
 * the port it reports. json() builds on call(), which adds the token and encodes the values, while
 * get() sends its text untouched and so can leave the token out. The recorder runs on the server's
 * side and the test reads its list, so m_mutex guards both ends.
 */
#include "standin_fixture.h"
#include "catalogue.h"

#include <gtest/gtest.h>

namespace standin::test {

Options StandinFixture::defaults()
{
    Options o;
    o.token = kToken;
    return o;
}

StandinFixture::StandinFixture(Options options, Pauses pauses)
{
    if (options.token.empty())
        options.token = kToken;
    m_server = std::make_unique<StandinServer>(options);
    // setPause() takes no lock, so it has to come before start() lets requests in.
    if (pauses == Pauses::Recorded)
        m_server->setPause([this](int ms) {
            std::lock_guard lock(m_mutex);
            m_pauses.push_back(ms);
        });
    std::string error;
    if (!m_server->start(error))
        ADD_FAILURE() << error;
    m_client = std::make_unique<httplib::Client>("127.0.0.1", m_server->port());
    m_client->set_read_timeout(10, 0);
    // Targets are sent exactly as the tests write them, like the app's own encoding.
    m_client->set_url_encode(false);
}

StandinFixture::~StandinFixture()
{
    // The client goes first so that no kept-alive connection holds the server's shutdown.
    m_client.reset();
    // m_mutex and m_pauses are declared after m_server and so are destroyed before it; stopping
    // here ends the requests that could still record.
    m_server->stop();
}

std::string StandinFixture::encode(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // unsigned char keeps bytes above 127 positive for isalnum and the shift: "ä" in UTF-8 becomes
    // %C3%A4.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

httplib::Result StandinFixture::call(const std::string& name,
                                     const std::vector<std::pair<std::string, std::string>>& params,
                                     const std::string& method)
{
    std::string path = "/v3/" + name + ".json?access_token=" + kToken;
    for (const auto& [k, v] : params)
        path += "&" + k + "=" + encode(v);
    std::string m = method;
    if (m.empty()) {
        // A name the catalogue does not hold goes out as GET.
        const Endpoint* e = Catalogue::find(name);
        m = e && e->method == Method::Put ? "PUT" : "GET";
    }
    if (m == "PUT")
        return m_client->Put(path.c_str(), "", "application/x-www-form-urlencoded");
    return m_client->Get(path.c_str());
}

nlohmann::json StandinFixture::json(const std::string& name,
                                    const std::vector<std::pair<std::string, std::string>>& params)
{
    auto r = call(name, params);
    if (!r) {
        ADD_FAILURE() << name << ": no answer";
        return {};
    }
    EXPECT_EQ(r->status, 200) << name << ": " << r->body;
    auto doc = nlohmann::json::parse(r->body, nullptr, false);
    EXPECT_FALSE(doc.is_discarded()) << name << ": not JSON: " << r->body;
    return doc;
}

httplib::Result StandinFixture::get(const std::string& pathAndQuery)
{
    return m_client->Get(pathAndQuery.c_str());
}

std::vector<int> StandinFixture::pauses()
{
    std::lock_guard lock(m_mutex);
    return m_pauses;
}

} // namespace standin::test
