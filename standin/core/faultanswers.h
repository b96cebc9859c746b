#pragma once
// The answers of the faults that need more than a status and a body.
#include <string>

namespace httplib {
struct Response;
}

namespace standin {

struct FaultAnswers {
    // A pause that ends only when the server stops.
    static constexpr int Forever = 24 * 3600 * 1000;
    // Announces the whole body in Content-Length, sends its first half and closes the
    // connection, as a server that dies mid-answer does.
    static void truncate(httplib::Response& res, std::string body, const std::string& contentType);
    // Sends head, then filler bytes, then tail, size bytes in all, in chunks without a
    // length, made as they go out: a runaway answer that only reading can find too long.
    static void oversize(httplib::Response& res, std::string head, char filler, std::string tail, size_t size,
                         const std::string& contentType);
    static constexpr size_t HugeBytes = 50u * 1024 * 1024;
    // What an overloaded front server says, not the API.
    static std::string unavailableText();
};

} // namespace standin
