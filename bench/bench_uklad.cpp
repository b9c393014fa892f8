#include "Tandorn/widget/Uklad.h"

#include <benchmark/benchmark.h>

// A new layout is computed on every step of a live resize; one per mode.
static void BM_Uklad(benchmark::State& state) {
    static constexpr struct {
        double W;
        double H;
        bool samaFala;
    } rozmiary[] = {{400, 120, false},  {470, 300, false}, {600, 300, false},
                    {1000, 600, false}, {400, 900, false}, {500, 300, true}};
    const auto& r = rozmiary[state.range(0)];
    for (auto _ : state) {
        widzet::Uklad u(r.W, r.H, false, r.samaFala);
        benchmark::DoNotOptimize(u);
    }
}
BENCHMARK(BM_Uklad)->DenseRange(0, 5);

BENCHMARK_MAIN();
