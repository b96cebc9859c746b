// quillon-standin: the stand-in web API and site-icon service for development and tests.
#include "options.h"
#include "standinserver.h"
#include "standin_token.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>

// The exit status is 0 after the usage text or a stop by signal, 1 when the server cannot start,
// and 2 when the arguments do not parse.
int main(int argc, char** argv)
{
    // Signals are taken by sigwait below; blocking them first keeps every server thread out.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::vector<std::string> args(argv + 1, argv + argc);
    standin::ParsedOptions parsed = standin::OptionParser::parse(args, QUILLON_STANDIN_TOKEN);
    if (!parsed.options) {
        // A request for help also comes back without options, so it is told from an error by its
        // text: the usage goes to standard output, any other message to standard error.
        bool help = parsed.message == standin::OptionParser::usage();
        (help ? std::cout : std::cerr) << parsed.message << (parsed.message.ends_with('\n') ? "" : "\n");
        return help ? 0 : 2;
    }

    standin::StandinServer server(*parsed.options);
    std::string error;
    if (!server.start(error)) {
        std::cerr << "quillon-standin: " << error << "\n";
        return 1;
    }
    // The port is written only after a successful start, and the stream closes with this block,
    // before the listening line is printed.
    if (!parsed.options->portFile.empty()) {
        std::ofstream portFile(parsed.options->portFile, std::ios::trunc);
        portFile << server.port() << "\n";
    }
    std::cout << "quillon-standin listening on " << server.baseUrl() << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}
