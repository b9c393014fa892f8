#include "Tandorn/wave/TDWidokFali.h"
#include "bench/GlownaQt.h"

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

// One display frame of the wave view: smoothing, path building and painting
// into an image of the view's size. Goals: at 520×120 0.5 ms or less without
// glow and 1 ms or less with it; at 960×300 2 ms or less with glow. The
// background-only case is the baseline of the same run.
namespace {

constexpr int kZestawy = 16;

// Moving music-like levels: a few shifting bumps, different every frame.
const std::array<std::array<float, 64>, kZestawy>& zestawyPoziomow() {
    static const auto zestawy = [] {
        std::array<std::array<float, 64>, kZestawy> z{};
        for (int f = 0; f < kZestawy; ++f) {
            for (int k = 0; k < 64; ++k) {
                const double x = k / 63.0;
                const double v =
                    0.55 + 0.35 * std::sin(9 * x + f * 0.7) * std::cos(3 * x - f * 0.3);
                z[f][k] = static_cast<float>(std::clamp(v, 0.0, 1.0));
            }
        }
        return z;
    }();
    return zestawy;
}

void klatki(benchmark::State& state) {
    const int styl = static_cast<int>(state.range(0));
    const bool poswiata = state.range(1) != 0;
    const int W = static_cast<int>(state.range(2));
    const int H = static_cast<int>(state.range(3));
    TDWidokFali widok;
    widok.resize(W, H);
    widok.setStyl(styl);
    widok.setBarwy({QColor(255, 80, 60), QColor(250, 200, 40), QColor(60, 120, 255)});
    TDOpcjeFali opcje;
    opcje.poswiata = poswiata ? 1 : 0;
    opcje.szczyty = 1;
    widok.setOpcje(opcje);
    int nr = 0;
    widok.setZrodloPoziomow([&nr](double, bool, float* p) {
        const auto& z = zestawyPoziomow()[static_cast<size_t>(nr % kZestawy)];
        std::copy(z.begin(), z.end(), p);
    });
    QImage obraz(W, H, QImage::Format_ARGB32_Premultiplied);
    double czas = 1000;
    for (auto _ : state) {
        ++nr;
        czas += 1.0 / 120;
        widok.klatkaReczna(1.0 / 120, czas);
        obraz.fill(Qt::transparent);
        QPainter p(&obraz);
        widok.malujDo(p, 1);
    }
    benchmark::DoNotOptimize(obraz.constBits());
}

// Baseline: clearing the image and painting only the black background.
void samoTlo(benchmark::State& state) {
    const int W = static_cast<int>(state.range(0));
    const int H = static_cast<int>(state.range(1));
    QImage obraz(W, H, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        obraz.fill(Qt::transparent);
        QPainter p(&obraz);
        p.fillRect(QRectF(0, 0, W, H), Qt::black);
    }
    benchmark::DoNotOptimize(obraz.constBits());
}

void styleIRozmiary(benchmark::internal::Benchmark* b) {
    b->ArgNames({"styl", "poswiata", "W", "H"});
    for (int styl = 0; styl <= 4; ++styl) {
        b->Args({styl, 0, 520, 120});
        b->Args({styl, 1, 520, 120});
        b->Args({styl, 1, 960, 300});
    }
}

} // namespace

BENCHMARK(samoTlo)
    ->ArgNames({"W", "H"})
    ->Args({520, 120})
    ->Args({960, 300})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(klatki)->Apply(styleIRozmiary)->Unit(benchmark::kMicrosecond);

TANDORN_BENCHMARK_QT_MAIN()
