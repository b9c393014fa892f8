/*
 * Checks the equaliser at three levels: how the engine accepts new settings, what the filter does
 * to samples, and whether two forms of the cascade agree. Settings arrive through
 * ustawKorektorPasma, which recomputes coefficients at once or plans the work for later; the first
 * tests move a simulated clock and run that planned work by hand. The filter tests use a bare
 * Korektor, where przyjmij must store the values before przelicz turns them into coefficients and
 * filtruj works on both channels in place. Expected values come from formulas written out here or
 * from a second Korektor given the same settings.
 */
#include "tests/engine/Pomocniki.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>

using namespace pomoc;

namespace {

// Gain lists that go with these have eleven entries: index 0 is the preamp and index i + 1 belongs
// to band i, so db[6] sets the 1000 Hz band.
const QList<double> DZIESIEC = {32, 64, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};

// The parentheses matter: braces would select the initializer-list constructor instead of n copies
// of zero.
QList<double> zera(int n) {
    return QList<double>(n, 0.0);
}

// Tests hand settings over through the engine's public call and read the outcome from the
// equaliser inside its core, reached by k().
class Przekazanie : public ::testing::Test {
protected:
    SilnikNaSymulacji s;
    silnik::Korektor& k() { return s.rdzen().korektor; }
};

TEST_F(Przekazanie, InvalidHandOversAreIgnored) {
    s.silnik.ustawKorektorPasma(DZIESIEC, 1.1, zera(11));
    ASSERT_EQ(k().pasma(), 10);
    const int indeks = k().indeks();
    struct Przypadek {
        const char* nazwa;
        QList<double> czest;
        double q;
        QList<double> db;
    };
    // Each case breaks one rule. The Q cases have two bands and a matching three gains, so only Q
    // can be the reason for refusal. NaN needs its own row because a plain "q <= 0" test is false
    // for it. The last row has 21 gains, which fits twenty bands but not the sixteen that are
    // used.
    const std::vector<Przypadek> przypadki = {
        {"Q 0", {100, 200}, 0.0, zera(3)},
        {"negative Q", {100, 200}, -1.0, zera(3)},
        {"Q not a number", {100, 200}, std::numeric_limits<double>::quiet_NaN(), zera(3)},
        {"no preamp", DZIESIEC, 1.1, zera(10)},
        {"one gain too many", DZIESIEC, 1.1, zera(12)},
        {"twenty bands need 17 gains", QList<double>(20, 500.0), 1.1, zera(21)},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // A full second rules out the 35 ms spacing as the reason for an unchanged index: a
        // hand-over that was accepted would be recomputed at once.
        s.zegar.przesun(1.0);
        s.silnik.ustawKorektorPasma(p.czest, p.q, p.db);
        EXPECT_EQ(k().pasma(), 10);
        EXPECT_EQ(k().q(), 1.1);
        EXPECT_EQ(k().czestotliwosc(0), 32.0);
        EXPECT_EQ(k().indeks(), indeks);
        EXPECT_TRUE(s.zaplanowane.empty());
    }
}

TEST_F(Przekazanie, TwentyBandsUseTheFirstSixteen) {
    QList<double> czest;
    for (int i = 0; i < 20; ++i) {
        czest.append(100.0 * (i + 1));
    }
    QList<double> db = zera(17);
    // Entry 16 is the gain of band 15, the last one kept, at 100 × 16 = 1600 Hz.
    db[16] = 3.0;
    s.silnik.ustawKorektorPasma(czest, 2.0, db);
    EXPECT_EQ(k().pasma(), 16);
    EXPECT_EQ(k().czestotliwosc(15), 1600.0);
    EXPECT_EQ(k().wzmocnienieDb(16), 3.0f);
    EXPECT_EQ(k().zestaw(k().indeks()).liczba.load(), 16);
}

TEST_F(Przekazanie, TheSameValuesAgainRecomputeNothing) {
    s.silnik.ustawKorektorPasma(DZIESIEC, 1.1, zera(11));
    const int indeks = k().indeks();
    s.zegar.przesun(1.0);
    s.silnik.ustawKorektorPasma(DZIESIEC, 1.1, zera(11));
    EXPECT_EQ(k().indeks(), indeks);
    // A gain that differs only below single precision is the same gain.
    QList<double> db = zera(11);
    // 1e-50 is below the smallest positive float, so it becomes 0 when narrowed. The clock already
    // stands 1 s past the only recompute, so a change would show in the index immediately.
    db[3] = 1e-50;
    s.silnik.ustawKorektorPasma(DZIESIEC, 1.1, db);
    EXPECT_EQ(k().indeks(), indeks);
}

TEST_F(Przekazanie, RecomputesAreAtLeast35msApartAndTheLastValuesWin) {
    QList<double> db = zera(11);
    db[1] = 1.0;
    // Time 0 of this test. The later calls come at 10 and 20 ms, the planned work runs at 35 ms,
    // and the last call comes at 69 ms.
    s.silnik.ustawKorektorPasma(DZIESIEC, 1.1, db); // immediate
    const int po1 = k().indeks();
    // db[1] is the gain of band 0, so the first coefficient of that band shows which hand-over the
    // set was computed from.
    const float b0po1 = k().zestaw(po1).wsp[0][0].load();

    s.zegar.przesun(0.010);
    db[1] = 2.0;
    s.silnik.ustawKorektorPasma(DZIESIEC, 1.1, db); // delayed by the remaining 25 ms
    ASSERT_EQ(s.zaplanowane.size(), 1u);
    EXPECT_NEAR(s.zaplanowane[0].first, 0.025, 1e-9);
    EXPECT_TRUE(s.silnik.eqCzeka());

    s.zegar.przesun(0.010);
    db[1] = 6.0;
    s.silnik.ustawKorektorPasma(DZIESIEC, 1.1, db); // stored; the pending one will read it
    EXPECT_EQ(s.zaplanowane.size(), 1u);
    EXPECT_EQ(k().indeks(), po1);
    EXPECT_EQ(k().zestaw(po1).wsp[0][0].load(), b0po1);

    s.zegar.przesun(0.015);
    // The test runs the stored work itself, after moving the clock to the moment it was planned
    // for. The entry stays in the list, which is why the count below reaches 2.
    s.zaplanowane[0].second();
    EXPECT_FALSE(s.silnik.eqCzeka());
    EXPECT_NE(k().indeks(), po1);
    // The live set carries the third hand-over's 6 dB.
    silnik::Korektor wzor;
    // The same arithmetic on the same input and rate gives identical floats, so the comparison
    // needs no tolerance.
    wzor.przyjmij(DZIESIEC, 1.1, db);
    wzor.przelicz(48000);
    EXPECT_EQ(k().zestaw(k().indeks()).wsp[0][0].load(),
              wzor.zestaw(wzor.indeks()).wsp[0][0].load());

    // The delayed recompute counts as the last one.
    s.zegar.przesun(0.034);
    db[1] = 0.0;
    // Only 34 ms have passed since the delayed run, so this call must be planned too. Measured
    // from the first recompute it would be 69 ms, and the list would not grow.
    s.silnik.ustawKorektorPasma(DZIESIEC, 1.1, db);
    EXPECT_EQ(s.zaplanowane.size(), 2u);
}

TEST_F(Przekazanie, DelayedRecomputeDoesNothingOnceTheEngineIsGone) {
    std::function<void()> praca;
    {
        // A second engine on the same simulated hardware and clock, both of which outlive it.
        auto silnik = std::make_unique<TDSilnik>(&s.sprzet, s.zegar);
        // Keeps the planned work in a variable outside the scope, so that it survives the engine.
        silnik->ustawPlanowanie([&](double, std::function<void()> p) { praca = std::move(p); });
        silnik->ustawKorektorPasma(DZIESIEC, 1.1, zera(11));
        s.zegar.przesun(0.001);
        // A different Q just 1 ms after the first hand-over forces the delayed path; equal values
        // would plan nothing.
        silnik->ustawKorektorPasma(DZIESIEC, 1.2, zera(11));
        ASSERT_TRUE(praca);
    }
    praca(); // must not touch the destroyed engine
}

// --- the filter itself ---

class Filtr : public ::testing::Test {
protected:
    std::unique_ptr<silnik::Korektor> k = std::make_unique<silnik::Korektor>();

