#pragma once
// The transport to the web API: forms the request URL with the access token, sends it and
// hands every answer to the interpreter. It neither repeats nor times out: the loader does,
// and aborts by the id each request returns.
//
// It keeps its own queue: the HTTP client runs only so many requests to a host at once and
// holds the rest unsent, and a request held there would look silent to the loader while it
// never reached the server. Here a request waits until a connection is free, the calls of
// the page the user waits for first, and the caller hears when it actually goes out.
#include "platform/services/net.h"

#include <QString>
#include <functional>
#include <map>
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
    QString page;      // the loader page it serves; decides its place in the queue
    QString what;      // "page/CallName"
    int timeoutMs = 0; // 0: the client's default
};

// What the caller of one request is told.
struct RequestEvents {
    std::function<void()> sent;  // the request has left the queue for the server
    std::function<void()> ended; // its completion has been handled: answer, failure or time-out
};

class Transport {
public:
    using Answer = std::function<void(const platform::HttpResponse&)>;
    // The largest answer read. The largest the app asks for, the winners list of 100 rows, is
    // under 10 kB, and twenty years of history would be 26 kB: two megabytes leave room for
    // anything the web API could grow to, and stop a runaway answer before it costs memory.
    static constexpr qint64 MaxAnswerBytes = 2 * 1024 * 1024;

    Transport(Settings& settings, const Config& config, platform::HttpClient& http, Answer answer);

    platform::RequestId makeRequest(const QString& url, const QString& method, const Params& params,
                                    const RequestPurpose& purpose = RequestPurpose(),
                                    RequestEvents events = RequestEvents());
    platform::RequestId rawGetRequest(const QString& requestUrl, const QString& method,
                                      const RequestPurpose& purpose = RequestPurpose(),
                                      RequestEvents events = RequestEvents());
    // Ends a request, waiting or sent: its answer, should one come, is never interpreted.
    void abort(platform::RequestId id);
    // Waiting in the queue, or sent and not yet ended.
    bool open(platform::RequestId id) const;
    bool waiting(platform::RequestId id) const;
    size_t waitingCount() const { return m_queue.size(); }
    // The page the user waits for: its requests leave the queue before all others.
    void prefer(const QString& page);

    // Holds the queue while it lives, so that ending many requests at once (a reset) does
    // not send the waiting ones only to end them a moment later.
    class Hold {
    public:
        explicit Hold(Transport& transport)
            : m_transport(transport)
        {
            ++m_transport.m_holds;
        }
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        Transport& m_transport;
    };

    // Endpoint URL, "?access_token=", the token, then "&key=value" pairs, all percent-encoded.
    QString requestUrl(const QString& url, const Params& params) const;
    // Keeps A-Z a-z 0-9 - . _ ~ and writes every other UTF-8 byte as %XX (uppercase).
    static QString percentEncode(const QString& text);

private:
    struct Entry {
        platform::RequestId id = 0;
        QString host;
        QString page;
        platform::HttpRequest request;
        RequestEvents events;
        platform::RequestId client = 0; // the HTTP client's id, once sent
    };
    // Sends waiting requests while their hosts have a free connection.
    void pump();
    void send(Entry entry);
    void completed(platform::RequestId id, const platform::HttpResponse& answer);

    Settings& m_settings;
    const Config& m_config;
    platform::HttpClient& m_http;
    Answer m_answer;
    std::vector<Entry> m_queue;                  // waiting, in the order asked
    std::map<platform::RequestId, Entry> m_sent; // sent and not ended
    std::map<QString, int> m_busy;               // requests sent per host
    QString m_preferred;
    platform::RequestId m_lastId = 0;
    int m_holds = 0;
    bool m_pumping = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace mod
