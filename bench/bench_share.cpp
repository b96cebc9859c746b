// "Share this page" runs between two frames: drawing the page at device pixels, encoding the
// PNG and writing it. Measured on the largest screen (iphonex, 1125 x 2436) and iphone5.
#include "screens/test_seo1_harness.h"

#include "mod/shell/share.h"
#include "platform/display/snapshot.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kProfiles[] = {"iphone5", "iphonex"};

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

void BM_SharePage(benchmark::State& state)
{
    Page page(kProfiles[state.range(0)]);
    state.SetLabel(kProfiles[state.range(0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(mod::share::sharePage(page.h.app, QStringLiteral("first.com")));
}
BENCHMARK(BM_SharePage)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The parts: the drawing alone and the encoding alone.
void BM_SnapshotScreen(benchmark::State& state)
{
    Page page(kProfiles[state.range(0)]);
    state.SetLabel(kProfiles[state.range(0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::snapshotScreen(*page.h.app.runtime.stage, {}));
}
BENCHMARK(BM_SnapshotScreen)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_EncodePng(benchmark::State& state)
{
    Page page(kProfiles[state.range(0)]);
    state.SetLabel(kProfiles[state.range(0)]);
    const QImage picture = platform::snapshotScreen(*page.h.app.runtime.stage, {});
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::pngBytes(picture));
}
BENCHMARK(BM_EncodePng)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace
