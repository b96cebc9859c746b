// Frames the real-time pump runs in 10 s of app time on screens that have settled, beside a
// settled SEO 2/4, which must stand still. Time is simulated: the pump's beats are stepped at
// the intervals it asks its timer for, so the counts do not depend on the machine. Read the
// counter "frames"; the time column is only how long the simulation took.
#include "mod/flow/analysisstart.h"
#include "screens/test_home_harness.h"
#include "screens/test_seo1_harness.h"
#include "screens_fixture.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using bench::SimulatedPump;

enum class Screen { Home, Seo2, Policy };

void drive(HomeHarness& h, Screen screen)
{
    h.step(3000); // the title animation
    if (screen == Screen::Seo2) {
        mod::flow::startAnalysis(h.app, QStringLiteral("example.com"));
        h.step(300);
        answerCalls(h.app, h.shell, typicalAnswers());
        h.stepUntil([&] { return h.ui().currentPage() == mod::Page::Seo1; }, 3000);
        h.step(2000);
        h.ui().nextPage();
    }
    h.step(25000); // past the update check's time-out: nothing answers it here
}

// Arg 0: home (over 10 s the time between two carousel slides, which starts the next one;
// over 60 s five slides); 1: a settled SEO 2/4 (the anchor); 2: the privacy policy at first
// start. Arg 1: the window in seconds.
void BM_FramesPerWindow(benchmark::State& state)
{
    const auto screen = Screen(state.range(0));
    int frames = 0;
    for (auto _ : state) {
        HomeHarness h(QStringLiteral("iphone5"),
                      [&](mod::Settings& s) { s.confirmedPrivacyPolicy = screen != Screen::Policy; });
        drive(h, screen);
        SimulatedPump pump(h.shell.rt.clock);
        if (screen == Screen::Home && state.range(1) == 10) {
            // Up to the last frame of a slide: from there the next slide is 10 s away.
            bool sliding = false;
            for (int i = 0; i < 2000; ++i) {
                pump.run(platform::Clock::FrameMs);
                const bool fast = pump.clock.pumpInterval() <= platform::Clock::FrameMs;
                if (sliding && !fast)
                    break;
                sliding = fast;
            }
        }
        frames = pump.run(1000.0 * state.range(1));
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_FramesPerWindow)->ArgsProduct({{0, 1, 2}, {10, 60}})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
