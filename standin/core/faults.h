#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

// Misbehaviour on purpose, so that the app's handling of each can be seen.
enum class Fault {
    None,
    Error,         // an error document for every call
    Empty,         // an answer without data and without error
    NotJson,       // a body that is not JSON
    Hang,          // no answer until the client gives up (bounded)
    Slow,          // the right answer, seconds late
    NoCompetitors, // the competitor call fails, everything else answers
    Gaps,          // histories miss some weeks
    ShortHistory,  // histories of the newest few weeks only
    ZeroHistory,   // histories of zeros
    HangHistory,   // the history calls never answer (bounded), everything else does
    ErrorOk,       // HTTP 200 carrying an error document
    Unavailable,   // HTTP 503 with a plain-text body
    Truncated,     // a body cut short of its Content-Length, then the connection closes
    Silent,        // the request is read and never answered while the server runs
    Huge,          // the right answer inside a document of 50 MB, sent without a length
};

struct FaultName {
    Fault fault;
    std::string_view name;   // flag value, e.g. "hang"
    std::string_view domain; // magic domain, e.g. "hang.test"
};

class Faults {
public:
    static const std::vector<FaultName>& table();
    static std::optional<Fault> parse(std::string_view name);
    // The fault chosen by a magic domain (or one of its subdomains); None for any other.
    static Fault forDomain(std::string_view domain);
    // The fault chosen by the domain part of an e-mail address.
    static Fault forMail(std::string_view mail);
};

} // namespace standin
