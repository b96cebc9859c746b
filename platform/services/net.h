#pragma once
// Asynchronous HTTP as the app needs it. Completions are delivered on the UI thread, later
// than the call that sent the request, with the request URL, a network-failure mark and
// the body. A request can be aborted while in flight; its completion then never runs.
// Answers and downloads are read only up to a bound: a longer one is cut off as soon as it
// passes it and never held whole. FakeHttpClient records requests and aborts and completes
// requests on command in tests.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

namespace platform {

// Names one request for abort(); 0 is no request.
using RequestId = quint64;

struct HttpRequest {
    QByteArray method = "GET"; // "GET" or "PUT"
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QString purpose;     // what the request was made for, e.g. "seo/OrganicRank"; not sent
    int timeoutMs = 0;   // no byte for this long ends the request as timed out; 0: the client's default
    qint64 maxBytes = 0; // a longer answer is cut off and ends as tooLarge; 0: no bound
};

struct HttpResponse {
    QUrl url;                  // the request URL
    bool networkError = false; // no HTTP answer at all: refused, unreachable, TLS failure, ...
    bool timedOut = false;     // the transfer time-out ended it: the server stayed silent
    bool tooLarge = false;     // the answer passed the request's maxBytes and was cut off unread
    int status = 0;            // HTTP status when there was an answer
    QByteArray body;
};

class HttpClient {
public:
    using Done = std::function<void(const HttpResponse&)>;
    using Downloaded = std::function<void(bool ok, const QString& path)>;
    virtual ~HttpClient() = default;
    // Sends a request; done runs once, on the UI thread, after send() has returned, unless
    // the request is aborted first.
    virtual RequestId send(const HttpRequest& request, Done done) = 0;
    // Ends a request in flight and frees its connection; done never runs. A finished or
    // unknown id is ignored.
    virtual void abort(RequestId id) = 0;
    // Fetches url into the file at path (replacing it); ok is false on any failure, and for
    // a file longer than maxBytes, whose download ends as soon as it passes the bound.
    virtual void download(const QUrl& url, const QString& path, qint64 maxBytes, Downloaded done) = 0;
    // A request or download sent whose completion has not run yet (nor been aborted).
    virtual bool inFlight() const = 0;
    // How many requests to one host run at once; more wait inside the client, where a
    // caller cannot tell waiting from silence. Qt's HTTP/1.1 keeps six connections a host
    // for each of its network managers.
    virtual int connectionsPerHost() const { return 6; }
};

class FakeHttpClient : public HttpClient {
public:
    struct Pending {
        HttpRequest request;
        Done done;
        bool finished = false;
        bool aborted = false;
        RequestId id = 0;
    };
    struct PendingDownload {
        QUrl url;
        QString path;
        qint64 maxBytes = 0;
        Downloaded done;
        bool finished = false;
    };

    RequestId send(const HttpRequest& request, Done done) override
    {
        m_sent.push_back(Pending{request, std::move(done), false, false, ++m_lastId});
        return m_lastId;
    }
    void abort(RequestId id) override
    {
        for (size_t i = 0; i < m_sent.size(); ++i) {
            Pending& p = m_sent[i];
            if (p.id != id || p.finished)
                continue;
            p.finished = p.aborted = true;
            p.done = nullptr;
            m_aborts.push_back(i);
        }
    }
    void download(const QUrl& url, const QString& path, qint64 maxBytes, Downloaded done) override
    {
        m_downloads.push_back(PendingDownload{url, path, maxBytes, std::move(done)});
    }
    int connectionsPerHost() const override { return m_connectionsPerHost; }
    void setConnectionsPerHost(int n) { m_connectionsPerHost = n; }

    // Every request sent so far, in order, finished or not.
    const std::vector<Pending>& sent() const { return m_sent; }
    const std::vector<PendingDownload>& downloads() const { return m_downloads; }
    // Positions in sent() of the requests aborted while open, in the order of aborting.
    const std::vector<size_t>& aborts() const { return m_aborts; }
    bool inFlight() const override
    {
        for (const auto& d : m_downloads)
            if (!d.finished)
                return true;
        return openCount() > 0;
    }
    int openCount() const
    {
        int n = 0;
        for (const auto& p : m_sent)
            n += p.finished ? 0 : 1;
        return n;
    }

    // Answers request i with an HTTP status and body. A finished or aborted request stays so.
    void reply(size_t i, const QByteArray& body, int status = 200)
    {
        HttpResponse r;
        r.url = m_sent.at(i).request.url;
        r.status = status;
        r.body = body;
        finish(i, r);
    }
    // Fails request i at the network level.
    void fail(size_t i)
    {
        HttpResponse r;
        r.url = m_sent.at(i).request.url;
        r.networkError = true;
        finish(i, r);
    }
    // Ends request i by its transfer time-out.
    void timeOut(size_t i)
    {
        HttpResponse r;
        r.url = m_sent.at(i).request.url;
        r.timedOut = true;
        finish(i, r);
    }
    // Ends request i as cut off: its answer passed the request's maxBytes.
    void cutOff(size_t i)
    {
        HttpResponse r;
        r.url = m_sent.at(i).request.url;
        r.tooLarge = true;
        finish(i, r);
    }
    void finishDownload(size_t i, bool ok)
    {
        auto& d = m_downloads.at(i);
        if (d.finished)
            return;
        d.finished = true;
        auto fn = d.done;
        if (fn)
            fn(ok, d.path);
    }
    void clear()
    {
        m_sent.clear();
        m_downloads.clear();
        m_aborts.clear();
    }

private:
    void finish(size_t i, const HttpResponse& r)
    {
        auto& p = m_sent.at(i);
        if (p.finished)
            return;
        p.finished = true;
        auto fn = p.done; // the handler may send more requests and grow m_sent
        if (fn)
            fn(r);
    }
    std::vector<Pending> m_sent;
    std::vector<PendingDownload> m_downloads;
    std::vector<size_t> m_aborts;
    RequestId m_lastId = 0;
    int m_connectionsPerHost = 6;
};

} // namespace platform
