/*
 * Times the sound engine's level analysis, its audio callback and its equalizer on a synthetic
 * two-tone signal made by one generator. Setup stays outside the timed loops: a core with a filled
 * ring for the analysis, or a core wired to input and output buffers for the callback. The
 * plain-copy and plain-transform runs use the same block or window sizes as the engine runs, so
 * their times can be set side by side. The equalizer is timed both inside the callback and alone,
 * on music and on silence.
 */
#include "Tandorn/engine/ProceduraDzwieku.h"
#include "Tandorn/engine/RdzenSilnika.h"

#include <fftw3.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

// The engine's hot paths against the cost of their bare minimum: the
// analysis against its three FFTW transforms, the callback against copying
// its block, the equalizer with all ten bands active.
namespace {

using platforma::BuforAudio;
using platforma::ListaBuforow;
using platforma::ZnacznikCzasu;

// Samples are interleaved: i / kanaly is the frame and i % kanaly the channel. With two channels,
// i = 5 is frame 2 of channel 1, so t = 2/48000 s and the second tone is shifted by one radian,
// which makes the channels differ. The amplitudes add up to at most 0.5, well inside full scale.
std::vector<float> dzwiek(std::size_t n, std::size_t kanaly) {
    std::vector<float> v(n * kanaly);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i / kanaly) / 48000.0;
        v[i] = static_cast<float>(
            0.3 * std::sin(2 * std::numbers::pi * 440 * t) +
            0.2 * std::sin(2 * std::numbers::pi * 3150 * t + static_cast<double>(i % kanaly)));
    }
    return v;
}

// A core whose ring holds two seconds of sound, anchored at 1000 s.
std::unique_ptr<silnik::Rdzen> rdzenZDzwiekiem() {
    auto r = std::make_unique<silnik::Rdzen>(nullptr, platforma::zegarSystemu());
    const auto probki = dzwiek(96000, 1);
    for (std::size_t i = 0; i < probki.size(); ++i) {
        r->pierscien.zapisz(i, probki[i]);
    }
    // Publishing follows the writes, and the count passed equals the samples written: 96000 at
    // 48000 a second.
    r->pierscien.opublikuj(48000, 1000.0, probki.size(), 1000.0, true);
    r->przechwyt.ostatniOdczytOpoznienia = 1000.0;
    return r;
}

void BM_PoziomyDla(benchmark::State& state) {
    auto r = rdzenZDzwiekiem();
    // Alternate two frames 1/60 s apart: each request is a full analysis.
    const double czasy[2] = {1000.0, 1000.0 + 1.0 / 60.0};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(r->analiza.poziomyDla(czasy[i]));
        i ^= 1;
    }
    // A total for the run, not a rate: compare it with the iteration count to see whether each
    // request really was analysed.
    state.counters["analizy"] = static_cast<double>(r->analiza.liczbaAnaliz());
}
BENCHMARK(BM_PoziomyDla);

void BM_TylkoTrzyFFT(benchmark::State& state) {
    struct Fft {
        float* we;
        fftwf_complex* wy;
        fftwf_plan plan;
    };
    std::vector<Fft> ffty;
    for (int n : {4096, 2048, 1024}) {
        // A real transform of n samples yields n/2 + 1 complex bins, 2049 for 4096.
        Fft f{fftwf_alloc_real(static_cast<std::size_t>(n)),
              fftwf_alloc_complex(static_cast<std::size_t>(n / 2 + 1)), nullptr};
        const auto d = dzwiek(static_cast<std::size_t>(n), 1);
        std::memcpy(f.we, d.data(), d.size() * sizeof(float));
        // FFTW_ESTIMATE plans without touching the arrays, so the sound copied in beforehand
        // survives; a measuring plan would overwrite it.
        f.plan = fftwf_plan_dft_r2c_1d(n, f.we, f.wy, FFTW_ESTIMATE);
        ffty.push_back(f);
    }
    for (auto _ : state) {
        for (auto& f : ffty) {
            fftwf_execute(f.plan);
        }
        benchmark::ClobberMemory();
    }
    // The vector's entries are plain pointers with no destructor, so each plan and array is
    // released here by hand.
    for (auto& f : ffty) {
        fftwf_destroy_plan(f.plan);
        fftwf_free(f.we);
        fftwf_free(f.wy);
    }
}
BENCHMARK(BM_TylkoTrzyFFT);

// One callback over a block of stereo frames, in the given mode.
struct Procedura {
    std::unique_ptr<silnik::Rdzen> r =
        std::make_unique<silnik::Rdzen>(nullptr, platforma::zegarSystemu());
    silnik::KontekstProcedury k;
    std::vector<float> we, wy;
    // The lists keep the addresses of these buffer members, so a Procedura must stay where it was
    // built; a moved one would still point into the old object.
    BuforAudio bWe{}, bWy{};
    ListaBuforow lWe{}, lWy{};
    ZnacznikCzasu czas{};

