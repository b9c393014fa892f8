// A label laid out again at a new width (every step of a live resize), for a usual title and
// for a 100 000-character one from a player: only the beginning that can be seen is measured,
// so the long one costs about what the short one does.
#include "Tandorn/widget/Etykieta.h"
#include "bench/GlownaQt.h"

#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

void BM_EtykietaNowaSzerokosc(benchmark::State& state) {
    QWidget rodzic;
    auto* e = new widzet::Etykieta(&rodzic);
    e->setFont(widzet::czcionkaSystemu(17, QFont::Bold));
    e->setTekst(QString(static_cast<qsizetype>(state.range(0)), QLatin1Char('a')));
    int krok = 0;
    for (auto _ : state) {
        e->ustawRamke(QRectF(0, 0, 300 + krok % 40, 22));
        benchmark::DoNotOptimize(e->widoczneLinie());
        ++krok;
    }
}
BENCHMARK(BM_EtykietaNowaSzerokosc)->Arg(40)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

TANDORN_BENCHMARK_QT_MAIN()
