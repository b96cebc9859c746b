#pragma once

#include "faults.h"

#include <optional>
#include <string>
#include <vector>

namespace standin {

// Everything the command line sets.
struct Options {
    std::string host = "127.0.0.1";
    int port = 0; // 0 picks a free port
    bool allowRemote = false;
    std::string certFile;
    std::string keyFile;
    std::string dbFile; // empty: in memory
    std::string logFile;
    std::string portFile;
    int delayMs = 0;
    int slowMs = 3000;
    int hangMs = 60000;
    std::string announceVersion = "1.2.0";
    bool forced = false;
    std::string token;
    Fault fault = Fault::None;           // applied to every call under /v3/ ...
    std::vector<std::string> faultCalls; // ... or only to these endpoint names
};

struct ParsedOptions {
    std::optional<Options> options; // absent on error or --help
    std::string message;            // the complaint, or the usage text
};

class OptionParser {
public:
    static ParsedOptions parse(const std::vector<std::string>& args, const std::string& defaultToken);
    static std::string usage();
    static bool isLoopback(const std::string& host);
};

} // namespace standin
