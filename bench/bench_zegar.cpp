#include "Tandorn/platform/Zegar.h"

#include <benchmark/benchmark.h>

// The frame clock is read once per display frame and per audio block.
static void BM_SekundyMonotoniczne(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(platforma::zegarSystemu().monotoniczne());
    }
}
BENCHMARK(BM_SekundyMonotoniczne);

BENCHMARK_MAIN();
