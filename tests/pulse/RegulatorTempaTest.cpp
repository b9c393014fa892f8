#include "Tandorn/platform/pulse/RegulatorTempa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using platforma::pulse::RegulatorTempa;

namespace {

// A playback buffer between two clocks: the producer (the private sink)
// runs `dryf` faster than the consumer (the output device), the consumer
// takes our samples at the declared rate, and each reading jumps by up to a
// block. Gives the lowest and highest fill after the first minute.
std::pair<double, double> symuluj(double dryf, bool zRegulatorem, double sekundy,
                                  double poczatek = 0.04, double najmniejszyCel = 0) {
    const double fs = 48000;
    RegulatorTempa regulator(fs, najmniejszyCel);
    std::mt19937 los(7);
    std::uniform_real_distribution<double> blok(0, 512 / fs);
    double wypelnienie = poczatek;
    double tempo = fs;
    double najmniej = 1e9;
    double najwiecej = -1e9;
    const double dt = 512 / fs;
    for (double t = 0; t < sekundy; t += dt) {
        wypelnienie += dt * (dryf - (tempo / fs - 1.0));
        const double odczyt = wypelnienie + blok(los);
        if (zRegulatorem) {
            tempo = regulator.krok(odczyt, dt);
        }
        if (t > 60) {
            najmniej = std::min(najmniej, wypelnienie);
            najwiecej = std::max(najwiecej, wypelnienie);
        }
    }
    return {najmniej, najwiecej};
}

} // namespace

TEST(RegulatorTempa, TrzymaWypelnienieMimoDryfuZegarow) {
    for (const double dryf : {-200e-6, -50e-6, 0.0, 50e-6, 200e-6}) {
        SCOPED_TRACE(dryf);
        const auto [najmniej, najwiecej] = symuluj(dryf, true, 1800);
        // Around the fill it settled at (0.04 s), within ten milliseconds
        // (the readings jump by up to a block), for half an hour.
        EXPECT_GT(najmniej, 0.03);
        EXPECT_LT(najwiecej, 0.055);
    }
    // Without it, 50 ppm empties a 40 ms buffer within the half hour.
    const auto [najmniej, najwiecej] = symuluj(-50e-6, false, 1800);
    EXPECT_LT(najmniej, 0.0);
    static_cast<void>(najwiecej);
}

TEST(RegulatorTempa, KrotkiBuforRosnieDoNajmniejszegoCeluBezPrzestrzalu) {
    // A stream started with 20 ms queued, whose target is 100 ms: within the
    // first minute it has grown (by playing slower) and stays there, with
    // and without drift, overshooting by less than a block.
    for (const double dryf : {-200e-6, 0.0, 200e-6}) {
        SCOPED_TRACE(dryf);
        const auto [najmniej, najwiecej] = symuluj(dryf, true, 600, 0.02, 0.1);
        EXPECT_GT(najmniej, 0.085);
        EXPECT_LT(najwiecej, 0.11);
    }
}

TEST(RegulatorTempa, NajpierwUstalaCelPotemOgraniczaKorekte) {
    RegulatorTempa r(48000);
    // While the target settles, the nominal rate.
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(r.krok(0.03, 0.1), 48000);
    }
    EXPECT_NEAR(r.krok(0.03, 0.1), 48000, 1e-9);
    EXPECT_NEAR(r.cel(), 0.03, 1e-12);
    // A huge excess asks for at most 0.2 % faster, a huge lack at most slower.
    double tempo = 0;
    for (int i = 0; i < 100; ++i) {
        tempo = r.krok(10.0, 0.1);
    }
    EXPECT_NEAR(tempo, 48000 * (1 + RegulatorTempa::kNajwiecej), 1e-6);
    for (int i = 0; i < 5000; ++i) {
        tempo = r.krok(0.0, 0.1);
    }
    EXPECT_NEAR(tempo, 48000 * (1 - RegulatorTempa::kNajwiecej), 1e-6);
    // Nonsense readings change nothing.
    EXPECT_EQ(r.krok(NAN, 0.1), 48000);
    EXPECT_EQ(r.krok(0.03, 0), 48000);
}