    void ustaw(const QList<double>& czest, const QList<double>& db, double fs = 48000) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(k->przyjmij(czest, 1.1, db));
        k->przelicz(fs);
    }
    // Runs both channels through in blocks of 512; gives them back.
    std::pair<std::vector<float>, std::vector<float>> przepusc(std::vector<float> l,
                                                               std::vector<float> p) {
        // The vectors are the function's own copies, filtered in place. The filter's memory
        // carries over between calls, so the blocks join without a seam; the last one may be
        // shorter.
        for (std::size_t i = 0; i < l.size(); i += 512) {
            const int n = static_cast<int>(std::min<std::size_t>(512, l.size() - i));
            k->filtruj(l.data() + i, p.data() + i, n);
        }
        return {l, p};
    }
};

TEST_F(Filtr, PassThroughBandsLeaveTheSoundUnchanged) {
    struct Przypadek {
        const char* nazwa;
        double hz;
        double db;
    };
    // At 48 kHz the limit is 0.45 × 48000 = 21600 Hz, and a band exactly on it already passes
    // through. The other two cases lie just inside ±0.05 dB.
    for (const auto& p :
         {Przypadek{"at 0.45 fs", 21600, 12}, Przypadek{"above 0.45 fs", 30000, -12},
          Przypadek{"gain just under 0.05 dB", 1000, 0.0499},
          Przypadek{"negative gain just under 0.05 dB", 1000, -0.0499}}) {
        SCOPED_TRACE(p.nazwa);
        ustaw({p.hz}, {0.0, p.db});
        const auto& w = k->zestaw(k->indeks()).wsp[0];
        // One followed by four zeros makes the output equal to the input, with no share of earlier
        // samples.
        EXPECT_EQ(w[0].load(), 1.0f);
        for (std::size_t c = 1; c < 5; ++c) {
            EXPECT_EQ(w[c].load(), 0.0f);
        }
        // Amplitude 0.8 stays under the 0.9 where soft clipping starts, and the preamp is 0 dB, so
        // even the exact comparison holds.
        const auto l = sinus(2048, 1000, 0.8);
        const auto [wl, wp] = przepusc(l, l);
        EXPECT_EQ(wl, l);
        EXPECT_EQ(wp, l);
    }
}

TEST_F(Filtr, FlatBandsWithAPreampScaleAndSoftClip) {
    ustaw(DZIESIEC, {-6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // About 0.501, so 1.5 becomes 0.75 and is only scaled, while 2.0 becomes 1.002 and is clipped
    // to about 0.977.
    const float g = static_cast<float>(std::pow(10.0, -6.0 / 20.0));
    std::vector<float> l = {0.5f, -0.5f, 1.5f, -1.8f, 0.0f};
    std::vector<float> p = {0.1f, 2.0f, -2.0f, 0.25f, 1.0f};
    const auto [wl, wp] = przepusc(l, p);
    const auto oczekiwany = [&](float x) {
        const float v = x * g;
        const float a = std::fabs(v);
        if (a <= 0.9f) {
            return v;
        }
        // The curve meets the straight part at 0.9 without a step and can add at most 0.1, so the
        // magnitude never exceeds 1.
        return std::copysign(0.9f + 0.1f * std::tanh((a - 0.9f) / 0.1f), v);
    };
    for (std::size_t i = 0; i < l.size(); ++i) {
        EXPECT_FLOAT_EQ(wl[i], oczekiwany(l[i])) << i;
        EXPECT_FLOAT_EQ(wp[i], oczekiwany(p[i])) << i;
    }
}

TEST_F(Filtr, SoftClipKeepsUpTo09AndApproachesOne) {
    k->przelicz(48000); // no bands, preamp 0 dB
    struct Przypadek {
        float we, wy;
    };
    // For 0.95 the excess is 0.05 / 0.1 = 0.5, giving about 0.946. From 2.0 upwards tanh rounds to
    // 1 in single precision, so the result is 1 itself.
    const std::vector<Przypadek> przypadki = {
        {0.9f, 0.9f}, {-0.9f, -0.9f}, {0.5f, 0.5f},   {0.95f, 0.9f + 0.1f * std::tanh(0.5f)},
        {2.0f, 1.0f}, {-2.0f, -1.0f}, {100.0f, 1.0f},
    };
    for (const auto& p : przypadki) {
        std::vector<float> l = {p.we};
        std::vector<float> r = {-p.we};
        // The return value is the peak magnitude after clipping, not of the input: 100 reports 1.
        const float szczyt = k->filtruj(l.data(), r.data(), 1);
        EXPECT_FLOAT_EQ(l[0], p.wy) << p.we;
        EXPECT_FLOAT_EQ(r[0], -p.wy) << p.we;
        EXPECT_FLOAT_EQ(szczyt, std::fabs(p.wy));
    }
}

TEST_F(Filtr, ABlowUpSilencesTheSampleAndRestartsThatChannelOnly) {
    ustaw(DZIESIEC, {0, 3, -3, 6, -6, 9, -9, 3, -3, 6, -6});
    const auto l = sinus(1024, 440, 0.3);
    const auto p = sinus(1024, 660, 0.3);
    auto lZepsuty = l;
    // Without a reset, infinity would stay in the recursive memory and spoil every later sample.
    // The NaN right behind it needs a second reset, so clean output starts at 302.
    lZepsuty[300] = std::numeric_limits<float>::infinity();
    lZepsuty[301] = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> wl = lZepsuty, wp = p;
    k->filtruj(wl.data(), wp.data(), 1024);
    EXPECT_EQ(wl[300], 0.0f);
    EXPECT_EQ(wl[301], 0.0f);

    // After the reset the left channel continues like a fresh filter fed from sample 302.
    silnik::Korektor swiezy;
    swiezy.przyjmij(DZIESIEC, 1.1, {0, 3, -3, 6, -6, 9, -9, 3, -3, 6, -6});
    swiezy.przelicz(48000);
    std::vector<float> reszta(l.begin() + 302, l.end());
    // filtruj takes two channels, so the unused one is fed silence.
    std::vector<float> nic(reszta.size(), 0.0f);
    swiezy.filtruj(reszta.data(), nic.data(), static_cast<int>(reszta.size()));
    for (std::size_t i = 0; i < reszta.size(); ++i) {
        ASSERT_FLOAT_EQ(wl[302 + i], reszta[i]) << i;
    }
    // The right channel never noticed.
    silnik::Korektor prawy;
    prawy.przyjmij(DZIESIEC, 1.1, {0, 3, -3, 6, -6, 9, -9, 3, -3, 6, -6});
    prawy.przelicz(48000);
    std::vector<float> pp = p, ll(1024, 0.0f);
    prawy.filtruj(ll.data(), pp.data(), 1024);
    EXPECT_EQ(wp, pp);
}

// Each band's coefficients are those of the RBJ cookbook's peaking filter,
// computed here on their own; the centre-gain test above cannot see Q or fs.
TEST(KorektorWspolczynniki, PeakingBandsFollowTheCookbookAtAnyQAndRate) {
    struct Przypadek {
        double fs, q, hz, db;
    };
    // Every band lies below 0.45 of its rate, the closest being 9000 against 9922.5 Hz, and has a
    // gain well over 0.05 dB, so none turns into a pass-through.
    for (const auto& p : {Przypadek{48000, 1.1, 1000, -12}, Przypadek{44100, 0.7, 100, 6},
                          Przypadek{44100, 0.7, 5000, -9}, Przypadek{96000, 4.0, 16000, 12},
                          Przypadek{22050, 1.1, 9000, 3}}) {
        SCOPED_TRACE(testing::Message() << p.fs << " Hz, Q " << p.q << ", " << p.hz << " Hz");
        silnik::Korektor k;
        ASSERT_TRUE(k.przyjmij({p.hz}, p.q, {-3.0, p.db}));
        k.przelicz(p.fs);
        const silnik::ZestawEQ& z = k.zestaw(k.indeks());
        EXPECT_EQ(z.liczba.load(), 1);
        // The preamp is stored as a linear factor, here about 0.708, apart from the band
        // coefficients.
        EXPECT_FLOAT_EQ(z.wzmocnienie.load(), static_cast<float>(std::pow(10.0, -3.0 / 20.0)));
        // Dividing by 40 instead of 20 gives the square root of the linear gain: for 12 dB, A is
        // about 1.995 and the gain at the centre is A² = 3.98.
        const double A = std::pow(10.0, p.db / 40.0);
        const double w = 2.0 * std::numbers::pi * p.hz / p.fs;
        const double alfa = std::sin(w) / (2.0 * p.q);
        const double a0 = 1.0 + alfa / A;
        // Storage order is the three feed-forward terms, then the two feedback terms, all divided
        // by a0, which is therefore not stored.
        const std::array<double, 5> oczekiwane = {(1.0 + alfa * A) / a0, -2.0 * std::cos(w) / a0,
                                                  (1.0 - alfa * A) / a0, -2.0 * std::cos(w) / a0,
                                                  (1.0 - alfa / A) / a0};
        for (std::size_t c = 0; c < 5; ++c) {
            EXPECT_FLOAT_EQ(z.wsp[0][c].load(), static_cast<float>(oczekiwane[c])) << c;
        }
    }
}

// The peaking filter's gain is exactly the band's gain at its centre and
// 0 dB far from it; measured on the steady state of a sine.
TEST(KorektorOdpowiedz, BandGainAtTheCentreAndFarAway) {
    SilnikNaSymulacji s;
    s.uruchomKorektor();
    ASSERT_TRUE(s.silnik.korektorDziala());
    QList<double> db = zera(11);
    db[6] = -12.0; // the 1 kHz band
    s.silnik.ustawKorektorPasma(DZIESIEC, 1.1, db);
    struct Przypadek {
        double hz;
        double oczekiwaneDb;
        double tolerancja;
    };
    // Counts samples across blocks, so each block continues the sine where the last one ended; a
    // jump in phase would excite the filter again.
    std::uint64_t od = 0;
    for (const auto& p : {Przypadek{1000, -12.0, 0.05}, Przypadek{16, 0.0, 0.1}}) {
        SCOPED_TRACE(p.hz);
        std::vector<Blok> bloki;
        for (int i = 0; i < 48; ++i) {
            const auto x = sinus(1024, p.hz, 0.5, 48000, od);
            od += 1024;
            Blok b = blokStereo(x, x);
            b.wyjscie = {ksztalt(2, 1024)};
            bloki.push_back(b);
        }
        const auto wyniki = s.sprzet.odtworz(bloki);
        float szczyt = 0;
        // The first 24 blocks, about half a second, let the filter settle. The rest holds 24576
        // samples, about eight periods of the 16 Hz tone, enough to catch its crest.
        for (std::size_t blok = 24; blok < 48; ++blok) {
            for (float v : wyniki[blok][0]) {
                szczyt = std::max(szczyt, std::fabs(v));
            }
        }
        EXPECT_NEAR(20.0 * std::log10(szczyt / 0.5), p.oczekiwaneDb, p.tolerancja);
    }
}

} // namespace

namespace {

// The two-channel wavefront must give exactly the numbers of the plain
// sample-by-sample cascade, for any number of sections and any block length
// (also blocks shorter than the chain), carrying memory across blocks.
TEST(Kaskada, WavefrontMatchesTheSampleBySampleCascadeExactly) {
    std::uint32_t los = 12345;
    const auto losowa = [&] {
        // Unsigned overflow wraps, so the fixed seed gives the same sequence on every run. The top
        // 24 bits fit a float exactly and are spread over -1 up to, but not including, 1.
        los = los * 1664525u + 1013904223u;
        return static_cast<float>(los >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    };
    for (int ile = 1; ile <= silnik::MAKS_PASM; ++ile) {
        SCOPED_TRACE(ile);
        std::vector<silnik::Sekcja> sekcje;
        silnik::Korektor wzor; // real peaking coefficients at assorted frequencies and gains
        QList<double> czest, db{-1.5};
        for (int s = 0; s < ile; ++s) {
            // Even a sixteenth band would sit at about 10.5 kHz, below the 21.6 kHz pass-through
            // limit.
            czest.append(40.0 * std::pow(1.45, s));
            db.append(losowa() * 12.0);
        }
        wzor.przyjmij(czest, 0.7 + 0.05 * ile, db);
        wzor.przelicz(48000);
        for (int s = 0; s < ile; ++s) {
            const auto& w = wzor.zestaw(wzor.indeks()).wsp[static_cast<std::size_t>(s)];
            sekcje.push_back({w[0].load(), w[1].load(), w[2].load(), w[3].load(), w[4].load()});
        }
        // mL and mP belong to the wavefront, rL and rP to the plain cascade. All four start equal
        // and live outside the block loop, so each length continues from the memory the previous
        // one left.
        std::vector<silnik::PamiecSekcji> mL(static_cast<std::size_t>(ile)), mP(mL), rL(mL), rP(mL);
        std::vector<silnik::PamiecSekcji*> pL, pP, qL, qP;
        for (std::size_t s = 0; s < mL.size(); ++s) {
            // These pointers stay valid because the memory vectors are not resized afterwards.
            pL.push_back(&mL[s]);
            pP.push_back(&mP[s]);
            qL.push_back(&rL[s]);
            qP.push_back(&rP[s]);
        }
        // Lengths 1 and 3 are shorter than the longer chains, and ile is the length equal to the
        // chain.
        for (const int n : {1, 3, ile, 512, 1000}) {
            std::vector<float> l(static_cast<std::size_t>(n)), p(l.size());
            for (std::size_t i = 0; i < l.size(); ++i) {
                l[i] = losowa() * 0.8f;
                p[i] = losowa() * 0.8f;
            }
            // The references must be copied before the call below overwrites l and p.
            auto refL = l, refP = p;
            silnik::kaskadaStereo(l.data(), p.data(), n, 0.84f, sekcje.data(), ile, pL.data(),
                                  pP.data());
            silnik::kaskadaKanalu(refL.data(), refL.data(), n, 0.84f, sekcje.data(), ile, qL.data(),
                                  nullptr, 0);
            silnik::kaskadaKanalu(refP.data(), refP.data(), n, 0.84f, sekcje.data(), ile, qP.data(),
                                  nullptr, 0);
            ASSERT_EQ(l, refL) << n;
            ASSERT_EQ(p, refP) << n;
            // Comparing the memory as well catches a wrong state in this block, before it shows up
            // in the next block's samples.
            ASSERT_EQ(mL, rL) << n;
            ASSERT_EQ(mP, rP) << n;
        }
    }
}

} // namespace
