#include "Tandorn/platform/pulse/Przeprobkowanie.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

// The equalized sound is resampled by a few ppm on the sound loop's thread,
// block by block: one 512-frame block must cost a small part of its own
// 10.7 ms (a second of sound is about 94 blocks).

namespace {

void BlokPrzeprobkowania(benchmark::State& stan) {
    platforma::pulse::Przeprobkowanie r;
    r.ustawKrok(1.0 + static_cast<double>(stan.range(0)) * 1e-6);
    std::vector<float> we(2 * 512);
    for (std::size_t i = 0; i < 512; ++i) {
        we[2 * i] = static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
        we[2 * i + 1] = we[2 * i];
    }
    std::vector<float> wy(2 * 1024);
    for (auto _ : stan) {
        benchmark::DoNotOptimize(r.przetworz(we.data(), 512, wy.data()));
        benchmark::ClobberMemory();
    }
    stan.SetItemsProcessed(stan.iterations() * 512);
}
BENCHMARK(BlokPrzeprobkowania)->Arg(0)->Arg(200)->Arg(-300);

} // namespace

BENCHMARK_MAIN();
