// The frames a user waits on after an action, at 2x (iphone5) and 3x (android-xxhdpi), each
// beside a steady frame of the same screen in the same run: the worst frame of an analysis
// page swiped in with nothing of it drawn before (its pictures to be read and scaled, its
// texts to be laid out and cached), and SEO 3/4 in comparison switching between organic and
// paid visibility, the tap's work and the frame that shows it apart. Goals: a cold first
// frame within 8 ms, and the switch frame within 2 ms at 2x and 4.5 ms at 3x, max included.
#include "mod/graph/graph.h"
#include "screens_fixture.h"

#include <QPainter>
#include <QPixmapCache>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

using namespace bench;

// Every stage here paints, as a phone's does: what it does ahead for its frames is done.
const bool kPaints = qputenv("QUILLON_PAINT_HEADLESS", "1");

const char* kProfiles[] = {"iphone5", "android-xxhdpi"};
const char* kPages[] = {"seo2", "seo4", "links1"};
// The page each is swiped to from, as a user meets it first: the loading screen leads to
// SEO 1/4, and every page after it comes from the one before.
const Screen kFrom[] = {Seo1, Seo3, Seo4};

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Arg 0: the page arriving; arg 1: the skin. The app is made anew for each arrival, with the
// pictures no screen shown so far has read let go (QPixmapCache outlives an app in one
// process), so that nothing of the page is in any cache; the page it comes from is painted
// once first, as it stood on the screen when the user swiped, and the app's background as it
// stood since the app's first frame. The page slides in as a swipe
// brings it, its frames a frame of the app's clock apart in real time too (the pictures
// are read on workers meanwhile, as on a phone); the time is that of the slowest frame of
// the arrival, its first frame and the main thread's CPU beside it. Building the page,
// work of the swipe before any frame, is counted apart.
void BM_ColdFirstFrame(benchmark::State& state)
{
    const char* profile = kProfiles[state.range(1)];
    const QString page = QLatin1String(kPages[state.range(0)]);
    state.SetLabel(std::string(kPages[state.range(0)]) + " " + profile);
    double first = 0, worstCpu = 0, build = 0;
    for (auto _ : state) {
        QPixmapCache::clear();
        ScreenUnderTest s(profile, kFrom[state.range(0)], true);
        s.frame(); // the page swiped from, as the user sees it before the swipe
        // The app's background has stood on the screen since the app's first frame, whatever
        // covers it on the page swiped from: its copy at the screen's pixels is made.
        if (platform::Image* background = s.h.app.background) {
            const platform::DeviceInfo& device = s.h.shell.rt.stage->device();
            QImage screen(device.pixelWidth, device.pixelHeight, QImage::Format_ARGB32_Premultiplied);
            QPainter p(&screen);
            p.setTransform(platform::Stage::paintedToDevice(*background));
            background->paint(&p, nullptr, nullptr);
        }
        const auto begin = std::chrono::steady_clock::now();
        s.h.app.shell->setCurrentPage(*mod::pageNamed(page));
        mod::flow::goToPage(s.h.app, page, QStringLiteral("left"));
        build += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        double worst = 0;
        for (int f = 0; f * platform::Clock::FrameMs < 400; ++f) {
            const auto at = std::chrono::steady_clock::now();
            const double cpu = threadCpuMs();
            s.frame();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - at).count();
            worst = std::max(worst, ms);
            worstCpu = std::max(worstCpu, threadCpuMs() - cpu);
            if (f == 0)
                first += ms;
            std::this_thread::sleep_until(at + std::chrono::microseconds(int(platform::Clock::FrameMs * 1000)));
        }
        state.SetIterationTime(worst / 1e3);
    }
    state.counters["first_ms"] = first / double(state.iterations());
    state.counters["worst_cpu_ms"] = worstCpu;
    state.counters["build_ms"] = build / double(state.iterations());
}
BENCHMARK(BM_ColdFirstFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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

// Arg 0: the skin. SEO 3/4 in comparison: the switch's own work (the tap's handling, before
// any frame) and, apart, the frame that then shows the other metric; the graph settles
// between two switches, organic to paid and back.
void BM_SwitchWork(benchmark::State& state)
{
    const char* profile = kProfiles[state.range(0)];
    ScreenUnderTest s(profile, Seo3);
    s.frame();
    state.SetLabel(profile);
    for (auto _ : state) {
        s.h.app.graph->switchMetric();
        state.PauseTiming();
        s.frame();
        s.h.shell.rt.clock.advance(1000);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SwitchWork)->DenseRange(0, 1)->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_SwitchFrame(benchmark::State& state)
{
    const char* profile = kProfiles[state.range(0)];
    ScreenUnderTest s(profile, Seo3);
    s.frame(); // the page as the user sees it before the tap
    state.SetLabel(profile);
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.h.app.graph->switchMetric();
        state.ResumeTiming();
        const auto at = std::chrono::steady_clock::now();
        s.frame();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - at).count());
        state.PauseTiming();
        s.h.shell.rt.clock.advance(1000);
        state.ResumeTiming();
    }
    state.counters["max_ms"] = worst;
}
BENCHMARK(BM_SwitchFrame)->DenseRange(0, 1)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
