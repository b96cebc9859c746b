// "Share this page": the UI thread draws the page at device pixels between two frames; a
// worker encodes the PNG and writes it. BM_ShareMainThreadBlock is what the UI thread is kept
// from its frames (the budget is one frame, 33 ms); the parts show what the worker spares it.
// Measured on iphone5, the tallest screen (iphonex, 1125 x 2436) and a 3x one (android-xxhdpi).
#include "screens/test_seo1_harness.h"

#include "mod/shell/share.h"
#include "platform/display/snapshot.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kProfiles[] = {"iphone5", "iphonex", "android-xxhdpi"};

struct Page {
    SeoHarness h;
    explicit Page(const char* profile)
        : h(QString::fromLatin1(profile))
    {
        h.analyse(QStringLiteral("first.com"));
        h.answer(typicalAnswers());
        h.show(QStringLiteral("seo1"));
        h.shell.rt.clock.advance(2000);
    }
};

void BM_ShareMainThreadBlock(benchmark::State& state)
{
    Page page(kProfiles[state.range(0)]);
    state.SetLabel(kProfiles[state.range(0)]);
    for (auto _ : state) {
        benchmark::DoNotOptimize(mod::share::sharePage(page.h.app, QStringLiteral("first.com")));
        state.PauseTiming();
        page.h.app.runtime.workers->finish(); // the worker's part, and the sheet it opens
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShareMainThreadBlock)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The parts: the drawing alone (UI thread) and the encoding alone (worker).
void BM_SnapshotScreen(benchmark::State& state)
{
    Page page(kProfiles[state.range(0)]);
    state.SetLabel(kProfiles[state.range(0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::snapshotScreen(*page.h.app.runtime.stage, {}));
}
BENCHMARK(BM_SnapshotScreen)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_EncodePng(benchmark::State& state)
{
    Page page(kProfiles[state.range(0)]);
    state.SetLabel(kProfiles[state.range(0)]);
    const QImage picture = platform::snapshotScreen(*page.h.app.runtime.stage, {});
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::pngBytes(picture));
}
BENCHMARK(BM_EncodePng)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
