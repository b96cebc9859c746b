#include "standinserver.h"
#include "answers.h"
#include "catalogue.h"
#include "faultanswers.h"
#include "faults.h"
#include "figures.h"
#include "siteicon.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace standin {

using nlohmann::json;

struct StandinServer::Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    bool truncated = false; // only the first half of the body goes out
    size_t oversize = 0;    // the body comes inside a document of this many bytes, without a length
};

namespace {

std::string dump(const json& j)
{
    // Domains arrive as any bytes; invalid UTF-8 is replaced rather than thrown about.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string errorDocument(const std::string& message)
{
    return dump(json{{"error_message", message}});
}

std::string rawQuery(const httplib::Request& req)
{
    auto mark = req.target.find('?');
    return mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
}

} // namespace

StandinServer::StandinServer(Options options)
    : m_options(std::move(options))
{
}

StandinServer::~StandinServer()
{
    stop();
}

// An IPv6 host needs brackets in a URL, or its colons would run into the port. m_port is set by
// start(), so the result is of use after that.
std::string StandinServer::baseUrl() const
{
    std::string host = m_options.host.find(':') != std::string::npos ? "[" + m_options.host + "]" : m_options.host;
    return std::string(secure() ? "https://" : "http://") + host + ":" + std::to_string(m_port);
}

bool StandinServer::start(std::string& error)
{
    if (!m_accounts.open(m_options.dbFile, error))
        return false;
    if (!m_options.logFile.empty() && !m_log.open(m_options.logFile)) {
        error = "cannot open log " + m_options.logFile;
        return false;
    }
    if (secure())
        m_http = std::make_unique<httplib::SSLServer>(m_options.certFile.c_str(), m_options.keyFile.c_str());
    else
        m_http = std::make_unique<httplib::Server>();
    if (!m_http->is_valid()) {
        error = "cannot load certificate " + m_options.certFile + " or key " + m_options.keyFile;
        return false;
    }
    // Held requests (hang, slow, --delay) each keep a worker, so there are plenty; the
    // library takes ownership of the pool.
    m_http->new_task_queue = [] { return new httplib::ThreadPool(128); };
    m_http->set_keep_alive_max_count(1000);
    // Headers and body go out in separate writes; without this a kept-alive connection waits
    // for the peer's delayed acknowledgement on every answer.
    m_http->set_tcp_nodelay(true);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
    m_http->Get(".*", handler)
        .Put(".*", handler)
        .Post(".*", handler)
        .Delete(".*", handler)
        .Patch(".*", handler)
        .Options(".*", handler);
    // The library refuses a PUT without Content-Length before routing, yet such a request
    // simply has no body; the app's PUTs carry none, so they are answered here.
    m_http->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (req.method != "PUT" || req.has_header("Content-Length") || req.has_header("Transfer-Encoding"))
            return httplib::Server::HandlerResponse::Unhandled;
        handle(req, res);
        return httplib::Server::HandlerResponse::Handled;
    });
    // Whatever the library itself refuses (a malformed request line, say) still gets a document.
    m_http->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request& req, httplib::Response& res) {
            if (!res.body.empty() || req.path == "/s2/favicons")
                return httplib::Server::HandlerResponse::Unhandled;
            res.set_content(errorDocument("bad request"), "application/json");
            return httplib::Server::HandlerResponse::Handled;
        }));
    m_http->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        if (m_log.isOpen())
            m_log.write({req.method, req.path, RequestLog::redact(rawQuery(req)), req.get_header_value("Content-Type"),
                         req.body.size(), res.status});
    });
    m_http->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content(errorDocument("internal error"), "application/json");
    });

    m_port = m_options.port == 0 ? m_http->bind_to_any_port(m_options.host)
                                 : (m_http->bind_to_port(m_options.host, m_options.port) ? m_options.port : -1);
    if (m_port <= 0) {
        error = "cannot listen on " + m_options.host + ":" + std::to_string(m_options.port);
        return false;
    }
    // Shared, as the loop outlives this call: it marks its end when the server stops.
    const auto ended = std::make_shared<std::atomic<bool>>(false);
    m_thread = std::thread([this, ended] {
        m_http->listen_after_bind();
        *ended = true;
    });
    // The socket already accepts; waiting for the loop only makes an early stop() reliable.
    while (!m_http->is_running() && !*ended)
        std::this_thread::yield();
    if (*ended) {
        m_thread.join();
        error = "the server stopped at once";
        return false;
    }
    return true;
}

// The flag is set and the waiters are woken first, so that requests held in pause() finish and the
// join need not sit out a hang of 60 seconds. It may be called without a running server and again
// by the destructor, since both the server and the thread are tested before use.
void StandinServer::stop()
{
    {
        std::lock_guard lock(m_stopMutex);
        m_stopping = true;
    }
    m_stopSignal.notify_all();
    if (m_http)
        m_http->stop();
    if (m_thread.joinable())
        m_thread.join();
}

