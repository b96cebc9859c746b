/*
 * Measures what mod::format::toFormat costs for two format names. Both benchmarks pass their name
 * to one shared loop, which formats the same fixed table of values on each iteration.
 */
#include "mod/format/format.h"

#include <benchmark/benchmark.h>

namespace {

const platform::Value kValues[] = {999, 1750.5, 9072000, 1e12, -1750, "100001"};

void formatAll(benchmark::State& state, const QString& format)
{
    for (auto _ : state)
        for (const auto& v : kValues)
            benchmark::DoNotOptimize(mod::format::toFormat(format, v));
    // The table has six values, so items per second counts single values, not passes.
    state.SetItemsProcessed(state.iterations() * std::size(kValues));
}

void BM_Thousands(benchmark::State& state)
{
    formatAll(state, QStringLiteral("thousands"));
}

void BM_ThousandsK(benchmark::State& state)
{
    formatAll(state, QStringLiteral("thousandsK"));
}

} // namespace

BENCHMARK(BM_Thousands);
BENCHMARK(BM_ThousandsK);
