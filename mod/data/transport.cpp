/*
 * Moves each request from m_queue to m_sent and out again when it completes or is aborted. The raw
 * request call appends an entry and runs pump(), which picks entries whose host has room and
 * passes them to send(); completed() frees the place, reports the outcome and lets the queue go
 * on. m_busy must match the entries in m_sent host by host, so each insertion or removal there
 * goes with a change of the count.
 */
#include "mod/data/transport.h"

#include "mod/app/config.h"
#include "mod/app/settings.h"

#include <QUrl>

#include <algorithm>

namespace mod {

// Settings, config and HTTP client are kept by reference and must outlive the transport.
Transport::Transport(Settings& settings, const Config& config, platform::HttpClient& http, Answer answer)
    : m_settings(settings)
    , m_config(config)
    , m_http(http)
    , m_answer(std::move(answer))
{
}

Transport::Hold::~Hold()
{
    // Holds nest: with two alive, the first to go leaves the count at 1 and only the last one
    // restarts the queue.
    if (--m_transport.m_holds == 0)
        m_transport.pump();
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
                                           const RequestPurpose& purpose, RequestEvents events)
{
    return rawGetRequest(requestUrl(url, params), method, purpose, std::move(events));
}

platform::RequestId Transport::rawGetRequest(const QString& requestUrl, const QString& method,
                                             const RequestPurpose& purpose, RequestEvents events)
{
    Entry e;
    // Ids start at 1, which leaves 0 free to mean no request.
    e.id = ++m_lastId;
    e.page = purpose.page;
    e.request.method = method.toLatin1();
    // The text is already encoded; strict parsing keeps every %XX exactly as formed.
    e.request.url = QUrl::fromEncoded(requestUrl.toLatin1(), QUrl::StrictMode);
    if (method == u"PUT")
        e.request.headers.append(
            {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded")});
    e.request.purpose = purpose.what;
    e.request.timeoutMs = purpose.timeoutMs;
    e.request.maxBytes = MaxAnswerBytes;
    // Scheme and port stay in the key, so the same host name on two ports is counted separately.
    e.host = e.request.url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                 .toString();
    e.events = std::move(events);
    const platform::RequestId id = e.id;
    m_queue.push_back(std::move(e));
    // This may send at once, so the sent event can run before the caller has received the id.
    pump();
    return id;
}

void Transport::prefer(const QString& page)
{
    // Takes effect at the next pick; it neither starts the pump nor recalls requests already sent.
    m_preferred = page;
}

bool Transport::open(platform::RequestId id) const
{
    return id != 0 && (m_sent.count(id) > 0 || waiting(id));
}

bool Transport::waiting(platform::RequestId id) const
{
    for (const Entry& e : m_queue)
        if (e.id == id)
            return true;
    return false;
}

void Transport::abort(platform::RequestId id)
{
    if (id == 0)
        return;
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it)
        if (it->id == id) {
            // A waiting request holds no connection, so there is no count to lower and no place to
            // refill.
            m_queue.erase(it);
            return;
        }
    const auto it = m_sent.find(id);
    if (it == m_sent.end())
        return;
    const platform::RequestId client = it->second.client;
    --m_busy[it->second.host];
    // The entry goes before the client is told, so a completion arriving during the abort finds no
    // id and is ignored. The ended event is not called for an aborted request.
    m_sent.erase(it);
    m_http.abort(client);
    pump();
}

void Transport::pump()
{
    // A request's sent event may ask for more; the running pump takes it in.
    if (m_holds > 0 || m_pumping)
        return;
    m_pumping = true;
    // At least one, or a client reporting 0 would leave the queue standing forever.
    const int perHost = std::max(1, m_http.connectionsPerHost());
    for (;;) {
        auto pick = m_queue.end();
        for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
            if (m_busy[it->host] >= perHost)
                continue;
            // The first sendable entry of the preferred page wins at once; otherwise the oldest
            // sendable one is taken. With A full and B free, the queue A, B, B yields the first B.
            if (it->page == m_preferred && !m_preferred.isEmpty()) {
                pick = it;
                break;
            }
            if (pick == m_queue.end())
                pick = it;
        }
        if (pick == m_queue.end())
            break;
        Entry e = std::move(*pick);
        // Taken out before sending, because the sent event may append to m_queue and invalidate
        // the iterator.
        m_queue.erase(pick);
        send(std::move(e));
    }
    m_pumping = false;
}

void Transport::send(Entry entry)
{
    const platform::RequestId id = entry.id;
    ++m_busy[entry.host];
    // An answer that outlives the transport finds nobody to tell and is dropped.
    std::weak_ptr<int> alive = m_alive;
    entry.client = m_http.send(entry.request, [this, alive, id](const platform::HttpResponse& answer) {
        if (!alive.expired())
            completed(id, answer);
    });
    // Copied out because the entry is moved next, and called only once the id is in m_sent, so the
    // handler can already abort it.
    const auto sent = entry.events.sent;
    m_sent.emplace(id, std::move(entry));
    if (sent)
        sent();
}

void Transport::completed(platform::RequestId id, const platform::HttpResponse& answer)
{
    const auto it = m_sent.find(id);
    if (it == m_sent.end())
        return;
    const Hold hold(*this); // what the answer ends is dropped before the queue moves on
    Entry e = std::move(it->second);
    // Removed before the handlers run: open(id) is already false for them.
    m_sent.erase(it);
    --m_busy[e.host];
    // A silent server, or an answer cut off at its bound, is no failure of the network:
    // the attempt is lost and the loader asks again.
    if (answer.networkError)
        m_settings.networkerror = true;
    else if (!answer.timedOut && !answer.tooLarge && !answer.body.isEmpty() && m_answer)
        m_answer(answer);
    // Runs last and for failures too, so the answer has been interpreted by then.
    if (e.events.ended)
        e.events.ended();
}

} // namespace mod
