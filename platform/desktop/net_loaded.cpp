/*
 * Forwards HTTP calls to a client made by a library resolved at run time. Until start() has run,
 * send() and download() pack their work into closures kept in m_waiting; afterwards the same
 * closures run at once. An id's entry in m_open stands for the right to an answer, so abort()
 * works on a request that is waiting or already handed on. If no client could be made, failures
 * are delivered through the event loop.
 */
#include "platform/desktop/net_loaded.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QTimer>

namespace platform {

namespace {
using MakeClient = HttpClient* (*)(const char* caFile);
} // namespace

LoadedHttpClient::LoadedHttpClient(QString module, QString caFile)
    : m_module(std::move(module))
    , m_caFile(std::move(caFile))
{
}

LoadedHttpClient::~LoadedHttpClient() = default;

void LoadedHttpClient::later(std::function<void()> fn)
{
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(fn));
}

void LoadedHttpClient::start()
{
    if (m_started)
        return;
    // Set before the waiting calls run, so that a request sent from one of them goes straight on
    // and is not queued after the queue was emptied.
    m_started = true;
    // QLibrary's destructor does not unload, so the client's code outlives this local.
    QLibrary library(m_module);
    if (const auto make = reinterpret_cast<MakeClient>(library.resolve("quillon_make_http_client")))
        m_client.reset(make(m_caFile.toUtf8().constData()));
    else
        // An app without its network module is broken, not offline: say so once, where the
        // requests' network errors would otherwise hide it.
        qWarning("network: %s", qPrintable(library.errorString()));
    std::vector<std::function<void()>> waiting;
    waiting.swap(m_waiting);
    for (const auto& call : waiting)
        call();
}

RequestId LoadedHttpClient::send(const HttpRequest& request, Done done)
{
    // Ids count from 1, which leaves 0 free to mean not yet handed to the client.
    const RequestId id = ++m_lastId;
    m_open[id] = 0;
    auto go = [this, id, request, done = std::move(done)]() mutable {
        if (m_open.count(id) == 0)
            return; // aborted while it waited
        if (!m_client) {
            // Posted, so the caller has the id before done runs; an abort() in between removes the
            // entry and silences it.
            later([this, id, url = request.url, done = std::move(done)] {
                if (m_open.erase(id) == 0)
                    return;
                HttpResponse r;
                r.url = url;
                r.networkError = true;
                done(r);
            });
            return;
        }
        m_open[id] = m_client->send(request, [this, id, done = std::move(done)](const HttpResponse& r) {
            m_open.erase(id);
            done(r);
        });
    };
    if (m_started)
        go();
    else
        m_waiting.push_back(std::move(go));
    return id;
}

void LoadedHttpClient::abort(RequestId id)
{
    const auto it = m_open.find(id);
    if (it == m_open.end())
        return;
    const RequestId inner = it->second;
    m_open.erase(it);
    if (inner != 0 && m_client)
        m_client->abort(inner);
}

void LoadedHttpClient::download(const QUrl& url, const QString& path, qint64 maxBytes, Downloaded done)
{
    ++m_downloads;
    auto go = [this, url, path, maxBytes, done = std::move(done)]() mutable {
        auto finish = [this, done = std::move(done)](bool ok, const QString& p) {
            // Counted down first, so done no longer sees its own download in inFlight().
            --m_downloads;
            done(ok, p);
        };
        if (m_client)
            m_client->download(url, path, maxBytes, std::move(finish));
        else
            later([path, finish = std::move(finish)]() mutable { finish(false, path); });
    };
    if (m_started)
        go();
    else
        m_waiting.push_back(std::move(go));
}

bool LoadedHttpClient::inFlight() const
{
    return !m_open.empty() || m_downloads > 0 || (m_client && m_client->inFlight());
}

int LoadedHttpClient::connectionsPerHost() const
{
    return m_client ? m_client->connectionsPerHost() : HttpClient::connectionsPerHost();
}

} // namespace platform
