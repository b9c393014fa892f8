#include "Tandorn/platform/pulse/RegulatorTempa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using platforma::pulse::RegulatorTempa;

namespace {

// A playback buffer between two clocks: the producer (the private sink)
// runs `dryf` faster than the consumer (the output device), the consumer
// takes our samples at the rate they are played at, and each reading jumps by up to a
// block. Gives the lowest and highest fill after `od` seconds, and the
// largest departure of the rate from the one that matches the drift (a
// wobble of pitch, relative).
struct Przebieg {
    double najmniej = 1e9;
    double najwiecej = -1e9;
    double wahanie = 0;
};

Przebieg symuluj(double dryf, bool zRegulatorem, double sekundy, double poczatek = 0.04,
                 double najmniejszyCel = 0, double od = 60) {
    const double fs = 48000;
    RegulatorTempa regulator(fs, najmniejszyCel);
    std::mt19937 los(7);
    std::uniform_real_distribution<double> blok(0, 512 / fs);
    double wypelnienie = poczatek;
    double tempo = fs;
    Przebieg wynik;
    const double dt = 512 / fs;
    for (double t = 0; t < sekundy; t += dt) {
        wypelnienie += dt * (dryf - (tempo / fs - 1.0));
        const double odczyt = wypelnienie + blok(los);
        if (zRegulatorem) {
            tempo = regulator.krok(odczyt, dt);
        }
        if (t > od) {
            wynik.najmniej = std::min(wynik.najmniej, wypelnienie);
            wynik.najwiecej = std::max(wynik.najwiecej, wypelnienie);
        }
        if (t > sekundy / 2) {
            wynik.wahanie = std::max(wynik.wahanie, std::fabs(tempo / fs - 1.0 - dryf));
        }
    }
    return wynik;
}

} // namespace

TEST(RegulatorTempa, TrzymaWypelnienieMimoDryfuZegarow) {
    for (const double dryf : {-200e-6, -50e-6, 0.0, 50e-6, 200e-6}) {
        SCOPED_TRACE(dryf);
        const auto p = symuluj(dryf, true, 1800);
        // Around the fill it settled at (0.04 s), within ten milliseconds
        // (the readings jump by up to a block), for half an hour.
        EXPECT_GT(p.najmniej, 0.03);
        EXPECT_LT(p.najwiecej, 0.055);
        // Once settled, the readings' jumps do not reach the pitch: the rate
        // keeps within 40 ppm (a fifteenth of a cent) of the one the drift needs.
        EXPECT_LT(p.wahanie, 40e-6);
    }
    // Without it, 50 ppm empties a 40 ms buffer within the half hour.
    EXPECT_LT(symuluj(-50e-6, false, 1800).najmniej, 0.0);
}

