#include "platform/services/net_qt.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslCertificate>

#include <algorithm>
#include <memory>

namespace platform {

QtHttpClient::QtHttpClient(Options options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_ssl(QSslConfiguration::defaultConfiguration())
{
    if (!m_options.caFile.isEmpty()) {
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(m_options.caFile, QSsl::Pem);
        if (!extra.isEmpty())
            m_ssl.addCaCertificates(extra);
    }
}

QtHttpClient::~QtHttpClient()
{
    // Before the members go: a manager's replies tell their end to m_managers.
    for (const Manager& m : m_managers)
        delete m.manager;
    delete m_iconManager;
}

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
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

size_t QtHttpClient::pickManager()
{
    for (size_t i = 0; i < m_managers.size(); ++i) {
        if (m_managers[i].open < ConnectionsPerManager)
            return i;
    }
    if (m_managers.size() < size_t(Managers)) {
        m_managers.push_back({new QNetworkAccessManager(this)});
        return m_managers.size() - 1;
    }
    const auto least = std::min_element(m_managers.begin(), m_managers.end(),
                                        [](const Manager& a, const Manager& b) { return a.open < b.open; });
    return size_t(least - m_managers.begin());
}

void QtHttpClient::later(std::function<void()> fn)
{
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

QNetworkReply* QtHttpClient::start(QNetworkAccessManager* manager, const QByteArray& method, const QUrl& url,
                                   const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body,
                                   int timeoutMs)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(m_ssl);
    request.setTransferTimeout(timeoutMs > 0 ? timeoutMs : m_options.timeoutMs);
    // A redirect may not leave https; NoLessSafe is Qt's default, stated here on purpose.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    if (method == "GET")
        return manager->get(request);
    if (method == "PUT")
        return manager->put(request, body);
    return manager->sendCustomRequest(request, method, body);
}

void QtHttpClient::readBounded(QNetworkReply* reply, qint64 maxBytes, const std::shared_ptr<QByteArray>& body,
                               std::function<void()> overflow)
{
    // Read as it comes, so that the bound holds before the answer is whole; Qt's own buffer
    // stays small, since it is emptied at every chunk.
    if (maxBytes > 0) {
        reply->setReadBufferSize(std::min<qint64>(maxBytes + 1, 64 * 1024));
        // An announced length over the bound needs no byte read to be refused.
        connect(reply, &QNetworkReply::metaDataChanged, this, [reply, maxBytes, overflow] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > maxBytes)
                overflow();
        });
    }
    connect(reply, &QNetworkReply::readyRead, this, [reply, maxBytes, body, overflow] {
        if (reply->isOpen()) // a reply that was cancelled is closed, with nothing to read
            body->append(reply->readAll());
        if (maxBytes > 0 && body->size() > maxBytes)
            overflow();
    });
}

void QtHttpClient::cutOff(QNetworkReply* reply)
{
    // Disconnected first: abort() finishes the reply at once, and the caller hears of the
    // cut-off from its own later().
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

RequestId QtHttpClient::send(const HttpRequest& request, Done done)
{
    const RequestId id = ++m_lastId;
    if (!allowed(request.url)) {
        m_open[id] = nullptr;
        later([this, id, url = request.url, done = std::move(done)] {
            if (m_open.erase(id) == 0)
                return; // aborted meanwhile
            HttpResponse r;
            r.url = url;
            r.networkError = true;
            done(r);
        });
        return id;
    }
    const size_t index = pickManager();
    QNetworkReply* reply = start(m_managers[index].manager, request.method, request.url, request.headers, request.body,
                                 request.timeoutMs);
    // A reply holds its connection until it is deleted (every path ends in deleteLater).
    ++m_managers[index].open;
    connect(reply, &QObject::destroyed, this, [this, index] { --m_managers[index].open; });
    m_open[id] = reply;
    const auto body = std::make_shared<QByteArray>();
    const auto shared = std::make_shared<Done>(std::move(done));
    const qint64 bound = request.maxBytes;
    readBounded(reply, bound, body, [this, id, reply, url = request.url, body, shared] {
        cutOff(reply);
        body->clear();
        m_open[id] = nullptr; // open until the cut-off is told, so an abort still silences it
        later([this, id, url, shared] {
            if (m_open.erase(id) == 0)
                return;
            HttpResponse r;
            r.url = url;
            r.tooLarge = true;
            (*shared)(r);
        });
    });
    connect(reply, &QNetworkReply::finished, this, [this, id, reply, url = request.url, body, shared, bound] {
        m_open.erase(id);
        reply->deleteLater();
        if (reply->isOpen()) // a reply that was cancelled is closed, with nothing to read
            body->append(reply->readAll());
        HttpResponse r;
        r.url = url;
        // An HTTP status means the server answered, whatever it said; without one the
        // request failed on the way (refused, unreachable, TLS) or the server kept silent.
        // Only this client's own time-out cancels a reply that abort() has not disconnected.
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const auto error = reply->error();
        if (bound > 0 && body->size() > bound) {
            r.tooLarge = true;
        } else if (error == QNetworkReply::RemoteHostClosedError) {
            // The server let go mid-answer, or before it: the way there works, the answer is
            // no use. What did arrive goes on as it is, to fail as a broken document.
            r.status = status.toInt();
            r.body = *body;
        } else if (status.isValid() && status.toInt() > 0 && error != QNetworkReply::OperationCanceledError) {
            r.status = status.toInt();
            r.body = *body;
        } else if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
            r.timedOut = true;
        } else {
            r.networkError = true;
        }
        body->clear();
        (*shared)(r);
    });
    return id;
}

void QtHttpClient::abort(RequestId id)
{
    const auto it = m_open.find(id);
    if (it == m_open.end())
        return;
    QPointer<QNetworkReply> reply = it->second;
    m_open.erase(it);
    if (!reply)
        return;
    // Disconnected first: abort() finishes the reply at once, and nobody is to hear of it.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void QtHttpClient::download(const QUrl& url, const QString& path, qint64 maxBytes, Downloaded done)
{
    ++m_downloads;
    if (!allowed(url)) {
        later([this, path, done = std::move(done)] {
            --m_downloads;
            done(false, path);
        });
        return;
    }
    // Icons have a manager of their own: an icon never takes a connection a call was counted on.
    if (!m_iconManager)
        m_iconManager = new QNetworkAccessManager(this);
    QNetworkReply* reply = start(m_iconManager, "GET", url, {}, {}, 0);
    const auto body = std::make_shared<QByteArray>();
    const auto shared = std::make_shared<Downloaded>(std::move(done));
    readBounded(reply, maxBytes, body, [this, reply, path, body, shared] {
        cutOff(reply);
        body->clear();
        later([this, path, shared] {
            --m_downloads;
            (*shared)(false, path);
        });
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, path, body, shared, maxBytes] {
        --m_downloads;
        reply->deleteLater();
        if (reply->isOpen()) // a reply that was cancelled is closed, with nothing to read
            body->append(reply->readAll());
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300
            && (maxBytes <= 0 || body->size() <= maxBytes);
        if (ok) {
            // Written beside the target and renamed into place, so a reader never sees half a file.
            QSaveFile file(path);
            ok = file.open(QIODevice::WriteOnly) && file.write(*body) >= 0 && file.commit();
        }
        body->clear();
        (*shared)(ok, path);
    });
}

} // namespace platform
