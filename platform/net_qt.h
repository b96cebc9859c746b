#pragma once
// HttpClient over QNetworkAccessManager. Completions arrive on the UI thread through the
// event loop. Any transport failure, a TLS error included, is a network error; TLS errors
// are never ignored.
#include "platform/net.h"

#include <QObject>
#include <QSslConfiguration>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

class QtHttpClient : public QObject, public HttpClient {
public:
    struct Options {
        QString caFile;               // extra trusted CA (PEM), e.g. for a local stand-in
        bool httpsUnlessLoopback = true; // plain http only to a loopback host
        int timeoutMs = 60000;
    };

    explicit QtHttpClient(Options options, QObject* parent = nullptr);
    QtHttpClient() : QtHttpClient(Options{}) {}
    ~QtHttpClient() override;

    void send(const HttpRequest& request, Done done) override;
    void download(const QUrl& url, const QString& path, Downloaded done) override;

    // False for a URL this client refuses to contact.
    bool allowed(const QUrl& url) const;

private:
    QNetworkReply* start(const QByteArray& method, const QUrl& url,
                         const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body);
    void later(std::function<void()> fn);

    Options m_options;
    QSslConfiguration m_ssl;
    QNetworkAccessManager* m_manager;
};

} // namespace platform
