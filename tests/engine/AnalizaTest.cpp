#include "tests/engine/Pomocniki.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pomoc;

namespace {

class Analiza : public ::testing::Test {
protected:
    SilnikNaSymulacji s;
    const double teraz = 1000.0; // the test clock

    void SetUp() override {
        s.silnik.uruchom();
        ASSERT_EQ(s.silnik.stan(), 1);
    }

    // A mono block of the samples, anchored at host second `czas` when given.
    void podaj(const std::vector<float>& probki, std::optional<double> czas = std::nullopt) {
        Blok b;
        b.wejscie.push_back(bufor(1, probki));
        if (czas) {
            b.czasWejscia = znacznik(*czas);
        }
        s.sprzet.odtworz({b});
    }
    silnik::Analiza& a() { return s.rdzen().analiza; }
};

// The window's scale decides the absolute dB levels. For a sine of amplitude
// A exactly on bin m of an N-point transform, with the window
// 0.8165 (1 - cos 2πk/N), the DFT has |X_m| = A·0.8165·N/2 and
// |X_m±1| = A·0.8165·N/4 and nothing else; the packed transform's power is
// 4|X|², and a band's level is 10 log10(mean power × 4096/N) + its tilt.
TEST_F(Analiza, AFullScaleSineGivesTheBandLevelOfTheWindowAndTransformScale) {
    struct Przypadek {
        int kontekst; // 0: 4096, 1: 2048, 2: 1024 points
        int bin;
    };
    for (const Przypadek p : {Przypadek{0, 20}, Przypadek{1, 43}, Przypadek{2, 200}}) {
        const int n = silnik::DLUGOSCI_FFT[static_cast<std::size_t>(p.kontekst)];
        const double hz = p.bin * 48000.0 / n;
        SCOPED_TRACE(hz);
        // Anchored half a second back, so every window lies inside this tone.
        podaj(sinus(48000, hz, 1.0), s.zegar.monotoniczne() - 0.5);
        const auto& tab = a().pasma();
        int pasmo = -1;
        for (int j = 0; j < 64; ++j) {
            if (tab.zrodlo[static_cast<std::size_t>(j)] == p.kontekst &&
                tab.binOd[static_cast<std::size_t>(j)] <= p.bin &&
                p.bin < tab.binDo[static_cast<std::size_t>(j)]) {
                pasmo = j;
            }
        }
        ASSERT_GE(pasmo, 0);
        const auto j = static_cast<std::size_t>(pasmo);
        const double szczytDft = 0.8165 * n / 2.0;
        double suma = 0;
        for (int k = tab.binOd[j]; k < tab.binDo[j]; ++k) {
            const double x =
                k == p.bin ? szczytDft : (std::abs(k - p.bin) == 1 ? szczytDft / 2 : 0.0);
            suma += 4.0 * x * x;
        }
        const double oczekiwany =
            10.0 * std::log10(suma / (tab.binDo[j] - tab.binOd[j]) * 4096.0 / n) +
            tab.nachylenie[j];
        a().poziomyDla(s.zegar.monotoniczne());
        EXPECT_NEAR(a().db()[j], oczekiwany, 0.05);
        s.zegar.przesun(1.0);
    }
}

// Every band against a plain DFT of exactly the samples its window should
// read (a window one sample off, or a bin or tilt mixed up, shows here where
// a steady sine would not).
TEST_F(Analiza, EveryBandLevelIsTheWindowedDftOfTheSamplesItReads) {
    std::vector<float> x(20000);
    std::uint32_t los = 777;
    for (float& v : x) {
        los = los * 1664525u + 1013904223u;
        v = static_cast<float>(los >> 8) / static_cast<float>(1u << 24) - 0.5f;
    }
    podaj(x, teraz - 0.2); // stream sample 0 is at the anchor
    a().poziomyDla(teraz);
    const auto& konce = a().konceOkien();
    const auto& tab = a().pasma();
    for (std::size_t j = 0; j < 64; ++j) {
        const auto c = static_cast<std::size_t>(tab.zrodlo[j]);
        const int n = silnik::DLUGOSCI_FFT[c];
        const std::int64_t start = konce[c] - n;
        ASSERT_GE(start, 0);
        double suma = 0;
        for (int k = tab.binOd[j]; k < tab.binDo[j]; ++k) {
            double re = 0;
            double im = 0;
            for (int m = 0; m < n; ++m) {
                const double kat = 2.0 * std::numbers::pi * m / n;
                const double v =
                    x[static_cast<std::size_t>(start + m)] * 0.8165 * (1.0 - std::cos(kat));
                re += v * std::cos(kat * k);
                im -= v * std::sin(kat * k);
            }
            suma += 4.0 * (re * re + im * im);
        }
        const double oczekiwany =
            10.0 * std::log10(suma / (tab.binDo[j] - tab.binOd[j]) * 4096.0 / n + 1e-12) +
            tab.nachylenie[j];
        EXPECT_NEAR(a().db()[j], oczekiwany, 0.01) << j;
    }
}

TEST_F(Analiza, SilenceRulesGiveAllZeros) {
    const auto wszystkieZero = [](const float* v) {
        return std::all_of(v, v + 64, [](float x) { return x == 0.0f; });
    };
    // Fewer than 4096 samples since the start.
    podaj(sinus(4095, 440, 0.5));
    EXPECT_TRUE(wszystkieZero(s.silnik.poziomyDla(teraz)));
    podaj(sinus(1, 440, 0.5));
    EXPECT_FALSE(wszystkieZero(s.silnik.poziomyDla(teraz + 0.05)));
    // No block for more than 0.3 s; the followers keep their values.
    EXPECT_FALSE(wszystkieZero(s.silnik.poziomyDla(teraz + 0.29)));
    const float szczyt = a().szczyt();
    EXPECT_TRUE(wszystkieZero(s.silnik.poziomyDla(teraz + 0.31)));
    EXPECT_EQ(a().szczyt(), szczyt);
}

TEST(AnalizaOkna, WindowsFollowTheAnchorWithinTheReadableSpan) {
    const std::uint64_t z = 200000;
    const std::array<double, 3> wyprzedzenie = {0.025, 0.021, 0.019};
    const auto wKoncu = [&](double pos) {
        std::array<std::int64_t, 3> k{};
        for (std::size_t i = 0; i < 3; ++i) {
            k[i] = std::llround(pos + wyprzedzenie[i] * 48000);
        }
        return k;
    };
    const std::int64_t najstarszy = static_cast<std::int64_t>(z) - 114688;
    struct Przypadek {
        const char* nazwa;
        double pos; // read position the frame aims at
        std::array<std::int64_t, 3> konce;
    };
    const std::vector<Przypadek> przypadki = {
        {"inside", 150000.3, wKoncu(150000.3)},
        {"far in the past", 1000, {najstarszy + 4096, najstarszy + 2048, najstarszy + 1024}},
        {"in the future", 300000, {200000, 200000, 200000}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        SilnikNaSymulacji s;
        s.silnik.uruchom();
        const double t = s.zegar.monotoniczne();
        const double cel = t + 2.0 / 60.0; // the first request's frame interval is 1/60
        // Anchor {100000, czas} so that the target time reads p.pos.
        const double czas =
            cel - s.rdzen().przechwyt.opoznienieWyjscia - (p.pos - 100000) / 48000.0;
        Blok b1, b2;
        b1.wejscie.push_back(bufor(1, std::vector<float>(100000, 0.01f)));
        b2.wejscie.push_back(bufor(1, sinus(100000, 440, 0.5)));
        b2.czasWejscia = znacznik(czas);
        s.sprzet.odtworz({b1, b2});
        ASSERT_EQ(s.pierscien().zapisano(), z);
        s.rdzen().analiza.poziomyDla(t);
        EXPECT_EQ(s.rdzen().analiza.konceOkien(), p.konce);
    }
}

TEST_F(Analiza, WindowsNeverStartBeforeStreamSampleZero) {
    podaj(sinus(5000, 440, 0.5), teraz + 5.0); // reads far before the stream began
    a().poziomyDla(teraz);
    EXPECT_EQ(a().konceOkien(), (std::array<std::int64_t, 3>{4096, 2048, 1024}));
}

TEST_F(Analiza, PeakFollowersRiseAtOnceAndFallWithTheirTimeConstants) {
    // A quiet tone keeps every band under the initial 30 dB peak: the first
    // analysis decays it with dt = 1/60.
    podaj(sinus(48000, 1000, 3e-3));
    a().poziomyDla(teraz);
    const float m1 = *std::max_element(a().db().begin(), a().db().end());
    ASSERT_LT(m1, 30.0f);
    ASSERT_GT(m1, 0.0f);
    const float oczekiwany =
        std::max(30.0f + (1.0f - std::exp(-(1.0f / 60.0f) / 6.0f)) * (m1 - 30.0f), 25.0f);
    EXPECT_NEAR(a().szczyt(), oczekiwany, 1e-4f);
    // Band followers start at 0 and rise at once to the band levels above 0.
    for (std::size_t j = 0; j < 64; ++j) {
        if (a().db()[j] > 0) {
            EXPECT_EQ(a().szczytB()[j], a().db()[j]) << j;
        }
    }

    // A loud tone lifts the global peak at once.
    s.zegar.przesun(0.1);
    podaj(sinus(48000, 1000, 0.9));
    a().poziomyDla(teraz + 0.1);
    const float glosny = *std::max_element(a().db().begin(), a().db().end());
    EXPECT_EQ(a().szczyt(), glosny);
    const auto szczytB = a().szczytB();

    // Back to the quiet tone: after 0.2 s the peak has fallen by 1 - e^(-0.2/6)
    // of the gap, each band's peak by 1 - e^(-0.2/4).
    s.zegar.przesun(0.1);
    podaj(sinus(48000, 1000, 3e-3));
    a().poziomyDla(teraz + 0.3);
    const float m2 = *std::max_element(a().db().begin(), a().db().end());
    EXPECT_NEAR(a().szczyt(), glosny + (1.0f - std::exp(-0.2f / 6.0f)) * (m2 - glosny), 1e-3f);
    for (std::size_t j = 0; j < 64; ++j) {
        const float db = a().db()[j];
        if (db < szczytB[j]) {
            EXPECT_NEAR(a().szczytB()[j],
                        szczytB[j] + (db - szczytB[j]) * (1.0f - std::exp(-0.2f / 4.0f)), 1e-3f)
                << j;
        }
    }
}

TEST_F(Analiza, TheGlobalPeakNeverFallsBelow25dB) {
    podaj(sinus(48000, 1000, 1e-4));
    double t = teraz;
    for (int i = 0; i < 20; ++i) { // 5 s in steps of 0.25 s
        t += 0.25;
        s.zegar.przesun(0.25);
        podaj(sinus(1024, 1000, 1e-4, 48000, 48000 + 1024 * static_cast<std::uint64_t>(i)));
        a().poziomyDla(t);
    }
    EXPECT_EQ(a().szczyt(), 25.0f);
}

TEST_F(Analiza, BandsBelow0dBShowNothingButStillMoveTheFollowers) {
    podaj(sinus(48000, 1000, 1e-7));
    const float* v = s.silnik.poziomyDla(teraz);
    ASSERT_LT(*std::max_element(a().db().begin(), a().db().end()), 0.0f);
    EXPECT_TRUE(std::all_of(v, v + 64, [](float x) { return x == 0.0f; }));
    // The followers started at 0 and moved towards the (negative) band levels.
    EXPECT_LT(a().szczytB()[30], 0.0f);
    EXPECT_LT(a().szczyt(), 30.0f);
}

TEST_F(Analiza, ASteadyBandAtThePeakShowsOneAndThirtyDecibelsBelowShowsZero) {
    podaj(sinus(48000, 1000, 0.5));
    // Settle the followers on a steady tone.
    double t = teraz;
    for (int i = 0; i < 3; ++i) {
        a().poziomyDla(t);
        t += 0.05;
    }
    const float* v = a().poziomyDla(t);
    const auto& db = a().db();
    const auto najglosniejsze =
        static_cast<std::size_t>(std::max_element(db.begin(), db.end()) - db.begin());
    EXPECT_EQ(v[najglosniejsze], 1.0f);
    for (std::size_t j = 0; j < 64; ++j) {
        const float sb = a().szczytB()[j];
        const float ref = 0.5f * std::max(a().szczyt() - 30.0f, sb) + 0.5f * a().szczyt() - 30.0f;
        EXPECT_FLOAT_EQ(v[j], std::clamp((db[j] - ref) / 30.0f, 0.0f, 1.0f)) << j;
        if (db[j] <= ref) {
            EXPECT_EQ(v[j], 0.0f);
        }
    }
}

TEST_F(Analiza, RequestsForTheSameFrameShareOneAnalysis) {
    podaj(sinus(48000, 1000, 0.5));
    a().poziomyDla(teraz);
    const auto n = a().liczbaAnaliz();
    // The auxiliary view asks for the same frame: target within 1.5 ms.
    a().poziomyPomocniczeDla(teraz + 0.0014);
    EXPECT_EQ(a().liczbaAnaliz(), n);
    a().poziomyPomocniczeDla(teraz + 0.0030);
    EXPECT_EQ(a().liczbaAnaliz(), n + 1);
    // An earlier frame time than the last analysis always recomputes.
    a().poziomyDla(teraz + 0.0025);
    EXPECT_EQ(a().liczbaAnaliz(), n + 2);
}

TEST_F(Analiza, FrameIntervalEstimateTakesOnlyPlausibleIntervals) {
    struct Przypadek {
        double d;
        double oczekiwany; // after one request d after the previous, from 1/60
    };
    const double start = 1.0 / 60.0;
    const std::vector<Przypadek> przypadki = {
        {0.001, start},
        {0.0019, start},
        {0.010, start + (0.010 - start) * 0.1},
        {0.050, start + (1.0 / 24.0 - start) * 0.1}, // counted as 1/24 s
        {0.0999, start + (1.0 / 24.0 - start) * 0.1},
        {0.1001, start},
        {5.0, start},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.d);
        SilnikNaSymulacji swiezy;
        swiezy.rdzen().analiza.poziomyDla(500.0);
        EXPECT_DOUBLE_EQ(swiezy.rdzen().analiza.odstepKlatek(), start); // first frame: no estimate
        swiezy.rdzen().analiza.poziomyDla(500.0 + p.d);
        EXPECT_NEAR(swiezy.rdzen().analiza.odstepKlatek(), p.oczekiwany, 1e-12);
        EXPECT_DOUBLE_EQ(swiezy.rdzen().analiza.odstepPomocniczy(), start);
    }
}

} // namespace

