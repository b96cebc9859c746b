#pragma once
// HttpClient over QNetworkAccessManager. Completions arrive on the UI thread through the
// event loop. Any transport failure, a TLS error included, is a network error; TLS errors
// are never ignored. A transfer time-out is reported as such, and a server that closes the
// connection mid-answer as an answer with what arrived; neither is a network failure.
#include "platform/services/net.h"

#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

class QtHttpClient : public QObject, public HttpClient {
public:
    struct Options {
        QString caFile;                  // extra trusted CA (PEM), e.g. for a local stand-in
        bool httpsUnlessLoopback = true; // plain http only to a loopback host
        int timeoutMs = 60000;           // for requests that name none
    };

    explicit QtHttpClient(Options options, QObject* parent = nullptr);
    QtHttpClient()
        : QtHttpClient(Options{})
    {
    }
    ~QtHttpClient() override;

    RequestId send(const HttpRequest& request, Done done) override;
    void abort(RequestId id) override;
    // Requests sent and neither finished nor aborted.
    size_t openCount() const { return m_open.size(); }
    void download(const QUrl& url, const QString& path, qint64 maxBytes, Downloaded done) override;
    bool inFlight() const override { return !m_open.empty() || m_downloads > 0; }

    // False for a URL this client refuses to contact.
    bool allowed(const QUrl& url) const;
    // Each of Managers keeps its own six connections a host (Qt's HTTP/1.1 pool), so that the
    // calls of a comparison page go out at once instead of waiting inside Qt.
    int connectionsPerHost() const override { return ConnectionsPerManager * Managers; }
    // Managers of requests made so far: one until more are open than its connections.
    size_t managerCount() const { return m_managers.size(); }

    static constexpr int ConnectionsPerManager = 6;
    static constexpr int Managers = 4;

private:
    QNetworkReply* start(QNetworkAccessManager* manager, const QByteArray& method, const QUrl& url,
                         const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body, int timeoutMs);
    void later(std::function<void()> fn);
    // Collects the reply's body into body as it arrives; overflow runs once it passes
    // maxBytes (announced or read), and must end the reply.
    void readBounded(QNetworkReply* reply, qint64 maxBytes, const std::shared_ptr<QByteArray>& body,
                     std::function<void()> overflow);
    void cutOff(QNetworkReply* reply);
    // The manager to send through: the first with a free connection, a new one while there
    // are fewer than Managers, else the least busy.
    size_t pickManager();

    struct Manager {
        QNetworkAccessManager* manager;
        int open = 0; // replies it made that are not yet deleted
    };

    Options m_options;
    QSslConfiguration m_ssl;
    std::vector<Manager> m_managers;
    QNetworkAccessManager* m_iconManager = nullptr; // downloads', made on the first
    // Open requests; a refused URL is open without a reply until its failure is delivered.
    std::map<RequestId, QPointer<QNetworkReply>> m_open;
    RequestId m_lastId = 0;
    int m_downloads = 0; // downloads whose completion has not run yet
};

} // namespace platform
