// QtHttpClient against a tiny loopback HTTP server.
#include "platform/desktop/net_loaded.h"
#include "platform/services/net_qt.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

using platform::HttpRequest;
using platform::HttpResponse;
using platform::LoadedHttpClient;
using platform::QtHttpClient;

namespace {

// Sockets and the event loop need one application object for the whole process. It keeps a
// reference to argc and uses argv as long as it lives, so these are static too.
QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "test_net_qt";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// Answers every request with the given status and body and keeps the raw request head. A
// request for a path that begins with /hang is read and never answered; /stream answers
// StreamBytes without announcing a length, written as the client takes them.
class Server {
public:
    explicit Server(QByteArray statusLine = "200 OK", QByteArray body = "hello")
        : m_status(statusLine)
        , m_body(body)
    {
        // No port is given, so the system picks a free one, which base() then reads. Servers in
        // different tests cannot collide.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                ++connections;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // A request may arrive in pieces; they are gathered per connection until the
                    // blank line that ends the head.
                    QByteArray& buffer = m_buffers[s];
                    buffer += s->readAll();
                    // A TLS hello gets plain text back, which the client must take as a TLS failure.
                    const bool tls = buffer.startsWith('\x16');
                    // A TLS hello has no such blank line to wait for, so it is let through at
                    // once.
                    if (!tls && !buffer.contains("\r\n\r\n"))
                        return;
                    // Recorded before the path is looked at, so requests that are never answered
                    // count in heads too.
                    heads.push_back(buffer);
                    // The flags must be read before buffer is cleared, since buffer refers to the
                    // stored bytes themselves.
                    const bool hang = buffer.contains(" /hang");
                    const bool cut = buffer.contains(" /cut");
                    const bool stream = buffer.contains(" /stream");
                    buffer.clear();
                    // The connection stays open and silent until the client closes it.
                    if (hang)
                        return;
                    if (stream) {
                        s->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
                        // Writes the next 64 KB only when the last has left the socket's buffer,
                        // so streamed follows what the client's side has taken and stops growing
                        // once the client is gone. The full 50 MB would be 800 such pieces.
                        const auto more = [this, s] {
                            if (s->state() != QAbstractSocket::ConnectedState || s->bytesToWrite() > 0)
                                return;
                            if (streamed >= StreamBytes) {
                                s->disconnectFromHost();
                                return;
                            }
                            s->write(QByteArray(64 * 1024, 'x'));
                            streamed += 64 * 1024;
                        };
                        QObject::connect(s, &QTcpSocket::bytesWritten, s, more);
                        // bytesWritten comes only after a write, so the first piece has to be sent
                        // by hand.
                        more();
                        return;
                    }
                    if (cut) { // the whole body announced, half of it sent
                        s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(m_body.size()) + "\r\n\r\n"
                                 + m_body.left(m_body.size() / 2));
                        s->flush();
                        s->disconnectFromHost();
                        return;
                    }
                    s->write("HTTP/1.1 " + m_status + "\r\nContent-Length: " + QByteArray::number(m_body.size())
                             + "\r\nConnection: close\r\n\r\n" + m_body);
                    // Closing waits until the bytes already written have gone out, so the answer
                    // is not cut short.
                    s->disconnectFromHost();
                });
                // Deleted later rather than here, because the socket is still in the middle of
                // sending this signal.
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    static constexpr qint64 StreamBytes = 50 * 1024 * 1024;
    std::vector<QByteArray> heads;
    int connections = 0;
    qint64 streamed = 0; // bytes of /stream handed to the socket

private:
    QTcpServer m_server;
    QByteArray m_status;
    QByteArray m_body;
    std::map<QTcpSocket*, QByteArray> m_buffers; // what each connection sent since its last head
};

