#pragma once
// The app's HttpClient: QtHttpClient, from a module of its own that is loaded on start().
// QtNetwork and the TLS libraries it pulls in are thus no part of loading the program, and
// what start-up sends before start() waits for it, in flight, in the order it was sent.
#include "platform/services/net.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform {

class LoadedHttpClient : public HttpClient {
public:
    // module: the file of the module (libquillon_net.so); caFile: an extra trusted CA (PEM).
    LoadedHttpClient(QString module, QString caFile);
    ~LoadedHttpClient() override;

    // Loads the module and sends what waited; once only. Without the module every request
    // fails as a network error.
    void start();

    RequestId send(const HttpRequest& request, Done done) override;
    void abort(RequestId id) override;
    void download(const QUrl& url, const QString& path, qint64 maxBytes, Downloaded done) override;
    bool inFlight() const override;
    // The loaded client's; until then what any client keeps.
    int connectionsPerHost() const override;

private:
    void later(std::function<void()> fn);

    QString m_module, m_caFile;
    bool m_started = false;
    std::unique_ptr<HttpClient> m_client;         // once started, when the module loaded
    std::vector<std::function<void()>> m_waiting; // the calls held back, in order
    std::map<RequestId, RequestId> m_open;        // ours to the client's (0 while waiting)
    RequestId m_lastId = 0;
    int m_downloads = 0; // downloads waiting or in the client
};

} // namespace platform