namespace {

// A stream as it starts: empty, it plays once the prebuffer is written
// (what the first readings see), each reading taken before a block is
// written and up to a block above the fill left then. From `skokOd`
// seconds on, every reading is `skok` higher than the fill (the server's
// figure moved) or, with `prawdziwy`, the fill itself jumps once by it.
struct Przypadek {
    const char* nazwa;
    double dryf;
    double skok = 0;
    bool prawdziwy = false;
    double skokOd = 60;
    double ustaloneDo = 120; // s: the rate within 30 ppm from then on
};

struct Ustalenie {
    double najdalejTempa = 0;   // largest |rate - needed rate| at the end, relative
    double sredniBlad = 0;      // mean reading minus target at the end, s
    double najdalejKolejki = 0; // largest |reading smoothed over a second - target|, s
    double ustaloneOd = 0;      // s: from then on the rate kept within 30 ppm of the needed one
};

Ustalenie ustal(const Przypadek& p, double sekundy, double koncowka) {
    const double fs = 48000;
    const double dt = 512 / fs;
    const double prebuf = 2048 / fs;
    RegulatorTempa regulator(fs, prebuf);
    std::mt19937 los(11);
    std::uniform_real_distribution<double> blok(0, dt);
    double wypelnienie = 0;
    bool gra = false;
    double tempo = fs;
    bool skoczyl = false;
    Ustalenie u;
    double suma = 0;
    int n = 0;
    double sekunda = 0;
    int wSekundzie = 0;
    for (double t = 0; t < sekundy; t += dt) {
        if (p.prawdziwy && !skoczyl && t >= p.skokOd) {
            wypelnienie += p.skok;
            skoczyl = true;
        }
        const double odczyt =
            wypelnienie + blok(los) + (!p.prawdziwy && t >= p.skokOd ? p.skok : 0);
        tempo = regulator.krok(odczyt, dt);
        // The block goes in, shortened or lengthened by the rate; the
        // output takes its own clock's worth once playing.
        wypelnienie += dt / (tempo / fs);
        gra = gra || wypelnienie >= prebuf;
        if (std::fabs(tempo / fs - 1.0 + p.dryf) > 30e-6) {
            u.ustaloneOd = t;
        }
        if (gra) {
            wypelnienie -= dt * (1 + p.dryf);
        }
        if (t >= sekundy - koncowka) {
            u.najdalejTempa = std::max(u.najdalejTempa, std::fabs(tempo / fs - 1.0 + p.dryf));
            suma += odczyt - regulator.cel();
            ++n;
            sekunda += odczyt - regulator.cel();
            if (++wSekundzie == 94) {
                u.najdalejKolejki = std::max(u.najdalejKolejki, std::fabs(sekunda / wSekundzie));
                sekunda = 0;
                wSekundzie = 0;
            }
        }
    }
    u.sredniBlad = n > 0 ? suma / n : 1;
    return u;
}

} // namespace

// A session from the stream's start: with the clocks together the rate
// settles near nominal and the queue on its target; with a drift, near the
// rate the drift needs; after a jump of the reading or of the queue, back
// there. Ten minutes, judged over the last five.
TEST(RegulatorTempa, UstalaSieBliskoCeluITempa) {
    const Przypadek przypadki[] = {
        {"no drift", 0},
        {"no drift, 40 ms more queued in the first second", 0, 0.040, true, 0.5},
        {"output 200 ppm fast", 200e-6, 0, false, 60, 240},
        {"output 200 ppm slow", -200e-6, 0, false, 60, 240},
        {"reading 20 ms higher from 1 min", 0, 0.020, false, 60, 300},
        {"reading 15 ms lower from 1 min", 100e-6, -0.015, false, 60, 300},
        {"queue 25 ms longer at 1 min", 0, 0.025, true, 60, 300},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const auto u = ustal(p, 600, 300);
        EXPECT_LT(u.ustaloneOd, p.ustaloneDo);
        EXPECT_LT(u.najdalejTempa, 30e-6);
        EXPECT_LT(std::fabs(u.sredniBlad), 0.002);
        EXPECT_LT(u.najdalejKolejki, 0.004);
    }
}

TEST(RegulatorTempa, KrotkiBuforRosnieDoNajmniejszegoCeluBezPrzestrzalu) {
    // A stream started with 40 ms queued, whose target is 70 ms: within ten
    // minutes it has grown (by playing slower, even against a drift that
    // empties it) and stays there, overshooting by less than a block.
    for (const double dryf : {-200e-6, 0.0, 200e-6}) {
        SCOPED_TRACE(dryf);
        const auto p = symuluj(dryf, true, 1200, 0.04, 0.07, 600);
        EXPECT_GT(p.najmniej, 0.06);
        EXPECT_LT(p.najwiecej, 0.08);
    }
}

TEST(RegulatorTempa, NajpierwUstalaCelPotemOgraniczaKorekte) {
    RegulatorTempa r(48000);
    // While the target settles, the nominal rate (steps of an exact binary
    // fraction, so that their sum reaches the settling time exactly).
    const int kroki = static_cast<int>(std::lround(RegulatorTempa::kUstalanie / 0.125));
    for (int i = 0; i < kroki - 1; ++i) {
        EXPECT_EQ(r.krok(0.03, 0.125), 48000);
    }
    EXPECT_NEAR(r.krok(0.03, 0.125), 48000, 1e-9);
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
