// Kept analyses at their limit: ten comparisons with every page received, rows included.
// Reading one back (the tap on "Show saved analysis") and keeping one more (each page
// arrival) must stay far below a frame's worth of time.
#include "../tests/unit/test_data_fixture.h"
#include "mod/data/kept.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using mod::KeptAnalyses;

mod::KeptAnalysis fullAnalysis(const QString& key)
{
    mod::KeptAnalysis a;
    a.key = key;
    a.savedAt = QDateTime::currentDateTime();
    // The rows column sets how many list rows the page's main call carries; with 0 the call has a
    // value but no rows.
    const struct {
        const char* page;
        const char* call;
        int rows;
    } pages[] = {
        {"seo", "OrganicGetListCompetitors", 10},      {"seo3", "VisibilityOrganicHistoric", 26},
        {"seo4", "OrganicGetListRankingsDomain", 100}, {"links1", "LinksRank", 0},
        {"links2", "LinksGetListBacklinks", 25},       {"links3", "LinksAnchorText", 10},
    };
    for (const auto& p : pages) {
        // Every page gets its calls twice, once per clone flag, which makes 20 calls a page and
        // 342 rows in the whole analysis.
        for (bool clone : {false, true}) {
            mod::KeptCall c{p.call, clone, false, platform::Value(p.rows), {}};
            for (int i = 0; i < p.rows; ++i)
                c.extra.rows.push_back(
                    {{"backlinkpage", platform::Value(QString("http://blog%1.example.org/a-long-title/").arg(i))},
                     {"position", platform::Value(i + 1)},
                     {"sr", platform::Value(0.25 * i)}});
            // Only the first of the ten calls carries the rows; the other nine are single values,
            // from Figure1 with 1.5 to Figure9 with 13.5.
            for (int i = 0; i < 10; ++i)
                a.pages[p.page].calls.push_back(
                    i == 0 ? c : mod::KeptCall{QString("Figure%1").arg(i), clone, false, platform::Value(1.5 * i), {}});
        }
    }
    return a;
}

struct Full {
    // Must stay declared before kept, whose initializer asks it for the file path; it is also
    // destroyed after kept, so the directory outlives the store.
    QTemporaryDir dir;
    KeptAnalyses kept{dir.filePath(KeptAnalyses::kFile)};
    Full()
    {
        // The keys differ only in their number, so the store receives Limit separate analyses,
        // with d0 first and therefore the oldest.
        for (int i = 0; i < KeptAnalyses::Limit; ++i)
            kept.keep(fullAnalysis(QString("comparison US d%1.com other.org").arg(i)));
    }
};

void BM_ReadOldestIntoSavedMode(benchmark::State& state)
{
    Full full;
    DataFixture f;
    f.compare("other.org");
    for (auto _ : state) {
        // The key has to match the one Full builds for i = 0, character for character.
        const auto a = full.kept.find("comparison US d0.com other.org");
        if (!a) {
            state.SkipWithError("not found");
            break;
        }
        f.data->enterSaved(*a);
        f.data->load("seo");
        benchmark::DoNotOptimize(f.data->isLoaded("seo"));
    }
}
BENCHMARK(BM_ReadOldestIntoSavedMode)->Unit(benchmark::kMillisecond);

void BM_KeepOneMore(benchmark::State& state)
{
    Full full;
    // Built once outside the loop, so only keep() is timed. The first iteration brings a key the
    // filled store has not been given; later ones hand over that same key again.
    const mod::KeptAnalysis a = fullAnalysis("comparison US new.com other.org");
    for (auto _ : state)
        benchmark::DoNotOptimize(full.kept.keep(a));
}
BENCHMARK(BM_KeepOneMore)->Unit(benchmark::kMillisecond);

} // namespace