// Waits ms milliseconds, or less when stop() is called. If m_pause is set, it takes over the
// waiting.
void StandinServer::pause(int ms)
{
    if (ms <= 0)
        return;
    if (m_pause) {
        m_pause(ms);
        return;
    }
    std::unique_lock lock(m_stopMutex);
    // Waiting releases the lock, so several requests can be held together. The predicate covers
    // spurious wakeups and a stop() that came before the wait.
    m_stopSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping; });
}

void StandinServer::handle(const httplib::Request& req, httplib::Response& res)
{
    pause(m_options.delayMs);
    Answer a = answer(req);
    res.status = a.status;
    if (a.truncated)
        FaultAnswers::truncate(res, std::move(a.body), a.contentType);
    else if (a.oversize > 0 && a.contentType == "image/png")
        FaultAnswers::oversize(res, std::move(a.body), '\0', std::string(), a.oversize, a.contentType);
    else if (a.oversize > 0)
        // Still JSON, and still the right answer: only its size is wrong.
        FaultAnswers::oversize(res, a.body.substr(0, a.body.size() - 1) + ", \"padding\": \"", 'x', "\"}", a.oversize,
                               a.contentType);
    else
        res.set_content(a.body, a.contentType.c_str());
}

StandinServer::Answer StandinServer::answer(const httplib::Request& req)
{
    const std::string& path = req.path;
    if (path.rfind("/v3/", 0) == 0)
        return answerApi(req, path.substr(4));
    if (path == "/s2/favicons")
        return answerIcon(req);
    if (path.rfind("/dev/", 0) == 0 || path == "/confirm")
        return answerDev(req);
    return {404, errorDocument("no such page")};
}

StandinServer::Answer StandinServer::answerApi(const httplib::Request& req, const std::string& file)
{
    const Endpoint* endpoint
        = file.ends_with(".json") ? Catalogue::find(std::string_view(file).substr(0, file.size() - 5)) : nullptr;
    if (!endpoint)
        return {404, errorDocument("unknown call " + file)};

    // The token is checked before anything else, so that nothing leaks to a caller without it.
    ParsedQuery parsed = Catalogue::parseQuery(rawQuery(req));
    if (parsed.counts["access_token"] != 1 || parsed.values["access_token"] != m_options.token)
        return {401, errorDocument("invalid access token")};

    const char* wanted = endpoint->method == Method::Put ? "PUT" : "GET";
    if (req.method != wanted && !(req.method == "HEAD" && endpoint->method == Method::Get))
        return {405, errorDocument("method " + req.method + " not allowed, use " + wanted)};
    if (!req.body.empty())
        return {400, errorDocument("the call takes no body")};
    if (endpoint->method == Method::Put) {
        std::string type = req.get_header_value("Content-Type");
        if (type.rfind("application/x-www-form-urlencoded", 0) != 0)
            return {415, errorDocument("PUT wants Content-Type application/x-www-form-urlencoded")};
    }
    if (parsed.complaint)
        return {400, errorDocument(*parsed.complaint)};
    Query query = std::move(parsed.values);
    query.erase("access_token");
    if (auto complaint = Catalogue::checkQuery(*endpoint, query))
        return {400, errorDocument(*complaint)};

    const std::string name(endpoint->name);
    Fault fault = Fault::None;
    bool flagApplies = m_options.faultCalls.empty()
        || std::find(m_options.faultCalls.begin(), m_options.faultCalls.end(), name) != m_options.faultCalls.end();
    if (m_options.fault != Fault::None && flagApplies)
        fault = m_options.fault;
    else if (query.count("url"))
        fault = Faults::forDomain(query.at("url"));
    else if (query.count("email"))
        fault = Faults::forMail(query.at("email"));

    switch (fault) {
    case Fault::Error:
        return {500, errorDocument("internal error, please try again later")};
    case Fault::Empty:
        return {200, dump(json{{"response", Answers::emptyResponse(*endpoint)}})};
    case Fault::NotJson:
        return {502, "<html><body><h1>502 Bad Gateway</h1></body></html>", "text/html"};
    case Fault::Hang:
        pause(m_options.hangMs);
        return {504, errorDocument("gateway timeout")};
    case Fault::Slow:
        pause(m_options.slowMs);
        break;
    case Fault::ErrorOk:
        return {200, errorDocument("the figures are being updated, please try again later")};
    case Fault::Unavailable:
        return {503, FaultAnswers::unavailableText(), "text/plain"};
    case Fault::Silent:
        pause(FaultAnswers::Forever);
        return {504, errorDocument("gateway timeout")};
    case Fault::NoCompetitors:
        if (name == "ResearchOrganicGetListCompetitors")
            return {500, errorDocument("competitors are not available")};
        break;
    case Fault::HangHistory:
        if (endpoint->params == ParamSet::History) {
            pause(m_options.hangMs);
            return {504, errorDocument("gateway timeout")};
        }
        break;
    default:
        break;
    }

    const Figures::HistoryShape shape = fault == Fault::Gaps ? Figures::HistoryShape::Gaps
        : fault == Fault::ShortHistory                       ? Figures::HistoryShape::Short
        : fault == Fault::ZeroHistory                        ? Figures::HistoryShape::Zero
                                                             : Figures::HistoryShape::Full;
    if (auto response = Answers::response(*endpoint, query, {m_options.announceVersion, m_options.forced}, shape))
        return {200, dump(json{{"response", *response}}), "application/json", fault == Fault::Truncated,
                fault == Fault::Huge ? FaultAnswers::HugeBytes : 0};
    return answerAccount(name, query);
}

