#include "Tandorn/wave/TDWidokFali.h"

#include "Tandorn/engine/SilnikFali.h"
#include "tests/support/ZegarTestowy.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <array>

namespace {

// A view fed by a level the test sets, with a stopped clock.
class Widok : public ::testing::Test {
protected:
    ZegarTestowy zegar;
    TDWidokFali widok;
    float poziom = 0;

    Widok() {
        widok.setZegar(zegar);
        widok.setZrodloPoziomow([this](double, bool, float* p) { std::fill(p, p + 64, poziom); });
    }

    void klatki(int ile, double co = 1.0 / 60) {
        for (int i = 0; i < ile; ++i) {
            zegar.przesun(co);
            widok.klatka();
        }
    }
};

} // namespace

TEST_F(Widok, LiczbaPasmZSzerokosci) {
    EXPECT_EQ(widok.liczbaPasm(), 48); // until the first layout
    struct Przypadek {
        int styl;
        int szerokosc;
        int pasma;
    };
    for (const auto& p : {Przypadek{0, 500, 45}, Przypadek{1, 500, 29}, Przypadek{4, 500, 19},
                          Przypadek{2, 500, 19}, Przypadek{2, 1000, 38}, Przypadek{3, 300, 32}}) {
        widok.setStyl(p.styl);
        widok.resize(p.szerokosc, 100);
        widok.rysuj();
        EXPECT_EQ(widok.liczbaPasm(), p.pasma) << p.styl << " " << p.szerokosc;
    }
}

TEST_F(Widok, OpcjeIStalaLiczbaPasm) {
    widok.resize(500, 100);
    widok.rysuj();
    TDOpcjeFali o;
    o.gestosc = 0.1;
    widok.setOpcje(o);
    EXPECT_EQ(widok.liczbaPasm(), 6);
    o.gestosc = 3;
    widok.setOpcje(o);
    EXPECT_EQ(widok.liczbaPasm(), 64);
    widok.setStalaLiczbaPasm(1);
    EXPECT_EQ(widok.liczbaPasm(), 2);
    widok.setStalaLiczbaPasm(100);
    EXPECT_EQ(widok.liczbaPasm(), 64);
    widok.setStalaLiczbaPasm(0);
    EXPECT_EQ(widok.liczbaPasm(), 64);
}

TEST_F(Widok, RownaWartoscNicNieRobi) {
    widok.resize(500, 100);
    widok.setStyl(stylfali::led);
    poziom = 1;
    TDOpcjeFali o;
    o.szczyty = 1;
    widok.setOpcje(o);
    klatki(5);
    ASSERT_GT(widok.pasma().v[0], 0.5f);
    ASSERT_GT(widok.pasma().szczytW[0], 0.5f);
    widok.rysuj();
    ASSERT_FALSE(widok.siatkaNieaktualna());

    // Equal style, record and fixed count keep the bands and the grid.
    widok.setStyl(stylfali::led);
    widok.setOpcje(o);
    widok.setStalaLiczbaPasm(0);
    EXPECT_GT(widok.pasma().v[0], 0.5f);
    EXPECT_FALSE(widok.siatkaNieaktualna());

    // Peaks off clears only the peaks; the band count is unchanged so the levels stay.
    o.szczyty = 0;
    widok.setOpcje(o);
    EXPECT_EQ(widok.pasma().szczytW[0], 0);
    EXPECT_GT(widok.pasma().v[0], 0.5f);
    EXPECT_TRUE(widok.siatkaNieaktualna());

    // A new style clears the bands.
    widok.setStyl(1);
    EXPECT_EQ(widok.pasma().v[0], 0);
    EXPECT_EQ(widok.liczbaPasm(), 29);
}

TEST_F(Widok, BarwyIAkcent) {
    const QList<QColor> domyslne = widok.barwy();
    ASSERT_EQ(domyslne.size(), 2);
    EXPECT_NEAR(domyslne[0].redF(), 0.24, 1e-3);
    widok.setBarwy({});
    EXPECT_EQ(widok.barwy(), domyslne);
    widok.setBarwy({Qt::red, Qt::green, Qt::blue});
    EXPECT_EQ(widok.akcent(), QColor(Qt::green));
    EXPECT_EQ(widok.wyglad().gradient.size(), 3);
    widok.setBarwaSzczytow(QColor(Qt::yellow));
    EXPECT_EQ(widok.wyglad().barwaSzczytow, QColor(Qt::yellow));
    widok.setBarwaSzczytow(std::nullopt);
    EXPECT_EQ(widok.wyglad().barwaSzczytow, domyslnaBarwaSzczytow());
    widok.setKryciaTla(0.5);
    EXPECT_EQ(widok.wyglad().kryciaTla, 0.5);
}