    Procedura(std::uint32_t klatki, bool korektor) : we(dzwiek(klatki, 2)), wy(klatki * 2) {
        k = {&r->pierscien, &r->korektor, &r->eqL, &r->eqP, 1e-9, korektor};
        // A frame is two 4-byte floats, 8 bytes in all, so 512 frames make 4096 bytes.
        bWe = {2, klatki * 8, we.data()};
        bWy = {2, klatki * 8, wy.data()};
        lWe = {1, &bWe};
        lWy = {1, &bWy};
        czas.czasHosta = 1'000'000'000'000;
        czas.flagi = ZnacznikCzasu::flagaCzasHosta;
    }
    void wywolaj() { silnik::blokDzwieku(k, &czas, &lWe, &czas, &lWy, &czas); }
};

void BM_ProceduraStereo512(benchmark::State& state) {
    Procedura p(512, false);
    for (auto _ : state) {
        p.wywolaj();
    }
}
BENCHMARK(BM_ProceduraStereo512);

void BM_TylkoKopiaStereo512(benchmark::State& state) {
    const auto we = dzwiek(512, 2);
    std::vector<float> wy(we.size());
    for (auto _ : state) {
        std::memcpy(wy.data(), we.data(), we.size() * sizeof(float));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TylkoKopiaStereo512);

const QList<double> DZIESIEC = {32, 64, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
// None of the values is zero, so no band gets a flat gain.
const QList<double> WZMOCNIENIA = {-3, 4, -2, 3, -5, 6, -4, 2, -6, 5, 1};

void BM_ProceduraKorektor1024DziesiecPasm(benchmark::State& state) {
    Procedura p(1024, true);
    // The callback's context points at this same equalizer, so settings made after construction
    // reach it. The recalculation for 48000 Hz is done before timing starts.
    p.r->korektor.przyjmij(DZIESIEC, 1.1, WZMOCNIENIA);
    p.r->korektor.przelicz(48000);
    for (auto _ : state) {
        p.wywolaj();
    }
}
BENCHMARK(BM_ProceduraKorektor1024DziesiecPasm);

void BM_FiltrDziesiecPasm1024(benchmark::State& state) {
    auto k = std::make_unique<silnik::Korektor>();
    k->przyjmij(DZIESIEC, 1.1, WZMOCNIENIA);
    k->przelicz(48000);
    const auto l0 = dzwiek(1024, 1);
    std::vector<float> l(1024), p(1024);
    for (auto _ : state) {
        // The filter works in place, so both channels are refilled each time; otherwise it would
        // filter its own output again. The two copies count in the measured time.
        std::memcpy(l.data(), l0.data(), 1024 * sizeof(float));
        std::memcpy(p.data(), l0.data(), 1024 * sizeof(float));
        benchmark::DoNotOptimize(k->filtruj(l.data(), p.data(), 1024));
    }
}
BENCHMARK(BM_FiltrDziesiecPasm1024);

// Silence after music: the filter memory decays towards the subnormal range.
void BM_FiltrDziesiecPasmPoMuzyce1024(benchmark::State& state) {
    auto k = std::make_unique<silnik::Korektor>();
    k->przyjmij(DZIESIEC, 1.1, WZMOCNIENIA);
    k->przelicz(48000);
    std::vector<float> l = dzwiek(1024, 1), p = l;
    k->filtruj(l.data(), p.data(), 1024);
    // A block lasts 1024/48000 s, about 21 ms, so the arguments from 20 to 2000 stand for roughly
    // 0.4 to 43 seconds of silence.
    for (int64_t i = 0; i < state.range(0); ++i) { // blocks of silence so far
        std::fill(l.begin(), l.end(), 0.0f);
        std::fill(p.begin(), p.end(), 0.0f);
        k->filtruj(l.data(), p.data(), 1024);
    }
    for (auto _ : state) {
        // Cleared each time because the filter's decaying tail is written into the buffers. The
        // filter memory is not reset, so the decay goes on through the timed iterations.
        std::fill(l.begin(), l.end(), 0.0f);
        std::fill(p.begin(), p.end(), 0.0f);
        benchmark::DoNotOptimize(k->filtruj(l.data(), p.data(), 1024));
    }
}
BENCHMARK(BM_FiltrDziesiecPasmPoMuzyce1024)->Arg(20)->Arg(100)->Arg(400)->Arg(2000);

void BM_TylkoKopiaStereo1024(benchmark::State& state) {
    const auto we = dzwiek(1024, 2);
    std::vector<float> wy(we.size());
    for (auto _ : state) {
        std::memcpy(wy.data(), we.data(), we.size() * sizeof(float));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TylkoKopiaStereo1024);

} // namespace

BENCHMARK_MAIN();
