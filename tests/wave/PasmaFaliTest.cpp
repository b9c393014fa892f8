/*
 * Checks how a set of 64 levels becomes drawn bands: choosing the band count, smoothing over time
 * and between neighbours, and deciding when the bands have died away. The fixture keeps its
 * StanPasm between calls, so each wygladz call continues from the bands, peaks and hold times left
 * by the last one. Levels move by dt, while peak holds are measured against the clock time passed
 * beside it. Tests call zeruj where older values would disturb the next case.
 */
#include "Tandorn/wave/PasmaFali.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace pasmafali;

TEST(LiczbaPasm, ZSzerokosciStyluIGestosci) {
    struct Przypadek {
        int styl;
        double szerokosc;
        long long stala;
        double gestosc;
        int oczekiwane;
    };
    // Density is applied after the limits on the automatic count: the wave gets 32 at width 0, yet
    // density 0.1 takes its 45 down to 6. Retro jumps from 19 to 38 at a width of 760. A fixed
    // count is held to 2..64.
    const Przypadek przypadki[] = {
        {stylfali::fala, 500, 0, 1, 45},
        {stylfali::linia, 500, 0, 1, 45},
        {stylfali::slupki, 500, 0, 1, 29},
        {stylfali::led, 500, 0, 1, 19},
        {stylfali::retro, 500, 0, 1, 19},
        {stylfali::retro, 1000, 0, 1, 38},
        {stylfali::retro, 760, 0, 1, 38},
        {stylfali::retro, 759.9, 0, 1, 19},
        {stylfali::fala, 0, 0, 1, 32},
        {stylfali::fala, 2000, 0, 1, 64},
        {stylfali::slupki, 100, 0, 1, 24},
        {stylfali::slupki, 2000, 0, 1, 48},
        {stylfali::led, 100, 0, 1, 12},
        {stylfali::led, 2000, 0, 1, 32},
        {7, 500, 0, 1, 45}, // an unknown style counts as the wave
        {stylfali::fala, 500, 0, 0.1, 6},
        {stylfali::fala, 500, 0, 3, 64},
        {stylfali::slupki, 500, 0, 0.5, 15}, // 14.5 rounds up
        {stylfali::fala, 500, 1, 1, 2},
        {stylfali::fala, 500, 100, 1, 64},
        {stylfali::led, 500, 10, 3, 10},  // a fixed count ignores the density
        {stylfali::fala, 500, -3, 1, 45}, // 0 or less is automatic
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(liczbaPasm(p.styl, p.szerokosc, p.stala, p.gestosc), p.oczekiwane)
            << "styl " << p.styl << " w " << p.szerokosc << " stala " << p.stala << " gestosc "
            << p.gestosc;
    }
}

class Wygladzanie : public ::testing::Test {
protected:
    StanPasm stan;
    std::array<float, 64> poziomy{};
    TDOpcjeFali opcje;

    // Advances the caller's czas, so a later call carries on from the time reached.
    void klatki(int styl, int n, int ile, double dt, double& czas) {
        for (int i = 0; i < ile; ++i) {
            czas += dt;
            wygladz(stan, poziomy.data(), n, styl, opcje, dt, czas);
        }
    }
};

TEST_F(Wygladzanie, WznoszenieIOpadanieZeStalymiCzasu) {
    struct Przypadek {
        double opadanie;
        double stalaOpadania;
    };
    // Each step lasts exactly one time constant, so e^-1 of the distance remains: a rise from 0
    // reaches about 0.632 and the fall leaves about 0.233. An opadanie of 0 or -1 falls as fast as
    // 1.
    for (const auto& p :
         {Przypadek{1, 0.075}, Przypadek{2, 0.15}, Przypadek{0, 0.075}, Przypadek{-1, 0.075}}) {
        for (int styl : {stylfali::fala, stylfali::slupki, stylfali::linia}) {
            stan.zeruj();
            opcje.opadanie = p.opadanie;
            poziomy.fill(1);
            wygladz(stan, poziomy.data(), 64, styl, opcje, 0.025, 1);
            EXPECT_NEAR(stan.v[0], 1 - std::exp(-1.0), 1e-5); // rise: 25 ms time constant
            poziomy.fill(0);
            const float przed = stan.v[0];
            wygladz(stan, poziomy.data(), 64, styl, opcje, p.stalaOpadania, 2);
            EXPECT_NEAR(stan.v[0], przed * std::exp(-1.0), 1e-5) << p.opadanie;
        }
    }
}

TEST_F(Wygladzanie, RetroILedRosnaOdRazuIOpadajaLiniowo) {
    for (int styl : {stylfali::retro, stylfali::led}) {
        stan.zeruj();
        poziomy.fill(1);
        wygladz(stan, poziomy.data(), 19, styl, opcje, 1.0 / 60, 1);
        EXPECT_EQ(stan.v[0], 1.0f);
        poziomy.fill(0);
        wygladz(stan, poziomy.data(), 19, styl, opcje, 0.1, 1.1);
        // The fall is 2.2 a second, so 0.1 s leaves 0.78. The 21 frames below take off 0.693,
        // leaving 0.087; three more would take 0.099, so the level stops at 0.
        EXPECT_NEAR(stan.v[0], 1 - 0.22, 1e-6);
        // A full level is gone after 1/2.2 s (about 0.45 s), not before.
        double czas = 1.1;
        klatki(styl, 19, 21, 0.015, czas); // 0.1 + 0.315 s in all
        EXPECT_GT(stan.v[0], 0);
        klatki(styl, 19, 3, 0.015, czas);
        EXPECT_EQ(stan.v[0], 0);
    }
}

TEST_F(Wygladzanie, PasmaBioraNajwiekszyZeSwoichPoziomow) {
    for (int k = 0; k < 64; ++k) {
        poziomy[k] = k / 100.0f;
    }
    // Band i starts at level floor(i * 64 / 48) and ends before the start of band i + 1.
    wygladz(stan, poziomy.data(), 48, stylfali::retro, opcje, 0.01, 1);
    EXPECT_FLOAT_EQ(stan.v[2], 0.03f); // band 2 of 48 reads levels 2 and 3
    EXPECT_FLOAT_EQ(stan.v[1], 0.01f); // band 1 reads level 1 alone
    EXPECT_EQ(stan.v[0], 0);           // band 0 reads level 0 alone
    EXPECT_FLOAT_EQ(stan.v[47], 0.63f);
    // Without clearing, band 47 would only fall from 0.63 to 0.608 in this frame and hide its new
    // level of 0.47.
    stan.zeruj();
    wygladz(stan, poziomy.data(), 64, stylfali::retro, opcje, 0.01, 1);
    for (int i = 0; i < 64; ++i) {
        EXPECT_FLOAT_EQ(stan.v[i], poziomy[i]);
    }
    // Negative levels count as 0.
    poziomy.fill(-1);
    stan.zeruj();
    wygladz(stan, poziomy.data(), 6, stylfali::retro, opcje, 0.01, 1);
    EXPECT_EQ(stan.v[0], 0);
}

TEST_F(Wygladzanie, CzuloscMnozyIObcina) {
    poziomy.fill(0.3f);
    opcje.czulosc = 2;
    wygladz(stan, poziomy.data(), 64, stylfali::retro, opcje, 0.01, 1);
    EXPECT_FLOAT_EQ(stan.v[0], 0.6f);
    opcje.czulosc = 5;
    wygladz(stan, poziomy.data(), 64, stylfali::retro, opcje, 0.01, 1);
    EXPECT_FLOAT_EQ(stan.v[0], 1.0f);
}

TEST_F(Wygladzanie, SzczytyTrzymajaIOpadaja) {
    struct Przypadek {
        double opadanie;
        double trzymanie;
        double spadekNaSekunde;
    };
    for (const auto& p : {Przypadek{1, 0.3, 0.6}, Przypadek{2, 0.6, 0.3}}) {
        stan.zeruj();
        opcje.szczyty = 1;
        opcje.opadanie = p.opadanie;
        poziomy.fill(1);
        wygladz(stan, poziomy.data(), 19, stylfali::retro, opcje, 0.01, 10);
        EXPECT_EQ(stan.szczytW[0], 1.0f);
        EXPECT_EQ(stan.trzymaj[0], 10);
        poziomy.fill(0);
        // Held until the hold time has passed...
        wygladz(stan, poziomy.data(), 19, stylfali::retro, opcje, 0.01, 10 + p.trzymanie - 0.01);
        EXPECT_EQ(stan.szczytW[0], 1.0f);
        // ...then falling at its rate.
        wygladz(stan, poziomy.data(), 19, stylfali::retro, opcje, 0.1, 10 + p.trzymanie + 0.01);
        // The whole dt of 0.1 s counts, although the hold ended only 0.01 s ago: 0.94 for opadanie
        // 1, 0.97 for 2. The level is then about 0.758, too low to prop up the peak.
        EXPECT_NEAR(stan.szczytW[0], 1 - p.spadekNaSekunde * 0.1, 1e-6);
    }
    // Never below the level itself.
    stan.zeruj();
    // Drops the opadanie of 2 left by the loop. In this half second the peak could fall by 0.3 to
    // 0.6, but it stops at the level of 0.85.
    opcje = {};
    opcje.szczyty = 1;
    poziomy.fill(0.9f);
    wygladz(stan, poziomy.data(), 19, stylfali::retro, opcje, 0.01, 1);
    poziomy.fill(0.85f);
    wygladz(stan, poziomy.data(), 19, stylfali::retro, opcje, 0.5, 5);
    EXPECT_GE(stan.szczytW[0], stan.v[0]);
    EXPECT_NEAR(stan.szczytW[0], 0.85f, 1e-6);
    // Without caps the peaks stay untouched.
    stan.zeruj();
    opcje.szczyty = 0;
    poziomy.fill(1);
    wygladz(stan, poziomy.data(), 19, stylfali::retro, opcje, 0.01, 1);
    EXPECT_EQ(stan.szczytW[0], 0);
}

TEST_F(Wygladzanie, BezPasmNicSieNieDzieje) {
    poziomy.fill(1);
    wygladz(stan, poziomy.data(), 0, stylfali::fala, opcje, 0.01, 1);
    EXPECT_EQ(stan.v[0], 0);
}

TEST(WygladzaniePrzestrzenne, SasiedziIKonce) {
    const float v[4] = {0.6f, 0, 0, 0.3f};
    double s[4];
    wygladzPrzestrzennie(v, 4, s);
    // The band weighs 4 and each neighbour 1, over 6, so s[0] is (2.4 + 0.6 + 0) / 6 = 0.5.
    EXPECT_NEAR(s[0], (4 * 0.6 + 0.6 + 0) / 6, 1e-6); // the end repeats itself
    EXPECT_NEAR(s[1], (0.6 + 0) / 6, 1e-6);
    EXPECT_NEAR(s[3], (4 * 0.3 + 0 + 0.3) / 6, 1e-6);
    const float cisza[3] = {0.0019f, 0.001f, 0};
    // The 9s prove that silent output is written too. Plain averaging would make z[0] about
    // 0.00175, but values this small come out as exactly 0.
    double z[3] = {9, 9, 9};
    wygladzPrzestrzennie(cisza, 3, z);
    EXPECT_EQ(z[0], 0);
    EXPECT_EQ(z[1], 0);
    EXPECT_EQ(z[2], 0);
}

TEST(Wygaslo, ProgObejmujePoziomyISzczytyPasmWUzyciu) {
    StanPasm stan;
    EXPECT_TRUE(wygaslo(stan, 10));
    stan.v[3] = 0.0029f;
    EXPECT_TRUE(wygaslo(stan, 10));
    // A peak alone, just over the threshold, is enough to keep the bands from counting as died
    // away.
    stan.szczytW[4] = 0.0031f;
    EXPECT_FALSE(wygaslo(stan, 10));
    EXPECT_TRUE(wygaslo(stan, 4)); // band 4 is not in use
}
