#include "Tandorn/platform/pulse/Przeprobkowanie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using platforma::pulse::Przeprobkowanie;

namespace {

constexpr double kFs = 48000;

// Runs `sekundy` of a stereo sine (the right channel a quarter turn ahead)
// through the resampler at step `krok` in blocks of random sizes, and gives
// the worst error against the sine read at the exact positions, in dB below
// its amplitude, after the first 50 ms.
struct Wynik {
    double bladDb = 0;
    std::size_t wejscie = 0;
    std::size_t wyjscie = 0;
    bool liczbySieZgadzaja = true;
};

Wynik przepusc(double hz, double krok, double sekundy) {
    Przeprobkowanie r;
    r.ustawKrok(krok);
    std::mt19937 los(11);
    std::uniform_int_distribution<std::size_t> rozmiar(1, 1500);
    const double w = 2 * M_PI * hz / kFs;
    std::vector<float> we;
    std::vector<float> wy(2 * Przeprobkowanie::kNajwiecejWyjscia);
    Wynik wynik;
    double najgorszy = 0;
    const auto koniec = static_cast<std::size_t>(sekundy * kFs);
    while (wynik.wejscie < koniec) {
        const std::size_t n = rozmiar(los);
        we.resize(2 * n);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(wynik.wejscie + i);
            we[2 * i] = static_cast<float>(0.5 * std::sin(w * t));
            we[2 * i + 1] = static_cast<float>(0.5 * std::cos(w * t));
        }
        const std::size_t zapowiedziane = r.ileWyjdzie(n);
        const std::size_t m = r.przetworz(we.data(), n, wy.data());
        wynik.liczbySieZgadzaja = wynik.liczbySieZgadzaja && m == zapowiedziane;
        for (std::size_t k = 0; k < m; ++k) {
            const double p = static_cast<double>(wynik.wyjscie + k) * krok;
            if (p > 0.05 * kFs) {
                najgorszy = std::max({najgorszy, std::fabs(wy[2 * k] - 0.5 * std::sin(w * p)),
                                      std::fabs(wy[2 * k + 1] - 0.5 * std::cos(w * p))});
            }
        }
        wynik.wejscie += n;
        wynik.wyjscie += m;
    }
    wynik.bladDb = 20 * std::log10(std::max(najgorszy, 1e-12) / 0.5);
    return wynik;
}

} // namespace

// The drift a queue controller asks for (up to a few hundred ppm), and a
// step far beyond it: every output frame is the sound read at its exact
// position, across block boundaries, through the audible band.
TEST(Przeprobkowanie, CzytaDzwiekDokladnieMiedzyProbkami) {
    struct Przypadek {
        double hz;
        double krok;
        double progDb;
    };
    for (const auto& c : {Przypadek{1000, 1.0003, -90}, Przypadek{1000, 0.9997, -90},
                          Przypadek{10000, 1.00005, -80}, Przypadek{18000, 0.9998, -70},
                          Przypadek{440, 1.02, -90}}) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz, step " << c.krok);
        const auto w = przepusc(c.hz, c.krok, 2.0);
        EXPECT_LT(w.bladDb, c.progDb);
        EXPECT_TRUE(w.liczbySieZgadzaja);
        // Output frames are input frames divided by the step, less the
        // frames still held for the interpolator.
        EXPECT_NEAR(static_cast<double>(w.wyjscie),
                    static_cast<double>(w.wejscie) / c.krok - Przeprobkowanie::kPolowaOkna, 2.0);
    }
}

// At step 1 the sound passes unchanged, frame for frame, delayed by the
// frames held.
TEST(Przeprobkowanie, KrokJedenNieZmieniaDzwieku) {
    Przeprobkowanie r;
    std::vector<float> we(2 * 3000);
    std::mt19937 los(3);
    std::uniform_real_distribution<float> probka(-1, 1);
    for (auto& x : we) {
        x = probka(los);
    }
    std::vector<float> wy(2 * 4000);
    std::size_t zrobione = 0;
    std::size_t wyszlo = 0;
    for (const std::size_t n : {100, 7, 1000, 1893}) {
        EXPECT_NEAR(r.opoznienie(), zrobione == 0 ? 0 : Przeprobkowanie::kPolowaOkna, 1e-9);
        wyszlo += r.przetworz(we.data() + 2 * zrobione, n, wy.data() + 2 * wyszlo);
        zrobione += n;
    }
    ASSERT_EQ(wyszlo, 3000u - Przeprobkowanie::kPolowaOkna);
    for (std::size_t i = 0; i < 2 * wyszlo; ++i) {
        ASSERT_NEAR(wy[i], we[i], 1e-6) << i;
    }
}

TEST(Przeprobkowanie, WyczyszczoneZaczynaOdNowa) {
    Przeprobkowanie r;
    r.ustawKrok(0.999);
    std::vector<float> we(2 * 512, 0.25f);
    std::vector<float> wy(2 * 1024);
    r.przetworz(we.data(), 512, wy.data());
    r.wyczysc();
    EXPECT_DOUBLE_EQ(r.opoznienie(), 0);
    EXPECT_EQ(r.ileWyjdzie(512), static_cast<std::size_t>(std::ceil((512 - 16) / 0.999)));
    // Steps outside what any clock needs are held to 10 %.
    r.ustawKrok(3);
    EXPECT_DOUBLE_EQ(r.krok(), 1.1);
    r.ustawKrok(std::nan(""));
    EXPECT_DOUBLE_EQ(r.krok(), 1.1);
}
