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
    // What an overloaded front server says, not the API.
    static std::string unavailableText();
};

} // namespace standin
