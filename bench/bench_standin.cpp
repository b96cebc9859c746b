// Load on the stand-in over loopback: a few client threads with kept-alive connections, a
// fixed number of requests each, the rate reported as requests per second.
#include "standinserver.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <array>
#include <string>

namespace {

// Drives one in-process server, shared by the client threads, with a rotation of four GET
// requests. Each thread keeps its own client and failure count, which the library sums. The token
// must stay defined above the targets, which are built from it in order of definition.
const std::string kToken = "bench-token";

standin::StandinServer& server()
{
    static standin::StandinServer instance = [] {
        standin::Options o;
        o.token = kToken;
        return standin::StandinServer(o);
    }();
    // A static's initialiser runs once even when threads arrive together; the others wait, so each
    // reads the port after the start attempt.
    static bool started = [] {
        std::string error;
        return instance.start(error);
    }();
    (void)started;
    return instance;
}

const std::array<std::string, 4> kTargets = {
    "/v3/ResearchOrganicGetValueSeoVisibility.json?access_token=" + kToken + "&url=example.com&countrycode=DE",
    "/v3/ResearchOrganicGetListRankingsDomainFilter.json?access_token=" + kToken + "&url=ebay.de&countrycode=DE",
    "/v3/ResearchLinksGetListBacklinks.json?access_token=" + kToken + "&url=ebay.de&limit=25",
    "/s2/favicons?domain=example.com",
};

void StandinMixedRequests(benchmark::State& state)
{
    httplib::Client client("127.0.0.1", server().port());
    client.set_keep_alive(true);
    // Staggers the threads: index 2 requests targets 2, 3, 0, 1 and so on.
    std::size_t i = static_cast<std::size_t>(state.thread_index());
    std::int64_t failures = 0;
    for (auto _ : state) {
        auto r = client.Get(kTargets[i++ % kTargets.size()].c_str());
        // No response at all counts as a failure too, tested before the status is read.
        failures += !r || r->status != 200;
    }
    state.counters["requests"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["failures"] = static_cast<double>(failures);
}

} // namespace

// Iterations are per thread, so 4 x 1000 = 4000 requests; wall time includes waiting on the
// socket, which CPU time would miss.
BENCHMARK(StandinMixedRequests)->Iterations(1000)->Threads(4)->UseRealTime();
