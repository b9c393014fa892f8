// The cost of turning a new cover into its background, colours and accent,
// paid once per track on the main thread, for the cover sizes players hand out.

#include "Tandorn/nowplaying/Okladka.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

QImage okladkaTestowa(int bok) {
    QImage obraz(bok, bok, QImage::Format_RGB32);
    QPainter p(&obraz);
    QLinearGradient g(0, 0, bok, bok);
    g.setColorAt(0, QColor(200, 30, 60));
    g.setColorAt(0.5, QColor(30, 160, 90));
    g.setColorAt(1, QColor(20, 40, 200));
    p.fillRect(obraz.rect(), g);
    return obraz;
}

void BM_Przetworz(benchmark::State& state) {
    const QImage obraz = okladkaTestowa(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(okladka::przetworz(obraz));
    }
}
BENCHMARK(BM_Przetworz)->Arg(64)->Arg(300)->Arg(640)->Unit(benchmark::kMicrosecond);

void BM_Tlo(benchmark::State& state) {
    const QImage obraz = okladkaTestowa(48);
    for (auto _ : state) {
        benchmark::DoNotOptimize(okladka::tlo(obraz));
    }
}
BENCHMARK(BM_Tlo)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
