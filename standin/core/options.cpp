#include "options.h"
#include "catalogue.h"

#include <charconv>

namespace standin {

namespace {

// Succeeds if the whole text is a decimal number in [low, high]; "80x", the empty text and a
// number too big for int fail. out is written on success only, so a failed call leaves the target
// as it was.
bool toInt(const std::string& text, int low, int high, int& out)
{
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high)
        return false;
    out = v;
    return true;
}

} // namespace

std::string OptionParser::usage()
{
    return "usage: quillon-standin [--listen 127.0.0.1:PORT] [--cert FILE --key FILE] [--db FILE]\n"
           "                       [--log FILE] [--port-file FILE] [--delay MS] [--slow MS] [--hang MS]\n"
           "                       [--announce-version V] [--forced] [--token T]\n"
           "                       [--fault error|empty|notjson|hang|slow|nocompetitors|gaps|\n"
           "                               shorthistory|zerohistory|hanghistory|\n"
           "                               error200|unavailable|truncated|silent|huge]\n"
           "                       [--fault-call ENDPOINT[,ENDPOINT...]] [--allow-remote]\n";
}

// Expects an IPv6 host without brackets, which parse() strips beforehand.
bool OptionParser::isLoopback(const std::string& host)
{
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

ParsedOptions OptionParser::parse(const std::vector<std::string>& args, const std::string& defaultToken)
{
    Options o;
    o.token = defaultToken;
    auto fail = [](std::string why) { return ParsedOptions{std::nullopt, std::move(why)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i onto it, so that the loop does not read the value as
        // an option. It fails when the option is the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h")
            return {std::nullopt, usage()};
        if (a == "--forced") {
            o.forced = true;
        } else if (a == "--allow-remote") {
            o.allowRemote = true;
        } else if (a == "--listen" || a == "--cert" || a == "--key" || a == "--db" || a == "--log" || a == "--port-file"
                   || a == "--delay" || a == "--slow" || a == "--hang" || a == "--announce-version" || a == "--token"
                   || a == "--fault" || a == "--fault-call") {
            if (!value(v))
                return fail(a + " needs a value");
            if (a == "--listen") {
                // The last colon separates the port, since an IPv6 host has colons of its own:
                // "[::1]:8080" gives port 8080 and, once the brackets are gone, the host "::1".
                auto colon = v.rfind(':');
                if (colon == std::string::npos || !toInt(v.substr(colon + 1), 0, 65535, o.port))
                    return fail("--listen wants HOST:PORT");
                o.host = v.substr(0, colon);
                if (o.host.size() > 2 && o.host.front() == '[' && o.host.back() == ']')
                    o.host = o.host.substr(1, o.host.size() - 2);
            } else if (a == "--cert") {
                o.certFile = v;
            } else if (a == "--key") {
                o.keyFile = v;
            } else if (a == "--db") {
                o.dbFile = v;
            } else if (a == "--log") {
                o.logFile = v;
            } else if (a == "--port-file") {
                o.portFile = v;
            } else if (a == "--delay" || a == "--slow" || a == "--hang") {
                // The three waits share one check; the upper limit of 600000 ms is ten minutes.
                int& target = a == "--delay" ? o.delayMs : (a == "--slow" ? o.slowMs : o.hangMs);
                if (!toInt(v, 0, 600000, target))
                    return fail(a + " wants milliseconds");
            } else if (a == "--announce-version") {
                o.announceVersion = v;
            } else if (a == "--token") {
                o.token = v;
            } else if (a == "--fault") {
                auto f = Faults::parse(v);
                if (!f)
                    return fail("unknown fault " + v);
                o.fault = *f;
            } else if (a == "--fault-call") {
                std::size_t start = 0;
                // The <= lets a trailing comma produce one more, empty name, which is looked up
                // like the others. Repeating the option adds to the list.
                while (start <= v.size()) {
                    auto comma = v.find(',', start);
                    std::string name = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                    // The ending is dropped because the server compares these names with endpoint
                    // names, which it looks up without ".json".
                    if (name.ends_with(".json"))
                        name.resize(name.size() - 5);
                    if (!Catalogue::find(name))
                        return fail("unknown endpoint " + name);
                    o.faultCalls.push_back(name);
                    if (comma == std::string::npos)
                        break;
                    start = comma + 1;
                }
            }
        } else {
            return fail("unknown argument " + a + "\n" + usage());
        }
    }
    if (o.certFile.empty() != o.keyFile.empty())
        return fail("--cert and --key go together");
    if (!o.allowRemote && !isLoopback(o.host))
        return fail("refusing to listen on " + o.host + " (not loopback); add --allow-remote to mean it");
    // Also reached when --token is given an empty value, as that replaces the default.
    if (o.token.empty())
        return fail("no access token: build with QUILLON_API_TOKEN or pass --token");
    if (!o.faultCalls.empty() && o.fault == Fault::None)
        return fail("--fault-call needs --fault");
    return {o, {}};
}

} // namespace standin
