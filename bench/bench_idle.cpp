// Frames the real-time pump runs in 10 s of app time on every settled screen: the analysis
// pages of a comparison with all their answers in, bookmarks, and winners and losers (home
// between two carousel slides is bench_frames' BM_FramesPerWindow/0/10). A screen whose pixels do not change must pump
// none but the first; read the counter "frames". Time is simulated (see bench::SimulatedPump), so the counts do not
// depend on the machine; the time column is only how long that took.
#include "screens_fixture.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bench;

// Arg: the screen (bench::Screen).
void BM_IdleFramesPer10s(benchmark::State& state)
{
    int frames = 0;
    state.SetLabel(kScreenNames[state.range(0)]);
    for (auto _ : state) {
        ScreenUnderTest s("iphone5", Screen(state.range(0)));
        s.h.shell.rt.clock.advance(25000); // past the update check's time-out
        SimulatedPump pump(s.h.shell.rt.clock);
        frames = pump.run(10000);
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_IdleFramesPer10s)->DenseRange(Seo1, Bookmarks)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
