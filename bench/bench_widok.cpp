#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/settings/Ustawienia.h"
#include "Tandorn/wave/TDWidokFali.h"
#include "Tandorn/widget/WidokWidzetu.h"
#include "tests/nowplaying/AtrapaSilnika.h"
#include "tests/nowplaying/Atrapy.h"
#include "tests/nowplaying/OdpowiedziOdtwarzaczy.h"
#include "tests/nowplaying/UslugiTestowe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QResizeEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

// The widget view with a full reading (title, artist, album, cover, times, volume) from
// scripted players. Goals: a layout pass with its content refresh at 520 x 180 under
// 0.3 ms; a full repaint without the wave at 520 x 180 and 1000 x 520 under 1 ms. Qt's
// raster engine hands large fills to its thread pool, whose work the CPU column (this
// thread's) leaves out; run pinned to one core (taskset -c N) to see the whole cost.
namespace {

struct Scena {
    QTemporaryDir katalog;
    UslugiTestowe uslugi;
    AtrapaSilnika silnik;
    platforma::MagazynUstawien magazyn{katalog.filePath(QStringLiteral("ustawienia.json"))};
    Ustawienia ustawienia{magazyn};
    Stan stan{ustawienia, silnik, uslugi};
    QWidget okno{nullptr, Qt::FramelessWindowHint};
    widzet::WidokWidzetu* widok = nullptr;

    // `bokOkladki`: the side of the square cover the player hands out; 0 for none.
    Scena(int W, int H, int bokOkladki = 300) {
        odpowiedzi::Utwor u;
        u.tytul = QStringLiteral("Harvest Moon");
        u.wykonawca = QStringLiteral("Neil Young");
        u.album = QStringLiteral("Unplugged");
        u.stan = QStringLiteral("paused");
        uslugi.rejestr.ustawDziala(zrodlo::identyfikator(Zrodlo::spotify), true);
        uslugi.uruchamiacz.odpowiadaj(skrypty::odczytu(Zrodlo::spotify), odpowiedzi::wynik(u));
        stan.takt();
        QElapsedTimer t;
        t.start();
        while (stan.odtwarzacze().wToku(Zrodlo::spotify) && t.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
        QApplication::processEvents();
        QImage okladka(bokOkladki, bokOkladki, QImage::Format_RGB32);
        okladka.fill(QColor(0xC0, 0x50, 0x60));
        if (bokOkladki > 0 && !uslugi.pobieracz.zadania.empty()) {
            uslugi.pobieracz.odpowiedz(0, okladka);
        }
        okno.setGeometry(100, 100, W, H);
        widok = new widzet::WidokWidzetu(stan, QRectF(0, 0, W, H), &okno);
        ustawienia.setPrzygaszanie(Przygaszanie::nigdy);
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
        QResizeEvent e(widok->size(), widok->size());
        QApplication::sendEvent(widok, &e);
    }
};

void BM_UkladITresc(benchmark::State& state) {
    Scena s(520, 180);
    if (!s.stan.odczyt()) {
        state.SkipWithError("no reading");
        return;
    }
    for (auto _ : state) {
        QResizeEvent e(s.widok->size(), s.widok->size());
        QApplication::sendEvent(s.widok, &e);
    }
}
BENCHMARK(BM_UkladITresc)->Unit(benchmark::kMicrosecond);

// The same in a shown window, where each moved or restyled control also schedules its repaint.
void BM_UkladITrescWOknie(benchmark::State& state) {
    Scena s(520, 180);
    s.okno.show();
    QApplication::processEvents();
    for (auto _ : state) {
        QResizeEvent e(s.widok->size(), s.widok->size());
        QApplication::sendEvent(s.widok, &e);
    }
}
BENCHMARK(BM_UkladITrescWOknie)->Unit(benchmark::kMicrosecond);

// A content refresh alone, with nothing changed (every announcement of the state).
void BM_OdswiezenieBezZmian(benchmark::State& state) {
    Scena s(520, 180);
    for (auto _ : state) {
        s.widok->odswiez();
    }
}
BENCHMARK(BM_OdswiezenieBezZmian)->Unit(benchmark::kMicrosecond);

// Everything but the wave painted into an image, at 1 and 2 device pixels a point.
void BM_Przerysowanie(benchmark::State& state) {
    const int W = static_cast<int>(state.range(0));
    const int H = static_cast<int>(state.range(1));
    const double dpr = static_cast<double>(state.range(2));
    Scena s(W, H);
    s.widok->fala()->hide();
    QImage obraz(QSize(W, H) * dpr, QImage::Format_ARGB32_Premultiplied);
    obraz.setDevicePixelRatio(dpr);
    for (auto _ : state) {
        obraz.fill(Qt::transparent);
        s.widok->render(&obraz, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Przerysowanie)
    ->Args({520, 180, 1})
    ->Args({520, 180, 2})
    ->Args({1000, 520, 1})
    ->Args({1000, 520, 2})
    ->Unit(benchmark::kMicrosecond);

// The same through Qt's own path: the shown window repaints the view and its children.
void BM_PrzerysowanieWOknie(benchmark::State& state) {
    const int W = static_cast<int>(state.range(0));
    const int H = static_cast<int>(state.range(1));
    Scena s(W, H);
    s.okno.setAttribute(Qt::WA_NoSystemBackground);
    s.okno.show();
    QApplication::processEvents();
    s.widok->fala()->hide();
    for (auto _ : state) {
        s.widok->repaint();
    }
}
BENCHMARK(BM_PrzerysowanieWOknie)
    ->Args({520, 180})
    ->Args({1000, 520})
    ->Unit(benchmark::kMicrosecond);

// One step of a live resize in the full layout: the window one point wider or narrower,
// laid out and repainted, without a cover and with a 1024-pixel one (the largest a download
// keeps). Goal: with the cover no more than about twice the step without.
void BM_KrokZmianyRozmiaru(benchmark::State& state) {
    const int bok = static_cast<int>(state.range(0));
    Scena s(1000, 520, bok);
    if (bok > 0 && !s.stan.okladka()) {
        state.SkipWithError("no cover");
        return;
    }
    s.okno.setAttribute(Qt::WA_NoSystemBackground);
    s.okno.show();
    QApplication::processEvents();
    int krok = 0;
    for (auto _ : state) {
        s.okno.resize(1000 + krok % 40, 520 + krok % 20);
        s.widok->repaint();
        ++krok;
    }
}
BENCHMARK(BM_KrokZmianyRozmiaru)->Arg(0)->Arg(1024)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
