// The frames a user waits on after an action, at 2x (iphone5) and 3x (android-xxhdpi), each
// beside a steady frame of the same screen in the same run: the first frame of an analysis page
// arriving with nothing of it drawn before (its pictures to be read and scaled, its texts to be
// laid out and cached), and the frame of SEO 3/4 in comparison that shows the switch between
// organic and paid visibility. Goals: a cold first frame within 8 ms and the switch frame
// within 4.5 ms at 3x.
#include "mod/graph/graph.h"
#include "screens_fixture.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bench;

const char* kProfiles[] = {"iphone5", "android-xxhdpi"};
const char* kPages[] = {"seo2", "seo4", "links1"};

// Arg 0: the page arriving after SEO 1/4; arg 1: the skin. The app is made anew for each
// frame measured, so that nothing of the page is in any cache.
void BM_ColdFirstFrame(benchmark::State& state)
{
    const char* profile = kProfiles[state.range(1)];
    const QString page = QLatin1String(kPages[state.range(0)]);
    state.SetLabel(std::string(kPages[state.range(0)]) + " " + profile);
    for (auto _ : state) {
        state.PauseTiming();
        {
            ScreenUnderTest s(profile, Seo1);
            s.h.show(page);
            s.h.answer(fullAnswers(), fullAnswers());
            state.ResumeTiming();
            s.frame();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdFirstFrame)->ArgsProduct({{0, 1, 2}, {0, 1}})->Iterations(8)->Unit(benchmark::kMillisecond);

// The anchor: the same page's frame once it has settled.
void BM_SteadyFrame(benchmark::State& state)
{
    const char* profile = kProfiles[state.range(1)];
    ScreenUnderTest s(profile, Seo1);
    s.h.show(QLatin1String(kPages[state.range(0)]));
    s.h.answer(fullAnswers(), fullAnswers());
    s.h.shell.rt.clock.advance(3000);
    state.SetLabel(std::string(kPages[state.range(0)]) + " " + profile);
    for (auto _ : state)
        s.frame();
}
BENCHMARK(BM_SteadyFrame)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

// Arg 0: the skin. The frame that shows the other metric, the switch's own work included; the
// graph settles between two.
void BM_SwitchFrame(benchmark::State& state)
{
    const char* profile = kProfiles[state.range(0)];
    ScreenUnderTest s(profile, Seo3);
    state.SetLabel(profile);
    for (auto _ : state) {
        s.h.app.graph->switchMetric();
        s.frame();
        state.PauseTiming();
        s.h.shell.rt.clock.advance(1000);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SwitchFrame)->DenseRange(0, 1)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
