// Full frames of the busiest real screens at 2x (iphone5, 640 x 1136) and 3x (android-xxhdpi,
// 1080 x 1920), each beside an empty frame of the same skin in the same run: home with its
// carousel, SEO 1/4 and SEO 3/4 (the graph, also turned to landscape) in comparison, the list
// pages in comparison for a registered user (the longest lists), winners and losers, and the
// bookmarks. A frame is one clock step and the paint of the whole screen; the moving frames
// step a carousel slide or a list scroll in progress. Compare a screen with BM_FrameEmpty of
// its skin: the rest is its cost.
#include "screens_fixture.h"
#include "views/home/home.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bench;

const char* kProfiles[] = {"iphone5", "android-xxhdpi"};

const char* profileOf(const benchmark::State& state)
{
    return kProfiles[state.range(1)];
}

// Arg 0: the screen; arg 1: the skin.
void BM_FrameScreen(benchmark::State& state)
{
    ScreenUnderTest s(profileOf(state), Screen(state.range(0)));
    state.SetLabel(std::string(kScreenNames[state.range(0)]) + " " + profileOf(state));
    // To see what is painted: QUILLON_BENCH_SHOTS=DIR writes each screen once.
    if (const QString dir = qEnvironmentVariable("QUILLON_BENCH_SHOTS"); !dir.isEmpty())
        s.h.shell.rt.stage->shot(
            QStringLiteral("%1/%2_%3.png")
                .arg(dir, QLatin1String(kScreenNames[state.range(0)]), QLatin1String(profileOf(state))));
    for (auto _ : state)
        s.frame();
}

// The same skin's stage with nothing on it but the black letterbox.
void BM_FrameEmpty(benchmark::State& state)
{
    ShellRuntime shell{QLatin1String(profileOf(state))};
    state.SetLabel(profileOf(state));
    for (auto _ : state) {
        shell.rt.clock.advance(platform::Clock::FrameMs);
        benchmark::DoNotOptimize(shell.rt.stage->grab());
    }
}

// A frame of a carousel slide: the next slide starts whenever the last one has ended.
void BM_FrameCarouselSliding(benchmark::State& state)
{
    ScreenUnderTest s(profileOf(state), Home);
    auto* home = dynamic_cast<views::Home*>(s.h.app.runtime.scenes->scene(QStringLiteral("home")));
    mod::Carousel* carousel = home->carousel();
    state.SetLabel(profileOf(state));
    double since = mod::Carousel::SlideMs;
    for (auto _ : state) {
        if (since >= mod::Carousel::SlideMs) {
            carousel->next();
            since = 0;
        }
        s.frame();
        since += platform::Clock::FrameMs;
    }
}

// A frame of a scroll of the backlinks: the list moves by a finger's step, then the paint.
void BM_FrameListScrolling(benchmark::State& state)
{
    ScreenUnderTest s(profileOf(state), Links2);
    platform::ScrollView* list = s.h.all<platform::ScrollView>(QStringLiteral("links2")).front();
    state.SetLabel(profileOf(state));
    double y = 0;
    for (auto _ : state) {
        y = y <= list->minScrollY() + 12 ? 0 : y - 12;
        list->scrollTo(y);
        s.frame();
    }
}

void screens(benchmark::internal::Benchmark* b)
{
    for (int skin = 0; skin < 2; ++skin)
        for (int screen = Home; screen <= Seo3Landscape; ++screen)
            b->Args({screen, skin});
}

void skins(benchmark::internal::Benchmark* b)
{
    b->Args({0, 0});
    b->Args({0, 1});
}

BENCHMARK(BM_FrameEmpty)->Apply(skins)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameScreen)->Apply(screens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameCarouselSliding)->Apply(skins)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameListScrolling)->Apply(skins)->Unit(benchmark::kMillisecond);

} // namespace
