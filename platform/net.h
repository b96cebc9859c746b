#pragma once
// Asynchronous HTTP as the app needs it. Completions are delivered on the UI thread, later
// than the call that sent the request, with the request URL, a network-failure mark and
// the body. FakeHttpClient records requests and completes them on command in tests.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

namespace platform {

struct HttpRequest {
    QByteArray method = "GET"; // "GET" or "PUT"
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

struct HttpResponse {
    QUrl url;                  // the request URL
    bool networkError = false; // no HTTP answer at all: refused, unreachable, TLS failure, ...
    int status = 0;            // HTTP status when there was an answer
    QByteArray body;
};

class HttpClient {
public:
    using Done = std::function<void(const HttpResponse&)>;
    using Downloaded = std::function<void(bool ok, const QString& path)>;
    virtual ~HttpClient() = default;
    // Sends a request; done runs once, on the UI thread, after send() has returned.
    virtual void send(const HttpRequest& request, Done done) = 0;
    // Fetches url into the file at path (replacing it); ok is false on any failure.
    virtual void download(const QUrl& url, const QString& path, Downloaded done) = 0;
};

class FakeHttpClient : public HttpClient {
public:
    struct Pending {
        HttpRequest request;
        Done done;
        bool finished = false;
    };
    struct PendingDownload {
        QUrl url;
        QString path;
        Downloaded done;
        bool finished = false;
    };

    void send(const HttpRequest& request, Done done) override
    {
        m_sent.push_back(Pending{request, std::move(done)});
    }
    void download(const QUrl& url, const QString& path, Downloaded done) override
    {
        m_downloads.push_back(PendingDownload{url, path, std::move(done)});
    }

    // Every request sent so far, in order, finished or not.
    const std::vector<Pending>& sent() const { return m_sent; }
    const std::vector<PendingDownload>& downloads() const { return m_downloads; }
    int openCount() const
    {
        int n = 0;
        for (const auto& p : m_sent)
            n += p.finished ? 0 : 1;
        return n;
    }

    // Answers request i with an HTTP status and body.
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
};

} // namespace platform