namespace {

// At a very high rate the three windows lie further apart than one shared
// copy holds; each is then read on its own and must still see its samples.
TEST(AnalizaOkna, WindowsFarApartAtAVeryHighRateReadTheirOwnSamples) {
    const double fs = 2'000'000;
    SilnikNaSymulacji s;
    s.sprzet.formatGlobalny.czestotliwosc = fs;
    s.sprzet.czestotliwoscAgregatu = fs;
    s.silnik.uruchom();
    ASSERT_EQ(s.rdzen().przechwyt.fs, fs);
    const double t = s.zegar.monotoniczne();
    const double pos = 60000;
    const double czas = t + 2.0 / 60.0 - s.rdzen().przechwyt.opoznienieWyjscia - pos / fs;
    const double hz = fs / 4096; // bin 1 of the 4096-point transform
    // Silence, then the tone only where the 4096-point window reads.
    auto probki = sinus(120000, hz, 1.0, fs);
    std::fill(probki.begin(), probki.begin() + 104000, 0.0f);
    Blok b;
    b.wejscie.push_back(bufor(1, probki));
    b.czasWejscia = znacznik(czas);
    s.sprzet.odtworz({b});
    s.rdzen().analiza.poziomyDla(t);
    const auto& konce = s.rdzen().analiza.konceOkien();
    EXPECT_EQ(konce, (std::array<std::int64_t, 3>{110000, 102000, 98000}));

    // The bands of the 4096-point transform below 500 Hz read bin 1 alone:
    // 4 × (0.8165 × 4096 / 2)² plus their tilt.
    const auto& tab = s.rdzen().analiza.pasma();
    const double szczytDft = 0.8165 * 4096 / 2.0;
    int sprawdzone = 0;
    for (std::size_t j = 0; j < 64; ++j) {
        if (tab.zrodlo[j] == 0 && tab.binOd[j] == 1 && tab.binDo[j] == 2) {
            const double oczekiwany =
                10.0 * std::log10(4.0 * szczytDft * szczytDft) + tab.nachylenie[j];
            EXPECT_NEAR(s.rdzen().analiza.db()[j], oczekiwany, 0.05) << j;
            ++sprawdzone;
        } else if (tab.zrodlo[j] != 0) {
            EXPECT_LT(s.rdzen().analiza.db()[j], -100.0f) << j; // the shorter windows read silence
        }
    }
    EXPECT_GT(sprawdzone, 0);
}

} // namespace
