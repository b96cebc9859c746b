#pragma once
// The transport to the web API: forms the request URL with the access token, sends it and
// hands every answer to the interpreter. It keeps no state: the loader repeats, times out
// and aborts, by the id each request returns.
#include "platform/services/net.h"

#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace mod {

struct Config;
struct Settings;

// Query parameters in their order.
using Params = std::vector<std::pair<QString, QString>>;

// What a request is made for and how long it may stay silent.
struct RequestPurpose {
    QString what;      // "page/CallName"
    int timeoutMs = 0; // 0: the client's default
};

class Transport {
public:
    using Answer = std::function<void(const platform::HttpResponse&)>;
    Transport(Settings& settings, const Config& config, platform::HttpClient& http, Answer answer);

    platform::RequestId makeRequest(const QString& url, const QString& method, const Params& params,
                                    const RequestPurpose& purpose = RequestPurpose());
    platform::RequestId rawGetRequest(const QString& requestUrl, const QString& method,
                                      const RequestPurpose& purpose = RequestPurpose());
    // Ends a request in flight: its answer, should one come, is never interpreted.
    void abort(platform::RequestId id);

    // Endpoint URL, "?access_token=", the token, then "&key=value" pairs, all percent-encoded.
    QString requestUrl(const QString& url, const Params& params) const;
    // Keeps A-Z a-z 0-9 - . _ ~ and writes every other UTF-8 byte as %XX (uppercase).
    static QString percentEncode(const QString& text);

private:
    Settings& m_settings;
    const Config& m_config;
    platform::HttpClient& m_http;
    Answer m_answer;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace mod