// Client and server share this thread, so waiting means running the event loop; a blocking wait
// would stop both. After ten seconds it returns without a word, so callers check the condition
// again.
void spin(const std::function<bool()>& until)
{
    const QDeadlineTimer guard(10000);
    while (!until() && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Runs the event loop until the request has completed (or a generous guard expires).
std::optional<HttpResponse> exchange(QtHttpClient& client, const HttpRequest& request)
{
    // Stays empty if the guard expires, which is why callers assert on the result before using it.
    std::optional<HttpResponse> got;
    bool returned = false;
    // returned is still false while send() runs, so a completion from inside it fails the test.
    // Callers can then rely on holding the request's id before its answer comes.
    client.send(request, [&](const HttpResponse& r) {
        EXPECT_TRUE(returned) << "completion before send() returned";
        got = r;
    });
    returned = true;
    const QDeadlineTimer guard(10000);
    while (!got && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return got;
}

// The URL must already be percent-encoded. Parsing it as encoded keeps %2B apart from a plain plus
// sign, which the tests on the request line depend on.
HttpRequest request(const QByteArray& method, const QString& url)
{
    HttpRequest r;
    r.method = method;
    r.url = QUrl::fromEncoded(url.toLatin1(), QUrl::StrictMode);
    return r;
}

class QtHttpClientTest : public ::testing::Test {
protected:
    // Runs before the first test of the suite, as the clients and servers in them need the
    // application object.
    static void SetUpTestSuite() { app(); }
};

} // namespace

TEST_F(QtHttpClientTest, GetArrivesAsFormedAndAnErrorStatusKeepsItsBody)
{
    Server server("404 Not Found", "{\"error_message\": \"x\"}");
    QtHttpClient client;
    // Holds an escaped ampersand, plus and comma: decoding any of them on the way would change the
    // parameters the server sees.
    const QString url = server.base() + "/v3/X.json?access_token=T&url=a%26b%2Bc.com&competitors=a.com%2Cb.com";
    const auto r = exchange(client, request("GET", url));
    ASSERT_TRUE(r);
    // An HTTP error status is an answer, not a failed transport, so the status and the body both
    // reach the caller.
    EXPECT_FALSE(r->networkError);
    EXPECT_EQ(r->status, 404);
    EXPECT_EQ(r->body, "{\"error_message\": \"x\"}");
    EXPECT_EQ(r->url.toString(QUrl::FullyEncoded), url);
    ASSERT_EQ(server.heads.size(), 1u);
    EXPECT_TRUE(server.heads[0].startsWith(
        "GET /v3/X.json?access_token=T&url=a%26b%2Bc.com&competitors=a.com%2Cb.com HTTP/1.1\r\n"))
        << server.heads[0].toStdString();
    EXPECT_FALSE(server.heads[0].toLower().contains("content-type"));
}

TEST_F(QtHttpClientTest, PutCarriesItsHeaderAndAnEmptyBody)
{
    Server server;
    QtHttpClient client;
    HttpRequest put = request("PUT", server.base() + "/v3/P.json?access_token=T&email=a%2Bb%40c.de");
    put.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    const auto r = exchange(client, put);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    ASSERT_EQ(server.heads.size(), 1u);
    // Header names may be sent in any case, so the head is compared in lower case. That also turns
    // the T of the token and the %2B into small letters in the expected line.
    const QByteArray head = server.heads[0].toLower();
    EXPECT_TRUE(head.startsWith("put /v3/p.json?access_token=t&email=a%2bb%40c.de http/1.1\r\n")) << head.toStdString();
    EXPECT_TRUE(head.contains("\r\ncontent-type: application/x-www-form-urlencoded\r\n"));
    // The length is announced even though there is no body.
    EXPECT_TRUE(head.contains("\r\ncontent-length: 0\r\n"));
}

TEST_F(QtHttpClientTest, TransportFailuresAreNetworkErrors)
{
    // The probe gives up its port at the end of the block, which leaves a number that was just
    // free and where nobody listens.
    quint16 closedPort;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        closedPort = probe.serverPort();
    }
    Server plain; // speaks no TLS, so an https request to it fails its handshake
    const QString cases[] = {
        QStringLiteral("http://127.0.0.1:%1/v3/X.json").arg(closedPort),
        QStringLiteral("http://api.quillon.invalid/v3/X.json"), // plain http leaves the machine: refused here
        QStringLiteral("https://127.0.0.1:%1/v3/X.json").arg(QUrl(plain.base()).port()),
    };
    // One client goes through all the cases, so a failure must not stop it from handling the next
    // request.
    QtHttpClient client;
    for (const QString& url : cases) {
        const auto r = exchange(client, request("GET", url));
        ASSERT_TRUE(r) << url.toStdString();
        // Refused connection, refused address and failed handshake all look the same to the
        // caller: networkError set, no body and the URL as it was asked.
        EXPECT_TRUE(r->networkError) << url.toStdString();
        EXPECT_TRUE(r->body.isEmpty());
        EXPECT_EQ(r->url.toString(), url);
    }
    // Plain http is allowed to this machine only, by name or by IPv6 address, while https may go
    // anywhere. An address in a private network is not this machine, and other schemes are refused
    // even to loopback.
    EXPECT_TRUE(client.allowed(QUrl("http://localhost:8080/")));
    EXPECT_TRUE(client.allowed(QUrl("http://[::1]/")));
    EXPECT_TRUE(client.allowed(QUrl("https://api.quillon.example/")));
    EXPECT_FALSE(client.allowed(QUrl("http://10.0.0.1/")));
    EXPECT_FALSE(client.allowed(QUrl("ftp://127.0.0.1/")));
}

TEST_F(QtHttpClientTest, DownloadWritesTheFileOnlyOnSuccess)
{
    QTemporaryDir dir;
    struct Case {
        QByteArray status;
        bool ok;
    } cases[] = {{"200 OK", true}, {"404 Not Found", false}};
    for (const auto& c : cases) {
        Server server(c.status, "PNGDATA");
        QtHttpClient client;
        const QString path = dir.filePath("favicon.png");
        // Both cases use one path. Without this the file of the successful case would still be
        // there when the failed one checks that none exists.
        QFile::remove(path);
        // Empty means no callback yet, which keeps a reported failure apart from a download that
        // never ended.
        std::optional<bool> ok;
        client.download(QUrl(server.base() + "/s2/favicons?domain=example.com"), path, 1024,
                        [&](bool good, const QString& p) {
                            EXPECT_EQ(p, path);
                            ok = good;
                        });
        const QDeadlineTimer guard(10000);
        while (!ok && !guard.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(ok);
        EXPECT_EQ(*ok, c.ok);
        QFile file(path);
        EXPECT_EQ(file.exists(), c.ok);
        if (c.ok && file.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(file.readAll(), "PNGDATA");
        }
    }
}

TEST_F(QtHttpClientTest, AbortedRequestsFreeTheirConnectionsAndNeverComplete)
{
    // Qt opens at most six connections to a host a manager: six silent requests would hold
    // every one of the first manager's, and a seventh would go to the next.
    Server server;
    QtHttpClient client;
    int completions = 0;
    std::vector<platform::RequestId> ids;
    for (int i = 0; i < 6; ++i)
        ids.push_back(client.send(request("GET", server.base() + QStringLiteral("/hang/%1").arg(i)),
                                  [&](const HttpResponse&) { ++completions; }));
    // The aborts must wait until all six heads have reached the server; before that the
    // connections might not be taken yet, and the test would show nothing.
    spin([&] { return server.heads.size() == 6; });
    ASSERT_EQ(server.heads.size(), 6u);
    for (const auto id : ids)
        client.abort(id);
    client.abort(ids[0]); // twice, and an unknown id: nothing happens
    client.abort(999);
    // Checked before the event loop runs again: abort() itself gives the request up.
    EXPECT_EQ(client.openCount(), 0u);
    // Needs a connection after the aborts, and also runs the event loop, so a late completion of
    // an aborted request would be counted before the check below.
    const auto r = exchange(client, request("GET", server.base() + "/ok"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(completions, 0);

    // A refused URL is failed later; aborted before that, it is never reported.
    client.abort(client.send(request("GET", "http://10.0.0.1/x"), [&](const HttpResponse&) { ++completions; }));
    // Gives the delayed failure its chance to arrive; without this turn of the loop the count
    // would be 0 in any case.
    QCoreApplication::processEvents();
    EXPECT_EQ(completions, 0);
}

TEST_F(QtHttpClientTest, EveryConnectionItCountsGoesOutAtOnceAndIconsTakeNone)
{
    // A comparison page asks 22 calls at once; Qt's six connections a host would hold most
    // of them back where the caller's silence clock already runs.
    Server server;
    QtHttpClient client;
    // The test fills exactly the number the client claims. A claim that is too high leaves
    // requests queued, and the server never sees the expected number of heads.
    const int n = client.connectionsPerHost();
    ASSERT_GE(n, 22);
    std::vector<platform::RequestId> ids;
    for (int i = 0; i < n; ++i)
        ids.push_back(client.send(request("GET", server.base() + QStringLiteral("/hang/%1").arg(i)),
                                  [](const HttpResponse&) { ADD_FAILURE() << "a silent request completed"; }));
    QTemporaryDir dir;
    // Sent when every counted connection is taken. Its head can reach the server only if icons do
    // not share those connections.
    client.download(QUrl(server.base() + "/hang/icon"), dir.filePath("icon.png"), 1024, [](bool, const QString&) {});
    // All n requests and the icon have to be at the server together, and none of them is answered,
    // so no connection is freed in the meantime.
    spin([&] { return server.heads.size() == size_t(n) + 1; });
    EXPECT_EQ(server.heads.size(), size_t(n) + 1);
    EXPECT_EQ(client.managerCount(), size_t(QtHttpClient::Managers));
    for (const auto id : ids)
        client.abort(id);
    // The freed connections are used again: a manager that is not busy takes the next one.
    const auto r = exchange(client, request("GET", server.base() + "/ok"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    // The request after the aborts was served without opening another manager.
    EXPECT_EQ(client.managerCount(), size_t(QtHttpClient::Managers));
}

TEST_F(QtHttpClientTest, ASilentOrBreakingServerIsNoNetworkFailure)
{
    {
        // The body is 19 bytes long and /cut sends the first half, 9 bytes, which is the text
        // expected below.
        Server server("200 OK", "{\"response\": 12345}");
        QtHttpClient client;
        const auto cut = exchange(client, request("GET", server.base() + "/cut"));
        ASSERT_TRUE(cut);
        EXPECT_FALSE(cut->networkError);
        EXPECT_FALSE(cut->timedOut);
        EXPECT_EQ(cut->body, "{\"respons") << "what arrived, to fail as a broken document";
    }
    Server server;
    QtHttpClient client;
    HttpRequest r = request("GET", server.base() + "/hang");
    // Far below the ten seconds of the guard in exchange(), so it is the client's own time limit
    // that ends the wait.
    r.timeoutMs = 300;
    const auto got = exchange(client, r);
    ASSERT_TRUE(got);
    // Reported apart from networkError, so the caller can tell a silent server from a missing
    // network.
    EXPECT_TRUE(got->timedOut);
    EXPECT_FALSE(got->networkError);
    EXPECT_TRUE(got->body.isEmpty());
}

TEST_F(QtHttpClientTest, AnAnswerPastItsBoundIsCutOffUnread)
{
    {
        Server server("200 OK", QByteArray(3000, 'x'));
        QtHttpClient client;
        HttpRequest r = request("GET", server.base() + "/big");
        // The bound is inclusive: 3000 bytes fit into 3000, and 2999 refuses the same answer.
        r.maxBytes = 3000;
        const auto fits = exchange(client, r);
        ASSERT_TRUE(fits);
        EXPECT_FALSE(fits->tooLarge);
        EXPECT_EQ(fits->body.size(), 3000);
        r.maxBytes = 2999; // refused by its announced length
        const auto over = exchange(client, r);
        ASSERT_TRUE(over);
        EXPECT_TRUE(over->tooLarge);
        EXPECT_FALSE(over->networkError);
        EXPECT_FALSE(over->timedOut);
        EXPECT_TRUE(over->body.isEmpty());
    }
    // Without a length the bound is found while reading: the client lets go long before the
    // server could send all fifty megabytes.
    Server server;
    QtHttpClient client;
    HttpRequest r = request("GET", server.base() + "/stream");
    // One megabyte against fifty: the answer passes the bound early in the stream.
    r.maxBytes = 1024 * 1024;
    const auto streamed = exchange(client, r);
    ASSERT_TRUE(streamed);
    EXPECT_TRUE(streamed->tooLarge);
    EXPECT_TRUE(streamed->body.isEmpty());
    // Half the stream is a loose limit on purpose, since socket buffers on both sides take in more
    // than the client has read.
    EXPECT_LT(server.streamed, Server::StreamBytes / 2);
    EXPECT_EQ(client.openCount(), 0u);

    // The same for a download: no file at all.
    QTemporaryDir dir;
    const QString path = dir.filePath("favicon.png");
    std::optional<bool> ok;
    client.download(QUrl(server.base() + "/stream"), path, 1024 * 1024, [&](bool good, const QString&) { ok = good; });
    spin([&] { return ok.has_value(); });
    ASSERT_TRUE(ok);
    // The callback still comes, with false, and what had been read before the bound leaves no file
    // behind.
    EXPECT_FALSE(*ok);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(client.inFlight());
}

TEST_F(QtHttpClientTest, TheLoadedClientSendsNothingBeforeItsStartThenAllThatWaited)
{
    Server server;
    // The client that does the work comes from a module, whose path is a build definition. Until
    // start() the calls are only held back.
    LoadedHttpClient client(QStringLiteral(QUILLON_NET_MODULE), QString());
    QTemporaryDir dir;
    std::vector<QString> done;
    client.send(request("GET", server.base() + "/first"), [&](const HttpResponse& r) {
        EXPECT_EQ(r.status, 200);
        done.push_back(QStringLiteral("first"));
    });
    const auto dropped = client.send(request("GET", server.base() + "/dropped"),
                                     [&](const HttpResponse&) { done.push_back(QStringLiteral("dropped")); });
    client.download(QUrl(server.base() + "/icon"), dir.filePath("icon.png"), 1024, [&](bool ok, const QString&) {
        EXPECT_TRUE(ok);
        done.push_back(QStringLiteral("icon"));
    });
    // Aborted while it still waits, so it must be missing from both the server's heads and the
    // callbacks.
    client.abort(dropped);
    // Turns the event loop a few times, so that anything sent too early would have reached the
    // server before the checks.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(server.heads.empty());
    EXPECT_TRUE(done.empty());
    EXPECT_TRUE(client.inFlight()); // what waits counts as sent, so fast time waits for it too

    client.start();
    // Two, not three: the dropped request never reports.
    spin([&] { return done.size() == 2; });
    // The icon goes through a manager of its own, so only the requests keep their order there.
    ASSERT_EQ(server.heads.size(), 2u);
    std::sort(done.begin(), done.end());
    EXPECT_EQ(done, (std::vector<QString>{QStringLiteral("first"), QStringLiteral("icon")}));
    // Sorted because the two may arrive in either order; "GET /first" comes before "GET /icon" by
    // its letters.
    std::sort(server.heads.begin(), server.heads.end());
    EXPECT_TRUE(server.heads[0].startsWith("GET /first "));
    EXPECT_TRUE(server.heads[1].startsWith("GET /icon "));
    // The callbacks may run a little before the client counts itself idle, so this waits for it
    // instead of checking at once.
    spin([&] { return !client.inFlight(); });
    EXPECT_FALSE(client.inFlight());

    // Once started, requests go at once, and an abort reaches the module's client.
    int completions = 0;
    // The id given out by the loaded client must still lead to the right request now that the
    // module's client does the sending. The path is never answered, and the abort must not be
    // reported as a completion.
    client.abort(client.send(request("GET", server.base() + "/hang/1"), [&](const HttpResponse&) { ++completions; }));
    std::optional<HttpResponse> later;
    client.send(request("GET", server.base() + "/later"), [&](const HttpResponse& r) { later = r; });
    // Waiting for this later answer keeps the loop running long enough for a wrong completion of
    // the aborted request to show.
    spin([&] { return later.has_value(); });
    ASSERT_TRUE(later);
    EXPECT_EQ(later->status, 200);
    EXPECT_EQ(completions, 0);
}

TEST_F(QtHttpClientTest, WithoutItsModuleTheLoadedClientFailsEveryRequest)
{
    // The path does not exist, so start() finds nothing to load. Each request must then fail
    // through its own callback, or its caller would wait for ever.
    LoadedHttpClient client(QStringLiteral("/nonexistent/libquillon_net.so"), QString());
    client.start();
    std::optional<HttpResponse> got;
    std::optional<bool> downloaded;
    client.send(request("GET", "https://127.0.0.1:9/x"), [&](const HttpResponse& r) { got = r; });
    client.download(QUrl("https://127.0.0.1:9/icon"), QStringLiteral("/nonexistent/icon.png"), 1024,
                    [&](bool ok, const QString&) { downloaded = ok; });
    // Both still count as open straight after the calls: the failure comes through the event loop,
    // as it does with the real client, and not from inside send() or download().
    EXPECT_TRUE(client.inFlight());
    spin([&] { return got.has_value() && downloaded.has_value(); });
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->networkError);
    ASSERT_TRUE(downloaded);
    EXPECT_FALSE(*downloaded);
    EXPECT_FALSE(client.inFlight());
}
