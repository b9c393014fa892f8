#include "Tandorn/widget/PrzyciskWidzetu.h"
#include "Tandorn/widget/Suwak.h"
#include "Tandorn/widget/UchwytyRogow.h"
#include "Tandorn/widget/Uklad.h"
#include "Tandorn/widget/WidokObrazu.h"
#include "bench/GlownaQt.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using widzet::IdPrzycisku;

const char* symbolDla(IdPrzycisku id) {
    switch (id) {
    case IdPrzycisku::zamknij:
        return "xmark";
    case IdPrzycisku::wyglad:
        return "paintpalette.fill";
    case IdPrzycisku::przygaszanie:
        return "circle.lefthalf.filled";
    case IdPrzycisku::korektor:
        return "slider.vertical.3";
    case IdPrzycisku::losowo:
        return "shuffle";
    case IdPrzycisku::poprzedni:
        return "backward.end.fill";
    case IdPrzycisku::graj:
        return "play.fill";
    case IdPrzycisku::nastepny:
        return "forward.end.fill";
    case IdPrzycisku::powtarzaj:
        return "repeat";
    }
    return "";
}

// The nine buttons and the two sliders of a 520 × 240 widget in standard mode, placed by the
// layout, with shuffle and the equalizer on (the accent dot and the accent symbol).
struct Scena {
    QWidget okno;
    std::vector<widzet::PrzyciskWidzetu*> przyciski;
    std::vector<widzet::Suwak*> suwaki;

    Scena() {
        okno.resize(520, 240);
        const widzet::Uklad u(520, 240, false, false);
        for (const auto& p : u.przyciski) {
            auto* b = new widzet::PrzyciskWidzetu(&okno);
            b->setRodzaj(p.rodzaj);
            b->setSymbol(QString::fromLatin1(symbolDla(p.id)));
            b->setBarwaAkcentu(QColor(255, 140, 40));
            b->setWlaczony(p.id == IdPrzycisku::losowo || p.id == IdPrzycisku::korektor);
            b->ustawRamke(p.r);
            przyciski.push_back(b);
        }
        for (const QRectF& r : {u.pasek, u.glos.value_or(QRectF())}) {
            auto* s = new widzet::Suwak(&okno);
            s->ustawRamke(r);
            s->setGrubosc(r.height());
            s->setWartosc(0.4);
            s->setBarwa(QColor(255, 140, 40));
            suwaki.push_back(s);
        }
    }

    // Every control painted once, each with its own painter as a paint event has.
    void maluj(QImage& obraz, double dpr) {
        for (auto* b : przyciski) {
            QPainter p(&obraz);
            p.translate(b->pos());
            b->malujDo(p, dpr);
        }
        for (auto* s : suwaki) {
            QPainter p(&obraz);
            p.translate(s->pos());
            s->malujDo(p, dpr);
        }
    }
};

void BM_PrzerysowanieKontrolek(benchmark::State& state) {
    const double dpr = static_cast<double>(state.range(0));
    Scena scena;
    QImage obraz(QSize(520, 240) * dpr, QImage::Format_ARGB32_Premultiplied);
    obraz.setDevicePixelRatio(dpr);
    obraz.fill(Qt::transparent);
    scena.maluj(obraz, dpr); // the symbols' first rendering fills the cache
    for (auto _ : state) {
        scena.maluj(obraz, dpr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PrzerysowanieKontrolek)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A repaint after every control changed (each button switched on or off, each slider moved):
// every picture is drawn afresh.
void BM_PrzerysowaniePoZmianie(benchmark::State& state) {
    const double dpr = static_cast<double>(state.range(0));
    Scena scena;
    QImage obraz(QSize(520, 240) * dpr, QImage::Format_ARGB32_Premultiplied);
    obraz.setDevicePixelRatio(dpr);
    obraz.fill(Qt::transparent);
    scena.maluj(obraz, dpr);
    bool wlaczony = false;
    for (auto _ : state) {
        wlaczony = !wlaczony;
        for (auto* b : scena.przyciski) {
            b->setWlaczony(wlaczony);
        }
        for (auto* s : scena.suwaki) {
            s->setWartosc(wlaczony ? 0.6 : 0.4);
        }
        scena.maluj(obraz, dpr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PrzerysowaniePoZmianie)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same controls repainted through Qt: a shown window (offscreen) repainting all eleven
// children into its backing store, paint events included.
void BM_PrzerysowanieWOknie(benchmark::State& state) {
    Scena scena;
    scena.okno.setAttribute(Qt::WA_NoSystemBackground);
    scena.okno.show();
    QApplication::processEvents();
    for (auto _ : state) {
        for (auto* b : scena.przyciski) {
            b->repaint();
        }
        for (auto* s : scena.suwaki) {
            s->repaint();
        }
    }
}
BENCHMARK(BM_PrzerysowanieWOknie)->Unit(benchmark::kMicrosecond);

// A content refresh that changes nothing: every control set to the value it has.
void BM_OdswiezenieBezZmian(benchmark::State& state) {
    Scena scena;
    for (auto _ : state) {
        for (auto* b : scena.przyciski) {
            b->setSymbol(b->symbol());
            b->setWlaczony(b->wlaczony());
            b->setBarwaAkcentu(b->barwaAkcentu());
        }
        for (auto* s : scena.suwaki) {
            s->setWartosc(s->wartosc() + 0.0001);
            s->setWartosc(s->wartosc() - 0.0001);
        }
    }
}
BENCHMARK(BM_OdswiezenieBezZmian);

// What a wave frame costs the views around it in a 1000 × 600 full-mode widget at 2×: the
// blurred background below the wave and the corner handles above it are painted again in the
// wave's rectangle (the clip) on every frame.
void BM_TloIUchwytyPodKlatkaFali(benchmark::State& state) {
    const double dpr = 2;
    QWidget okno;
    okno.resize(1000, 600);
    auto* tlo = new widzet::WidokObrazu(&okno);
    tlo->ustawRamke(QRectF(0, 0, 1000, 600));
    QImage rozmyty(48, 48, QImage::Format_RGB32);
    rozmyty.fill(QColor(40, 60, 90));
    tlo->setObraz(rozmyty);
    tlo->setPromien(16);
    auto* uchwyty = new widzet::UchwytyRogow(&okno);
    uchwyty->ustawRamke(QRectF(0, 0, 1000, 600));
    uchwyty->setWidoczne(true);
    uchwyty->setAktywny(2);
    const widzet::Uklad u(1000, 600, false, false);
    const QRect fala = u.fala.value_or(QRectF()).toAlignedRect();
    QImage obraz(QSize(1000, 600) * dpr, QImage::Format_ARGB32_Premultiplied);
    obraz.setDevicePixelRatio(dpr);
    obraz.fill(Qt::transparent);
    for (auto _ : state) {
        if (state.range(0) & 1) {
            QPainter p(&obraz);
            p.setClipRect(fala);
            tlo->malujDo(p, dpr);
        }
        if (state.range(0) & 2) {
            QPainter p(&obraz);
            p.setClipRect(fala);
            uchwyty->malujDo(p, dpr);
        }
        benchmark::ClobberMemory();
    }
    state.counters["piksele"] = fala.width() * fala.height() * dpr * dpr;
}
BENCHMARK(BM_TloIUchwytyPodKlatkaFali)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace

TANDORN_BENCHMARK_QT_MAIN()
