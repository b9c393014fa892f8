#include "Tandorn/app/ElementStatusu.h"
#include "Tandorn/app/TacaSystemowa.h"
#include "Tandorn/wave/FalaPaska.h"
#include "Tandorn/wave/TDWidokFali.h"
#include "tests/app/CzasTestowy.h"
#include "tests/engine/LicznikAlokacji.h"

#include <QImage>
#include <QMenu>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// Levels that move every frame, as music does.
void poziomyMuzyki(double czas, float* poziomy) {
    for (int i = 0; i < 64; ++i) {
        poziomy[i] = static_cast<float>(0.5 + 0.45 * std::sin(czas * 9.0 + i * 0.7));
    }
}

// Heap allocations made by `klatka` over `ile` frames, after as many frames of warm-up.
template <typename Klatka> std::int64_t alokacjeKlatek(int ile, Klatka klatka) {
    double t = 10;
    for (int i = 0; i < ile; ++i) {
        klatka(t += 1.0 / 60);
    }
    const std::int64_t przed = licznik::alokacje.load();
    licznik::wlaczony = true;
    for (int i = 0; i < ile; ++i) {
        klatka(t += 1.0 / 60);
    }
    licznik::wlaczony = false;
    return licznik::alokacje.load() - przed;
}

} // namespace

// Every frame of the widget's wave, in every style, with the glow and the peaks
// on: its levels, shapes and composed picture, painted to the window's painter.
TEST(AlokacjeKlatki, WidokFaliWKazdymStylu) {
    for (int styl = 0; styl < 5; ++styl) {
        TDWidokFali widok;
        widok.resize(500, 60);
        widok.setStyl(styl);
        TDOpcjeFali o;
        o.poswiata = 1;
        o.szczyty = 1;
        o.obrys = 1;
        widok.setOpcje(o);
        widok.setZrodloPoziomow([](double czas, bool, float* p) { poziomyMuzyki(czas, p); });
        QImage okno(520, 180, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&okno);
        const auto ile = alokacjeKlatek(120, [&](double t) {
            widok.klatkaReczna(1.0 / 60, t);
            widok.malujDo(p, 1);
        });
        EXPECT_EQ(ile, 0) << "style " << styl;
    }
}

// The tray's picture of a frame: drawn into the buffer the item keeps.
TEST(AlokacjeKlatki, ObrazPaska) {
    FalaPaska pasek(QRect(0, 0, 34, 22));
    pasek.fala()->setZrodloPoziomow([](double czas, bool, float* p) { poziomyMuzyki(czas, p); });
    QSize rozmiar;
    const auto ile = alokacjeKlatek(60, [&](double t) {
        pasek.fala()->klatkaReczna(1.0 / 30, t);
        const QImage& obraz = pasek.obraz(2);
        rozmiar = obraz.size();
    });
    EXPECT_EQ(ile, 0);
    EXPECT_EQ(rozmiar, QSize(68, 44));
}

// A frame of the tray's wave from end to end: its picture, the check that it
// changed, its halo, and the tray item's icon shown anew.
TEST(AlokacjeKlatki, KlatkaTacy) {
    QMenu menu;
    TacaSystemowa taca(menu);
    CzasTestowy czas;
    ElementStatusu element(taca, czas, czas.opoznienie(), czas.opoznienie());
    element.ustawZrodloPoziomow([](double t, bool, float* p) { poziomyMuzyki(t, p); });
    WejsciePaska w;
    w.styl = Styl::bars;
    w.gra = true;
    element.odswiezPasek(w);
    TDWidokFali* fala = element.falaPaska()->fala();
    const long long przed = element.wyslaneObrazy();
    const auto ile = alokacjeKlatek(60, [&](double) {
        czas.przesun(0.05);
        fala->klatka();
    });
    EXPECT_EQ(ile, 0);
    EXPECT_EQ(element.wyslaneObrazy() - przed, 120);
}
