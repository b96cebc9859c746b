// "Share report (PDF)" of a comparison: the UI thread makes the pages the report has not
// shown yet and records each one, a frame at a time; a worker lays the document out, encodes
// and writes it. BM_ReportLongestFrame is the longest painted frame from the tap to the
// written file (the budget is one frame, 33 ms), beside BM_SteadyFrame, a painted frame of
// SEO 1/4 where the report starts. On the tallest screen (iphonex) and a 3x one
// (android-xxhdpi); "fresh" makes the report right after the analysis, when six pages are
// still to be made, "visited" after every page was shown once. The clock runs as in the app
// (frames paced by the pump, never waiting for a worker), so the worker's writing is no frame's.
#include "mod/shell/report.h"
#include "mod/shell/siteicons.h"
#include "screens_fixture.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using namespace bench;

const char* const kProfiles[] = {"iphonex", "android-xxhdpi"};

struct Analysis {
    ScreenUnderTest s;
    Analysis(const char* profile, bool visited)
        : s(profile, Seo1)
    {
        if (visited) {
            for (const char* page : {"seo2", "seo3", "seo4", "links1", "links2", "links3"}) {
                s.h.show(QLatin1String(page));
                answerAll();
                s.h.shell.rt.clock.advance(2000);
            }
            s.h.show(QStringLiteral("seo1"));
            s.h.shell.rt.clock.advance(2000);
        }
        s.h.app.shell->setCurrentPage(mod::Page::Seo1);
        pump = std::make_unique<SimulatedPump>(s.h.shell.rt.clock);
    }
    void frame()
    {
        pump->run(platform::Clock::FrameMs);
        benchmark::DoNotOptimize(s.h.shell.rt.stage->grab());
    }
    std::unique_ptr<SimulatedPump> pump;
    void answerAll() { s.h.answer(fullAnswers(), fullAnswers()); }
    mod::share::Reports& reports() { return s.h.app.favicons->reports(); }
};

double msSince(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

void BM_ReportLongestFrame(benchmark::State& state)
{
    const char* profile = kProfiles[state.range(0)];
    const bool visited = state.range(1) != 0;
    state.SetLabel(std::string(profile) + (visited ? " visited" : " fresh"));
    double frames = 0;
    for (auto _ : state) {
        Analysis a(profile, visited);
        auto t = std::chrono::steady_clock::now();
        if (!a.reports().shareReport(QStringLiteral("first.com"))) {
            state.SkipWithError("no report started");
            break;
        }
        a.frame();
        double longest = msSince(t);
        int count = 1;
        while (a.reports().busy() && count < 400) {
            // What the pages made for the report ask, answered at once: the server's part.
            answerCalls(a.s.h.app, a.s.h.shell, fullAnswers(), fullAnswers(), 0);
            a.reports().waitForWriting();
            t = std::chrono::steady_clock::now();
            a.frame();
            longest = std::max(longest, msSince(t));
            ++count;
        }
        frames += count;
        state.SetIterationTime(longest / 1000);
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReportLongestFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_SteadyFrame(benchmark::State& state)
{
    const char* profile = kProfiles[state.range(0)];
    state.SetLabel(profile);
    Analysis a(profile, false);
    for (auto _ : state)
        a.frame();
}
BENCHMARK(BM_SteadyFrame)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace
