#include "mod/data/transport.h"

#include "mod/app/config.h"
#include "mod/app/settings.h"

#include <QUrl>

namespace mod {

Transport::Transport(Settings& settings, const Config& config, platform::HttpClient& http, Answer answer)
    : m_settings(settings), m_config(config), m_http(http), m_answer(std::move(answer))
{
}

QString Transport::percentEncode(const QString& text)
{
    // Qt keeps exactly the unreserved characters and writes uppercase hex.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString Transport::requestUrl(const QString& url, const Params& params) const
{
    QString out = url + QStringLiteral("?access_token=") + percentEncode(m_config.accessToken);
    for (const auto& [key, value] : params)
        out += u'&' + percentEncode(key) + u'=' + percentEncode(value);
    return out;
}

platform::RequestId Transport::makeRequest(const QString& url, const QString& method, const Params& params,
                                           const RequestPurpose& purpose)
{
    return rawGetRequest(requestUrl(url, params), method, purpose);
}

void Transport::abort(platform::RequestId id)
{
    if (id)
        m_http.abort(id);
}

platform::RequestId Transport::rawGetRequest(const QString& requestUrl, const QString& method, const RequestPurpose& purpose)
{
    platform::HttpRequest r;
    r.method = method.toLatin1();
    // The text is already encoded; strict parsing keeps every %XX exactly as formed.
    r.url = QUrl::fromEncoded(requestUrl.toLatin1(), QUrl::StrictMode);
    if (method == u"PUT")
        r.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded")});
    r.purpose = purpose.what;
    r.timeoutMs = purpose.timeoutMs;
    // An answer that outlives the transport finds nobody to tell and is dropped.
    std::weak_ptr<int> alive = m_alive;
    return m_http.send(r, [this, alive](const platform::HttpResponse& answer) {
        // A silent server is no failure of the network: the loader asks again.
        if (alive.expired() || answer.timedOut)
            return;
        if (answer.networkError) {
            m_settings.networkerror = true;
            return;
        }
        if (!answer.body.isEmpty() && m_answer)
            m_answer(answer);
    });
}

} // namespace mod
