#pragma once

#include <fstream>
#include <mutex>
#include <string>

namespace standin {

struct LogEntry {
    std::string method;
    std::string path;
    std::string query; // raw query, secrets already redacted
    std::string contentType;
    std::size_t bodyLength = 0;
    int status = 0;
};

// One JSON object per line and request. Secrets never reach it: the caller hands over the
// query through redact().
class RequestLog {
public:
    bool open(const std::string& path);
    bool isOpen() const { return m_out.is_open(); }
    void write(const LogEntry& entry);

    // The raw query with the values of access_token and password replaced.
    static std::string redact(const std::string& rawQuery);

private:
    std::ofstream m_out;
    std::mutex m_mutex;
};

} // namespace standin