TEST_F(Widok, NiePrzyjmujeKlikniec) {
    EXPECT_TRUE(widok.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(Widok, PomocniczyStrumien) {
    std::vector<bool> pytania;
    widok.setZrodloPoziomow([&](double, bool pomocniczy, float* p) {
        pytania.push_back(pomocniczy);
        std::fill(p, p + 64, 0.0f);
    });
    widok.klatkaReczna(0.01, 1);
    widok.setPomocniczy(true);
    widok.klatkaReczna(0.01, 1.01);
    EXPECT_EQ(pytania, (std::vector<bool>{false, true}));
}

TEST(ZakresFps, ZMaksimum) {
    struct Przypadek {
        qint64 maks;
        TaktEkranu::Zakres zakres;
    };
    for (const auto& p : {Przypadek{5, {10, 10, 10}}, Przypadek{0, {30, 480, 480}},
                          Przypadek{-2, {30, 480, 480}}, Przypadek{20, {20, 20, 20}},
                          Przypadek{60, {30, 60, 60}}, Przypadek{1000, {30, 480, 480}}}) {
        EXPECT_EQ(TDWidokFali::zakresFps(p.maks), p.zakres) << p.maks;
    }
}

TEST_F(Widok, BezOknaNieMaTaktu) {
    widok.setAktywny(true);
    EXPECT_EQ(widok.stanTaktu(), TDWidokFali::StanTaktu::brakLaczenia);
    widok.setAktywny(false);
    EXPECT_EQ(widok.stanTaktu(), TDWidokFali::StanTaktu::brakLaczenia);
}

TEST_F(Widok, TaktDzialaWstrzymujeSieIWznawia) {
    widok.resize(300, 80);
    widok.show();
    EXPECT_EQ(widok.stanTaktu(), TDWidokFali::StanTaktu::brakLaczenia); // inactive
    widok.setAktywny(true);
    ASSERT_EQ(widok.stanTaktu(), TDWidokFali::StanTaktu::dziala);
    EXPECT_TRUE(widok.takt()->czekaNaKlatke());
    // Never above the screen's rate.
    EXPECT_LE(widok.takt()->klatekNaSekunde(), widok.screen()->refreshRate());

    poziom = 1;
    klatki(10);
    widok.setAktywny(false);
    EXPECT_EQ(widok.stanTaktu(), TDWidokFali::StanTaktu::dziala);
    // Inactive: keeps animating while the levels fall, then pauses.
    poziom = 0;
    int ile = 0;
    while (widok.stanTaktu() == TDWidokFali::StanTaktu::dziala && ile < 1000) {
        klatki(1);
        ++ile;
    }
    EXPECT_GT(ile, 10);
    EXPECT_LT(ile, 60); // from 1 to 0.003 with a 75 ms time constant: about 26 frames
    EXPECT_EQ(widok.stanTaktu(), TDWidokFali::StanTaktu::wstrzymany);
    EXPECT_FALSE(widok.takt()->czekaNaKlatke()); // a paused view costs nothing
    EXPECT_TRUE(pasmafali::wygaslo(widok.pasma(), widok.liczbaPasm()));

    // Active again: resumes at once, the first frame with dt 1/60 however long the pause.
    widok.setAktywny(true);
    EXPECT_EQ(widok.stanTaktu(), TDWidokFali::StanTaktu::dziala);
    EXPECT_TRUE(widok.takt()->czekaNaKlatke());
    poziom = 1;
    zegar.przesun(30);
    const float przed = widok.pasma().v[0];
    widok.klatka();
    EXPECT_NEAR(widok.pasma().v[0], przed + (1 - przed) * (1 - std::exp(-(1.0 / 60) / 0.025)),
                1e-5);

    // Hidden: the link is dropped.
    widok.hide();
    EXPECT_EQ(widok.stanTaktu(), TDWidokFali::StanTaktu::brakLaczenia);
    widok.show();
    EXPECT_EQ(widok.stanTaktu(), TDWidokFali::StanTaktu::dziala);
}

TEST_F(Widok, NieaktywnyJuzWygaslyPauzujePoJednejKlatce) {
    widok.show();
    widok.setAktywny(true);
    widok.setAktywny(false);
    klatki(1);
    EXPECT_EQ(widok.stanTaktu(), TDWidokFali::StanTaktu::wstrzymany);
}

TEST_F(Widok, TaktWywolujeKlatki) {
    // The real timer delivers frames while running (the frame time comes from the
    // injected clock, which stands still here, so dt is the 1 ms floor).
    widok.resize(100, 40);
    widok.show();
    widok.setAktywny(true);
    QSignalSpy klatkiSpy(&widok, &TDWidokFali::poKlatce);
    EXPECT_TRUE(klatkiSpy.wait(1000));
}

TEST_F(Widok, MaksFpsZmieniaZakresIstniejacegoTaktu) {
    widok.show();
    widok.setAktywny(true);
    widok.setMaksFps(20);
    EXPECT_EQ(widok.takt()->zakres(), (TaktEkranu::Zakres{20, 20, 20}));
    EXPECT_LE(widok.takt()->klatekNaSekunde(), 20);
}

TEST_F(Widok, BezZrodlaCichoZSilnikaJegoPoziomy) {
    // An engine that does not capture gives silence through its source.
    TDSilnik silnik(nullptr, zegar);
    TDWidokFali zSilnika;
    zSilnika.resize(200, 50);
    zSilnika.setZrodloPoziomow(TDWidokFali::zSilnika(silnik));
    zSilnika.klatkaReczna(1.0 / 60, 1000);
    EXPECT_TRUE(pasmafali::wygaslo(zSilnika.pasma(), zSilnika.liczbaPasm()));
    zSilnika.setZrodloPoziomow([](double, bool, float* p) { std::fill(p, p + 64, 1.0f); });
    zSilnika.klatkaReczna(1.0 / 60, 1000.02);
    EXPECT_GT(zSilnika.pasma().v[0], 0.4f);
    // Without a source the view falls silent.
    zSilnika.setZrodloPoziomow({});
    zSilnika.klatkaReczna(0.25, 1000.3);
    EXPECT_LT(zSilnika.pasma().v[0], 0.1f);
}
