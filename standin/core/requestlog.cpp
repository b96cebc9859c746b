/*
 * Appends one line of JSON for each logged request to a file. The server passes the raw query
 * through redact() first, then write() adds the time and puts the line out under the mutex.
 * Without a successful open(), write() drops the entry.
 */
#include "requestlog.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>

namespace standin {

namespace {

std::string utcNow()
{
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    char withMs[48];
    std::snprintf(withMs, sizeof withMs, "%s.%03dZ", text, static_cast<int>(ms));
    return withMs;
}

} // namespace

bool RequestLog::open(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    m_out.open(path, std::ios::app);
    return m_out.is_open();
}

// Rebuilds the query pair by pair without decoding it: "a=1&password=x" becomes
// "a=1&password=REDACTED". A bare "password" without "=" gets "=REDACTED" as well.
std::string RequestLog::redact(const std::string& rawQuery)
{
    std::string out;
    std::size_t start = 0;
    while (start <= rawQuery.size() && !rawQuery.empty()) {
        auto amp = rawQuery.find('&', start);
        std::string pair = rawQuery.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        auto eq = pair.find('=');
        std::string key = pair.substr(0, eq);
        if (key == "access_token" || key == "password")
            pair = key + "=REDACTED";
        // The test of start keeps the "&" after an empty first pair, so "&a=1" comes out
        // unchanged.
        if (!out.empty() || start > 0)
            out += '&';
        out += pair;
        if (amp == std::string::npos)
            break;
        start = amp + 1;
    }
    return out;
}

void RequestLog::write(const LogEntry& e)
{
    nlohmann::json line = {
        {"time", utcNow()},
        {"method", e.method},
        {"path", e.path},
        {"query", e.query},
        {"content_type", e.contentType},
        {"body_length", e.bodyLength},
        {"status", e.status},
    };
    std::lock_guard lock(m_mutex);
    if (!m_out.is_open())
        return;
    // Invalid UTF-8 in a query must not stop the log, so it is replaced.
    m_out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed per line, so that a reader of the file sees each request at once.
    m_out.flush();
}

} // namespace standin
