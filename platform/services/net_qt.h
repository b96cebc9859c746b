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

private:
    QNetworkReply* start(const QByteArray& method, const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& headers,
                         const QByteArray& body, int timeoutMs);
    void later(std::function<void()> fn);
    // Collects the reply's body into body as it arrives; overflow runs once it passes
    // maxBytes (announced or read), and must end the reply.
    void readBounded(QNetworkReply* reply, qint64 maxBytes, const std::shared_ptr<QByteArray>& body,
                     std::function<void()> overflow);
    void cutOff(QNetworkReply* reply);

    Options m_options;
    QSslConfiguration m_ssl;
    QNetworkAccessManager* m_manager;
    // Open requests; a refused URL is open without a reply until its failure is delivered.
    std::map<RequestId, QPointer<QNetworkReply>> m_open;
    RequestId m_lastId = 0;
    int m_downloads = 0; // downloads whose completion has not run yet
};

} // namespace platform
