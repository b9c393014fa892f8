#include "Tandorn/app/Aktualizacje.h"
#include "Tandorn/app/ElementLogowania.h"
#include "Tandorn/app/MenuPowloki.h"
#include "Tandorn/app/OpisMenu.h"
#include "Tandorn/app/Serwer.h"
#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/platform/OtwieranieAdresow.h"
#include "Tandorn/settings/Ustawienia.h"
#include "bench/GlownaQt.h"
#include "tests/nowplaying/AtrapaSilnika.h"
#include "tests/nowplaying/UslugiTestowe.h"

#include <QMenu>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

// The menu is built afresh each time it opens: the state is read (the login
// item's file included), described, and turned into QMenu entries.

namespace {

class NicNieOtwiera final : public platforma::OtwieraczAdresow {
public:
    bool otworz(const QUrl&) override { return false; }
};

struct Swiat {
    QTemporaryDir katalog;
    platforma::MagazynUstawien magazyn{katalog.filePath(QStringLiteral("u.json"))};
    Ustawienia ustawienia{magazyn};
    AtrapaSilnika silnik;
    UslugiTestowe uslugi;
    Stan stan{ustawienia, silnik, uslugi};
    Serwer serwer;
    Aktualizacje aktualizacje{magazyn, serwer, uslugi.zegar};
    ElementLogowania logowanie{katalog.filePath(QStringLiteral("cfg")),
                               QStringLiteral("/usr/bin/tandorn")};
    NicNieOtwiera adresy;
    MenuPowloki menu{ustawienia, stan, aktualizacje, logowanie, adresy, DzialaniaPowloki{}};
};

Swiat& swiat() {
    static Swiat* s = new Swiat;
    return *s;
}

} // namespace

static void BM_OpisMenu(benchmark::State& state) {
    const StanMenu s = swiat().menu.stanMenu();
    for (auto _ : state) {
        benchmark::DoNotOptimize(opisMenu(s));
    }
}
BENCHMARK(BM_OpisMenu)->Unit(benchmark::kMicrosecond);

static void BM_StanMenu(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(swiat().menu.stanMenu());
    }
}
BENCHMARK(BM_StanMenu)->Unit(benchmark::kMicrosecond);

// The widget's context menu: a new QMenu with its submenus.
static void BM_ZbudujMenu(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<QMenu> m = swiat().menu.zbudujMenu();
        benchmark::DoNotOptimize(m.get());
    }
}
BENCHMARK(BM_ZbudujMenu)->Unit(benchmark::kMicrosecond);

// The tray's menu refilled on aboutToShow, then laid out as it is when shown.
static void BM_WypelnijIUloz(benchmark::State& state) {
    QMenu menu;
    for (auto _ : state) {
        swiat().menu.wypelnij(menu);
        benchmark::DoNotOptimize(menu.sizeHint());
    }
}
BENCHMARK(BM_WypelnijIUloz)->Unit(benchmark::kMicrosecond);

TANDORN_BENCHMARK_QT_MAIN()
