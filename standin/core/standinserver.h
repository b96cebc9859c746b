#pragma once

#include "accounts.h"
#include "catalogue.h"
#include "options.h"
#include "requestlog.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace standin {

// The stand-in web API, the site-icon service and the development pages on one port.
class StandinServer {
public:
    // Waits the given milliseconds on behalf of a request; returns early when the server stops.
    // Tests put in one that records and returns at once.
    using Pause = std::function<void(int ms)>;

    explicit StandinServer(Options options);
    ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    void setPause(Pause pause) { m_pause = std::move(pause); }

    // Opens the database and the log, binds and starts serving on a thread of its own.
    bool start(std::string& error);
    // Releases held requests and stops serving; safe to call twice.
    void stop();

    int port() const { return m_port; }
    bool secure() const { return !m_options.certFile.empty(); }
    // "http(s)://HOST:PORT"
    std::string baseUrl() const;
    Accounts& accounts() { return m_accounts; }

private:
    struct Answer;

    void handle(const httplib::Request& req, httplib::Response& res);
    Answer answer(const httplib::Request& req);
    Answer answerApi(const httplib::Request& req, const std::string& file);
    Answer answerAccount(const std::string& name, const Query& query);
    Answer answerIcon(const httplib::Request& req);
    Answer answerDev(const httplib::Request& req);
    void pause(int ms);

    Options m_options;
    Accounts m_accounts;
    RequestLog m_log;
    Pause m_pause;
    std::unique_ptr<httplib::Server> m_http;
    std::thread m_thread;
    int m_port = 0;

    std::mutex m_stopMutex;
    std::condition_variable m_stopSignal;
    bool m_stopping = false;
};

} // namespace standin
