/*
 * Sends HTTP requests through Qt's network manager and reports each outcome to a callback from the
 * event loop. Both send and download first ask allowed about the URL; a refused one gets its
 * failure through later, an accepted one goes through start, and a lambda on the reply's finished
 * signal turns the result into the callback's arguments. The TLS configuration is built once in
 * the constructor and copied into each request. Callbacks are bound to this object, so those still
 * waiting when it is destroyed do not run.
 */
#include "net_qt.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslCertificate>

namespace platform {

QtHttpClient::QtHttpClient(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_ssl(QSslConfiguration::defaultConfiguration()),
      m_manager(new QNetworkAccessManager(this))
{
    // The extra certificates join the system's default authorities rather than replace them; a
    // file that yields none leaves the defaults as they are.
    if (!m_options.caFile.isEmpty()) {
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(m_options.caFile, QSsl::Pem);
        if (!extra.isEmpty())
            m_ssl.addCaCertificates(extra);
    }
}

QtHttpClient::~QtHttpClient() = default;

bool QtHttpClient::allowed(const QUrl& url) const
{
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    if (scheme != u"http")
        return false;
    if (!m_options.httpsUnlessLoopback)
        return true;
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Only a literal IP address parses here, with no DNS lookup: any other host name gives a null
    // address and is refused.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

void QtHttpClient::later(std::function<void()> fn)
{
    // Queued even though the caller is on the same thread, so a refusal, like a real reply, never
    // calls back before send or download has returned.
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

QNetworkReply* QtHttpClient::start(const QByteArray& method, const QUrl& url,
                                   const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(m_ssl);
    // Limits the time without any data moving, not the whole transfer.
    request.setTransferTimeout(m_options.timeoutMs);
    // A redirect may not leave https; NoLessSafe is Qt's default, stated here on purpose.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    // A GET drops the body it was given.
    if (method == "GET")
        return m_manager->get(request);
    if (method == "PUT")
        return m_manager->put(request, body);
    return m_manager->sendCustomRequest(request, method, body);
}

void QtHttpClient::send(const HttpRequest& request, Done done)
{
    if (!allowed(request.url)) {
        later([url = request.url, done = std::move(done)] {
            HttpResponse r;
            r.url = url;
            r.networkError = true;
            done(r);
        });
        return;
    }
    QNetworkReply* reply = start(request.method, request.url, request.headers, request.body);
    connect(reply, &QNetworkReply::finished, this, [reply, url = request.url, done = std::move(done)] {
        reply->deleteLater();
        HttpResponse r;
        r.url = url;
        // An HTTP status means the server answered, whatever it said; without one the
        // request failed on the way (refused, unreachable, TLS, timeout).
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A 404 therefore arrives as status 404 with its body and networkError false.
        if (status.isValid() && status.toInt() > 0) {
            r.status = status.toInt();
            r.body = reply->readAll();
        } else {
            r.networkError = true;
        }
        done(r);
    });
}

void QtHttpClient::download(const QUrl& url, const QString& path, Downloaded done)
{
    if (!allowed(url)) {
        later([path, done = std::move(done)] { done(false, path); });
        return;
    }
    QNetworkReply* reply = start("GET", url, {}, {});
    connect(reply, &QNetworkReply::finished, this, [reply, path, done = std::move(done)] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
        if (ok) {
            // Written beside the target and renamed into place, so a reader never sees half a file.
            QSaveFile file(path);
            // An empty body writes 0 bytes and still succeeds. Without a commit, the file already
            // at path stays untouched.
            ok = file.open(QIODevice::WriteOnly) && file.write(reply->readAll()) >= 0 && file.commit();
        }
        done(ok, path);
    });
}

} // namespace platform
