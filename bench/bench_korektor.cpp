#include "Tandorn/nowplaying/SilnikStanu.h"
#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/panels/MalarzKorektora.h"
#include "Tandorn/panels/ModelKorektora.h"
#include "Tandorn/panels/PanelKorektora.h"
#include "Tandorn/panels/SuwakiKorektora.h"
#include "Tandorn/panels/WidokKorektora.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/settings/Ustawienia.h"
#include "bench/GlownaQt.h"
#include "tests/nowplaying/UslugiTestowe.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// One step of a slider drag must keep up with a 120 Hz pointer (8.3 ms): the
// action (settings write, engine hand-over, caption) and the repaint are
// measured apart. The settings store syncs its file on every write, so the
// action is measured with the store on disk and on a memory file system
// (where the sync costs nothing); the store's write alone shows the sync's share.

namespace {

// An engine that takes every hand-over and does nothing with it.
class CichySilnik final : public SilnikStanu {
public:
    std::int64_t stan() const override { return 1; }
    void uruchom() override {}
    void zatrzymaj() override {}
    bool slychac() const override { return true; }
    bool wyjscieGra() const override { return true; }
    bool korektorDziala() const override { return korektor_; }
    void setKorektor(bool wlacz) override { korektor_ = wlacz; }
    void ustawKorektorPasma(const QList<double>& c, double, const QList<double>& db) override {
        benchmark::DoNotOptimize(c.size() + db.size());
    }

private:
    bool korektor_ = false;
};

// Argument 0: the store on disk (the build's temporary folder); 1: in /dev/shm.
QString folderMagazynu(std::int64_t gdzie) {
    return gdzie == 0 ? QDir::tempPath() : QStringLiteral("/dev/shm");
}
const char* nazwaMiejsca(std::int64_t gdzie) {
    return gdzie == 0 ? "disk" : "memory";
}

struct Scena {
    explicit Scena(const QString& folder)
        : katalog(folder + QStringLiteral("/tandorn-bench-XXXXXX")),
          magazyn(katalog.filePath(QStringLiteral("ustawienia.json"))), ustawienia(magazyn),
          stan(ustawienia, silnik, uslugi), panel{stan, ustawienia, model} {}

    QTemporaryDir katalog;
    CichySilnik silnik;
    UslugiTestowe uslugi;
    platforma::MagazynUstawien magazyn;
    Ustawienia ustawienia;
    Stan stan;
    ModelKorektora model;
    PanelKorektora panel;
};

// A drag step that changes the gain every time (1.0 and 1.5 dB in turn).
void krokSuwaka(benchmark::State& state) {
    Scena s(folderMagazynu(state.range(0)));
    state.SetLabel(nazwaMiejsca(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        s.panel.ustaw(4, (n++ % 2) ? 1.0 : 1.5, false);
    }
}
BENCHMARK(krokSuwaka)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A drag step within the same 0.5 dB: no settings write, only the engine and the caption.
void krokBezZapisu(benchmark::State& state) {
    Scena s(QDir::tempPath());
    s.panel.ustaw(4, 1.0, false);
    for (auto _ : state) {
        s.panel.ustaw(4, 1.1, false);
    }
}
BENCHMARK(krokBezZapisu)->Unit(benchmark::kMicrosecond);

// One store write of the eleven gains (a step makes two: the gains and the preset id).
void zapisMagazynu(benchmark::State& state) {
    QTemporaryDir katalog(folderMagazynu(state.range(0)) + QStringLiteral("/tandorn-bench-XXXXXX"));
    platforma::MagazynUstawien magazyn(katalog.filePath(QStringLiteral("ustawienia.json")));
    state.SetLabel(nazwaMiejsca(state.range(0)));
    QVariantList db(11, 0.0);
    int n = 0;
    for (auto _ : state) {
        db[4] = (n++ % 2) ? 1.0 : 1.5;
        magazyn.setObject(db, QStringLiteral("korektor.db"));
    }
}
BENCHMARK(zapisMagazynu)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The slider block's repaint after a step, at 1 and 2 device pixels per point.
void rysowanieSuwakow(benchmark::State& state) {
    const double dpr = static_cast<double>(state.range(0));
    Scena s(QStringLiteral("/dev/shm"));
    s.panel.wybierz(Konfig::korektorUstawienia()[4]);
    QStringList etykiety;
    for (int i = 0; i < GeometriaKorektora::liczbaSuwakow; ++i) {
        etykiety << s.panel.etykieta(i);
    }
    MalarzKorektora malarz(etykiety, s.panel.zielony, s.panel.niebieski);
    const GeometriaKorektora g = s.panel.geometria(448);
    ObrazSuwakow obraz{s.ustawienia.korektorDb(), true, 4, std::nullopt};
    QImage cel(QSize(448, 156) * dpr, QImage::Format_ARGB32_Premultiplied);
    cel.setDevicePixelRatio(dpr);
    int n = 0;
    for (auto _ : state) {
        obraz.db[4] = (n++ % 2) ? 1.0 : 1.5;
        QPainter p(&cel);
        malarz.rysuj(p, g, obraz);
    }
}
BENCHMARK(rysowanieSuwakow)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The panel's refresh after a step's announcements (header, block, status
// line compared and updated), without painting.
void odswiezeniePanelu(benchmark::State& state) {
    Scena s(QStringLiteral("/dev/shm"));
    WidokKorektora widok(s.stan, s.ustawienia, s.model);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.panel.ustaw(4, (n++ % 2) ? 1.0 : 1.5, false);
        state.ResumeTiming();
        widok.odswiez();
    }
}
BENCHMARK(odswiezeniePanelu)->Unit(benchmark::kMicrosecond);

} // namespace

TANDORN_BENCHMARK_QT_MAIN()
