// A full frame of the busiest list page (backlinks of two domains for a registered user)
// beside SEO 1/4 in the same run, at 2x (iphone5) and 3x (iphonex), and a frame of that list
// while it scrolls: scrolling moves the rows, it does not rebuild them.
#include "platform/display/fonts.h"
#include "platform/scene/stage.h"
#include "screens/test_listpages_harness.h"

#include <benchmark/benchmark.h>

namespace {

const char* profileOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? "iphone5" : "iphonex";
}

QByteArray backlinks()
{
    QJsonArray rows;
    for (int i = 0; i < 25; ++i)
        rows.append(
            QJsonObject{{"backlinkpage", QStringLiteral("http://www.linking-site-%1.example/a/page.html").arg(i)},
                        {"linktarget", QStringLiteral("http://first.com/")},
                        {"extL", i + 3},
                        {"sumL", 120 + i},
                        {"sr", 3.46 + i * 0.1}});
    return responseOf(rows);
}

struct Page {
    Page(const char* profile, const QString& page)
        : h(QLatin1String(profile), true)
    {
        platform::registerFonts();
        const Answers list{{QStringLiteral("LinksGetListBacklinks"), backlinks()}};
        h.open(page == QLatin1String("seo1") ? QStringLiteral("seo2") : page, list, list, true);
        if (page == QLatin1String("seo1")) {
            h.show(QStringLiteral("seo1"));
            h.shell.rt.clock.advance(1000);
        }
        h.shell.rt.clock.advance(2000);
    }
    platform::ScrollView* list() const { return h.all<platform::ScrollView>(QStringLiteral("links2")).front(); }
    ListPagesHarness h;
};

void BM_FrameBacklinksComparison(benchmark::State& state)
{
    Page p(profileOf(state), QStringLiteral("links2"));
    for (auto _ : state)
        benchmark::DoNotOptimize(p.h.shell.rt.stage->grab());
}
BENCHMARK(BM_FrameBacklinksComparison)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FrameSeo1Comparison(benchmark::State& state)
{
    Page p(profileOf(state), QStringLiteral("seo1"));
    for (auto _ : state)
        benchmark::DoNotOptimize(p.h.shell.rt.stage->grab());
}
BENCHMARK(BM_FrameSeo1Comparison)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of a scroll: the list moves by a finger's step, then the screen is painted.
void BM_FrameBacklinksScrolling(benchmark::State& state)
{
    Page p(profileOf(state), QStringLiteral("links2"));
    platform::ScrollView* list = p.list();
    double y = 0;
    for (auto _ : state) {
        y = y <= list->minScrollY() + 12 ? 0 : y - 12;
        list->scrollTo(y);
        p.h.shell.rt.clock.advance(platform::Clock::FrameMs);
        benchmark::DoNotOptimize(p.h.shell.rt.stage->grab());
    }
}
BENCHMARK(BM_FrameBacklinksScrolling)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
