// The visibility history: preparing a 26-week comparison, and frames of SEO 3/4 beside frames
// of SEO 1/4 on the same skins (iphone5 at 2x, iphonex at 3x). A frame is one clock step and
// the paint of the whole screen at the skin's scale.
#include "mod/graph/prepare.h"
#include "screens/test_seo3_harness.h"

#include <benchmark/benchmark.h>

namespace {

const char* kProfiles[] = {"iphone5", "iphonex"};

void BM_PrepareComparison26Weeks(benchmark::State& state)
{
    mod::graph::Histories h;
    const auto rows = [](const char* field, bool dashed, double base) {
        std::vector<mod::Row> out;
        const QDate last(2014, 3, 31);
        for (int i = 0; i < 28; ++i) {
            const QDate d = last.addDays(-7 * (27 - i));
            out.push_back(mod::Row{{"date", platform::Value(d.toString(dashed ? "yyyy-MM-dd" : "yyyyMMdd"))},
                                   {field, platform::Value(base + 0.01 * i)}});
        }
        return out;
    };
    h.organic1 = rows("organic", true, 1.3);
    h.organic2 = rows("organic", true, 0.8);
    h.paid1 = rows("paid", false, 0.15);
    h.paid2 = rows("paid", false, 0.08);
    const auto mode = state.range(0) == 0 ? mod::graph::Mode::Organic : mod::graph::Mode::Paid;
    for (auto _ : state) {
        const mod::graph::Prepared p = mod::graph::prepare(h, mode, 25, 118);
        benchmark::DoNotOptimize(mod::graph::valueLabels(p, mod::graph::Scale::Combined));
    }
}
BENCHMARK(BM_PrepareComparison26Weeks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// An analysis answered up to SEO 1/4 or on to SEO 3/4 with its graph, all animations over.
std::unique_ptr<HistoryHarness> screen(const char* profile, bool history)
{
    auto h = std::make_unique<HistoryHarness>(QLatin1String(profile));
    if (history) {
        h->open();
        h->arrive();
    } else {
        h->analyse(QStringLiteral("first.com"));
        h->answer(typicalAnswers());
        h->show(QStringLiteral("seo1"));
    }
    h->shell.rt.clock.advance(2000);
    return h;
}

void frame(HistoryHarness& h)
{
    h.shell.rt.clock.advance(platform::Clock::FrameMs);
    benchmark::DoNotOptimize(h.shell.rt.stage->grab());
}

// Arg: skin index; SEO 1/4 and SEO 3/4 of one skin run next to each other.
void BM_FrameSeo1(benchmark::State& state)
{
    auto h = screen(kProfiles[state.range(0)], false);
    state.SetLabel(kProfiles[state.range(0)]);
    for (auto _ : state)
        frame(*h);
}

void BM_FrameSeo3(benchmark::State& state)
{
    auto h = screen(kProfiles[state.range(0)], true);
    state.SetLabel(kProfiles[state.range(0)]);
    for (auto _ : state)
        frame(*h);
}

// A frame while a legend toggle moves the markers: every registered series' strokes are
// drawn anew. The organic row is tapped again whenever the last toggle has settled, so paid
// moves to its own scale and back. With enlargingOnly, each settled enlargement is undone
// untimed first, so only paid's climb to its own scale is timed: it rises steeply from week
// to week (the histories' paid figures repeat every four weeks), the costliest strokes the
// graph draws.
void toggleFrames(benchmark::State& state, bool enlargingOnly)
{
    auto h = screen(kProfiles[state.range(0)], true);
    state.SetLabel(kProfiles[state.range(0)]);
    for (auto _ : state) {
        if (!h->graph().animating()) {
            state.PauseTiming();
            if (enlargingOnly && h->graph().seriesAlpha(1, mod::Series::Organic) < 0.4) {
                h->graph().toggle(mod::Series::Organic, false);
                h->shell.rt.clock.advance(1100);
            }
            h->graph().toggle(mod::Series::Organic, false);
            state.ResumeTiming();
        }
        frame(*h);
    }
}

void BM_FrameSeo3Toggling(benchmark::State& state)
{
    toggleFrames(state, false);
}
void BM_FrameSeo3Enlarging(benchmark::State& state)
{
    toggleFrames(state, true);
}

BENCHMARK(BM_FrameSeo1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameSeo3)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameSeo3Toggling)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameSeo3Enlarging)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameSeo1)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameSeo3)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameSeo3Toggling)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameSeo3Enlarging)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
