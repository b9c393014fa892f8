#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/panels/ModelPanelu.h"
#include "Tandorn/panels/PanelWygladu.h"
#include "Tandorn/panels/SuwakPanelu.h"
#include "Tandorn/panels/WygladEdytorBarw.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/settings/Ustawienia.h"
#include "bench/GlownaQt.h"
#include "tests/nowplaying/AtrapaSilnika.h"
#include "tests/nowplaying/UslugiTestowe.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// The appearance panel is built afresh each time its popover opens: building
// it and showing it (layout and first paint) is what the user waits for.

namespace {

struct Otoczenie {
    QTemporaryDir katalog;
    platforma::MagazynUstawien magazyn{katalog.filePath(QStringLiteral("ustawienia.json"))};
    Ustawienia ustawienia{magazyn};
    AtrapaSilnika silnik;
    UslugiTestowe uslugi;
    Stan stan{ustawienia, silnik, uslugi};
    ModelPanelu model{magazyn};
};

// range(0): 0 the plain panel, 1 with the custom colour editor and the
// drawing-options editor open (the most it shows).
void przygotuj(Otoczenie& o, bool wszystko) {
    o.ustawienia.setPaleta(wszystko ? QStringLiteral("custom") : QStringLiteral("mint"));
    o.ustawienia.setStyl(Styl::bars);
    o.model.setDostosujOtwarte(wszystko);
}

} // namespace

static void BM_ZbudujIPokaz(benchmark::State& state) {
    Otoczenie o;
    przygotuj(o, state.range(0) == 1);
    for (auto _ : state) {
        PanelWygladu panel(
            o.stan, o.ustawienia, [](const Rozmiar&) {}, o.model);
        panel.show();
        panel.repaint(); // the first paint of every control, at once
        benchmark::DoNotOptimize(panel.height());
        state.PauseTiming();
        panel.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ZbudujIPokaz)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One setting changed while the panel is open: the refresh that follows (no rebuild).
static void BM_OdswiezeniePoZmianie(benchmark::State& state) {
    Otoczenie o;
    przygotuj(o, true);
    PanelWygladu panel(
        o.stan, o.ustawienia, [](const Rozmiar&) {}, o.model);
    panel.show();
    for (auto _ : state) {
        panel.odswiez();
        benchmark::DoNotOptimize(panel.wybory());
    }
}
BENCHMARK(BM_OdswiezeniePoZmianie)->Unit(benchmark::kMicrosecond);

// One step of a custom-colour slider drag: the settings write (with the
// store's write to disk) and the panel's refresh that follows.
static void BM_KrokSuwakaBarwy(benchmark::State& state) {
    Otoczenie o;
    przygotuj(o, true);
    PanelWygladu panel(
        o.stan, o.ustawienia, [](const Rozmiar&) {}, o.model);
    panel.show();
    auto* edytor = panel.findChild<WygladEdytorBarw*>(QStringLiteral("edytorBarw"));
    double v = 0;
    for (auto _ : state) {
        v = v >= 360 ? 0 : v + 1;
        edytor->wiersze()[0].suwak->naZmiane(v);
        QCoreApplication::processEvents();
        panel.repaint();
    }
}
BENCHMARK(BM_KrokSuwakaBarwy)->Unit(benchmark::kMillisecond);

TANDORN_BENCHMARK_QT_MAIN()