StandinServer::Answer StandinServer::answerAccount(const std::string& name, const Query& query)
{
    const std::string& mail = query.at("email");
    if (name == "AppInternPutRegisterAppUser") {
        bool created = m_accounts.registerUser(mail, baseUrl()) == Accounts::Register::Created;
        return {200,
                dump(json{{"response",
                           {{"status", created ? "pending" : "exists"},
                            {"already_registered", created ? "false" : "true"}}}})};
    }
    if (name == "AppInternPutCheckAppUser") {
        switch (m_accounts.checkLogin(mail, query.at("password"))) {
        case Accounts::Login::Active:
            return {200, dump(json{{"response", {{"user", {{"email", mail}, {"active", true}}}}}})};
        case Accounts::Login::WrongPassword:
            return {200, errorDocument("202001: wrong e-mail address or password")};
        case Accounts::Login::NotConfirmed:
            return {200, errorDocument("202002: registration not confirmed yet")};
        }
    }
    if (name == "AppInternPutResetPassword") {
        bool known = m_accounts.resetPassword(mail);
        return {200,
                dump(json{{"response",
                           {{"status", known ? "sent" : "unknown"}, {"user_exists", known ? "true" : "false"}}}})};
    }
    return {500, errorDocument("internal error")};
}

StandinServer::Answer StandinServer::answerIcon(const httplib::Request& req)
{
    if (req.method != "GET" && req.method != "HEAD")
        return {405, "", "text/plain"};
    std::string domain = req.get_param_value("domain");
    if (domain.empty())
        return {400, "", "text/plain"};
    std::string host = Figures::canonical(domain);
    if (host == "no-icon.test")
        return {404, "", "text/plain"};
    // A service that answers with a page instead of a picture, as a portal or a proxy may.
    if (host == "html-icon.test")
        return {200, "<html><body>No icon here.</body></html>", "text/html"};
    int size = 16;
    if (host == "tiny-icon.test")
        size = 12;
    else if (host == "icon32.test")
        size = 32;
    else if (host == "icon64.test")
        size = 64;
    else if (req.has_param("sz"))
        size = std::clamp(std::atoi(req.get_param_value("sz").c_str()), 16, 256);
    // A picture followed by megabytes of nothing, as a misconfigured service might send.
    if (host == "huge-icon.test")
        return {200, SiteIcon::png(domain, size), "image/png", false, 2u * 1024 * 1024};
    return {200, SiteIcon::png(domain, size), "image/png"};
}

StandinServer::Answer StandinServer::answerDev(const httplib::Request& req)
{
    if (req.method != "GET")
        return {405, errorDocument("use GET")};
    if (req.path == "/confirm") {
        bool ok = m_accounts.confirmByCode(req.get_param_value("code"));
        return {ok ? 200 : 404,
                ok ? "<html><body>Your registration is confirmed.</body></html>"
                   : "<html><body>This link is not valid.</body></html>",
                "text/html"};
    }
    std::string mail = req.get_param_value("mail");
    if (mail.empty())
        return {400, errorDocument("mail missing")};
    if (req.path == "/dev/confirm") {
        bool ok = m_accounts.confirmByMail(mail);
        return {ok ? 200 : 404, dump(json{{"confirmed", ok}})};
    }
    if (req.path == "/dev/outbox") {
        json mails = json::array();
        for (const OutboxMail& m : m_accounts.outbox(mail))
            mails.push_back({{"mail", m.mail},
                             {"subject", m.subject},
                             {"body", m.body},
                             {"link", m.link},
                             {"password", m.password}});
        return {200, dump(json{{"mails", mails}})};
    }
    return {404, errorDocument("no such page")};
}

} // namespace standin
