#include "Tandorn/platform/pulse/RegulatorTempa.h"
#include "Tandorn/platform/pulse/OcenaKolejki.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using platforma::pulse::OcenaKolejki;
using platforma::pulse::RegulatorTempa;

namespace {

// The largest departure of the queue read from its target, each averaged
// over a second's readings (`wSekundzie` of them).
struct NajdalejOdCelu {
    int wSekundzie;
    double suma = 0;
    int ile = 0;
    double najdalej = 0;

    void dodaj(double odchylka) {
        suma += odchylka;
        if (++ile == wSekundzie) {
            najdalej = std::max(najdalej, std::fabs(suma / ile));
            suma = 0;
            ile = 0;
        }
    }
};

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
    NajdalejOdCelu odCelu{94};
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
            odCelu.dodaj(odczyt - regulator.cel());
        }
    }
    u.sredniBlad = n > 0 ? suma / n : 1;
    u.najdalejKolejki = odCelu.najdalej;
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

namespace {

// The equalizer's stream on a server as it is: the output sink renders
// `kCykl` at once from the stream's queue whenever what it rendered before
// has played, so its own part falls from the cycle to nothing and the queue
// drops by the cycle at each render. The whole latency is read smoothly
// (interpolated) before each block is written; the sink's part comes with
// the timing updates, a tenth of a second apart, and is held between them.
// The stream starts playing once its prebuffer is queued.
struct Serwer {
    static constexpr double kFs = 48000;
    static constexpr double kBlok = 512 / kFs;
    static constexpr double kCykl = 1090 / kFs; // about 22.7 ms, as a null sink renders
    static constexpr double kPrebuf = 2048 / kFs;

    double dryf = 0;      // the output's clock against ours, relative
    double kolejka = 0;   // s, in the stream's buffer
    double odbiornik = 0; // s, rendered by the sink and not yet played
    double podany = 0;    // the sink's part as the last timing update gave it
    double aktualizacja = -1;
    bool gra = false;

    // Time passes by a block and a block played at `tempo` goes in.
    void krok(double t, double tempo) {
        if (gra) {
            odbiornik -= kBlok * (1 + dryf);
            while (odbiornik <= 0) {
                odbiornik += kCykl;
                kolejka -= kCykl;
            }
        }
        kolejka += kBlok / (tempo / kFs);
        if (!gra && kolejka >= kPrebuf) {
            gra = true;
        }
        if (t - aktualizacja >= 0.1) {
            podany = odbiornik;
            aktualizacja = t;
        }
    }
};

struct Przebieg2 {
    double ustaloneOd = 0;      // s: from then on the rate within 30 ppm of the needed one
    double najdalejTempa = 0;   // largest |rate - needed| over the last five minutes, ppm
    double najdalejKolejki = 0; // largest |queue read over a second - target| then, s
};

// Ten minutes from the stream's start; `skok` more queued at once at two
// minutes (a burst the output took late); `spadek` more queued at the start,
// gone evenly over the first 15 s of playing (a server easing into its own
// period).
Przebieg2 sesja(double dryf, double skok = 0, double spadek = 0) {
    const double fs = Serwer::kFs;
    RegulatorTempa regulator(fs, Serwer::kPrebuf);
    OcenaKolejki ocena;
    Serwer s;
    s.dryf = dryf;
    std::mt19937 los(5);
    // The loop's thread reads the latency a little late now and then.
    std::uniform_real_distribution<double> spoznienie(0, 0.001);
    double tempo = fs;
    Przebieg2 p;
    NajdalejOdCelu odCelu{94};
    double poczatek = -1;
    const double sekundy = 600;
    for (double t = 0; t < sekundy; t += Serwer::kBlok) {
        if (skok > 0 && t >= 120 && t < 120 + Serwer::kBlok) {
            s.kolejka += skok;
        }
        s.krok(t, tempo);
        if (!s.gra) {
            continue;
        }
        if (poczatek < 0) {
            poczatek = t;
            s.kolejka += spadek;
        }
        if (t - poczatek < 15) {
            s.kolejka -= spadek * Serwer::kBlok / 15;
        }
        const double opoznienie = s.kolejka + s.odbiornik - spoznienie(los);
        const double kolejka = ocena.ocen(t, opoznienie, s.podany);
        tempo = regulator.krok(kolejka, Serwer::kBlok, ocena.odbiornik());
        const double ppm = std::fabs(tempo / fs - 1.0 + dryf) * 1e6;
        if (ppm > 30) {
            p.ustaloneOd = t;
        }
        if (t >= sekundy - 300) {
            p.najdalejTempa = std::max(p.najdalejTempa, ppm);
            odCelu.dodaj(kolejka - regulator.cel());
        }
    }
    p.najdalejKolejki = odCelu.najdalej;
    return p;
}

} // namespace

// The same on a server whose sink renders in cycles: with the clocks
// together the rate stays at nominal from the moment the target settles
// (the reading's jumps with the render cycle and the stream's start do
// not move it), and with a drift or a burst it follows and settles again.
TEST(RegulatorTempa, NaSerwerzeZCyklemRenderuUstalaSieITrzyma) {
    struct Przypadek {
        const char* nazwa;
        double dryf;
        double skok;
        double spadek;
        double ustaloneDo; // s
    };
    const Przypadek przypadki[] = {
        {"no drift", 0, 0, 0, RegulatorTempa::kUstalanie + 1},
        {"output 100 ppm fast", 100e-6, 0, 0, 240},
        {"output 100 ppm slow", -100e-6, 0, 0, 240},
        {"output 250 ppm fast", 250e-6, 0, 0, 240},
        {"output 250 ppm slow", -250e-6, 0, 0, 240},
        {"no drift, 25 ms more queued at 2 min", 0, 0.025, 0, 300},
        {"no drift, 20 ms more queued at the start, gone in 15 s", 0, 0, 0.020, 21},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const auto w = sesja(p.dryf, p.skok, p.spadek);
        EXPECT_LT(w.ustaloneOd, p.ustaloneDo);
        EXPECT_LT(w.najdalejTempa, 30);
        EXPECT_LT(w.najdalejKolejki, 0.004);
    }
}

// The queue read against the sink's part of the last timing update jumps
// by up to the render cycle; against its average over seconds it keeps
// within a millisecond and a half.
TEST(OcenaKolejki, NieSkaczeZCyklemRenderu) {
    Serwer s;
    OcenaKolejki ocena;
    double najmniej = 1;
    double najwiecej = 0;
    double surowaNajmniej = 1;
    double surowaNajwiecej = 0;
    for (double t = 0; t < 60; t += Serwer::kBlok) {
        s.krok(t, Serwer::kFs);
        const double opoznienie = s.kolejka + s.odbiornik;
        const double k = ocena.ocen(t, opoznienie, s.podany);
        if (t > 3 * OcenaKolejki::kUsrednianie) {
            najmniej = std::min(najmniej, k);
            najwiecej = std::max(najwiecej, k);
            surowaNajmniej = std::min(surowaNajmniej, opoznienie - s.podany);
            surowaNajwiecej = std::max(surowaNajwiecej, opoznienie - s.podany);
        }
    }
    EXPECT_GT(surowaNajwiecej - surowaNajmniej, 0.015);
    EXPECT_LT(najwiecej - najmniej, 0.0015);
}

// The output sink runs at its long default latency until the stream's own
// request lowers it: the part read from before the fall is no measure of
// the sink afterwards, and a queue that then grows (a stall's backlog) is
// read as it is at once, not seconds later as the average follows down.
TEST(OcenaKolejki, CzesciOdbiornikaSprzedSpadkuOpoznieniaNieLiczy) {
    OcenaKolejki ocena;
    double kolejka = 0.05;
    double najdalej = 0;
    for (double t = 0; t < 15; t += Serwer::kBlok) {
        const double odbiornik = t < 1 ? 1.9 : 0.01;
        if (t >= 4 && t < 4 + Serwer::kBlok) {
            kolejka += 0.3;
        }
        const double k = ocena.ocen(t, kolejka + odbiornik, odbiornik);
        najdalej = std::max(najdalej, std::fabs(k - kolejka));
    }
    EXPECT_LT(najdalej, 0.001);
}

namespace {

// A server that takes its whole period from the stream's queue at the
// period's start and reports no part of it as the sink's (PipeWire): the
// queue read at a fixed point of the period sits up to a period below what
// the stream started with. Our blocks come each `kBlok`; the output's
// periods begin `faza` seconds after ours.
struct OdOkresu {
    double najdalejTempa = 0;   // largest |rate - nominal| from a second after the target, ppm
    double najdalejKolejki = 0; // largest |queue read over a second - target| then, s
    double brak = 0;            // refilled at once when the target was fixed, s
};

OdOkresu odOkresu(double okres, double faza, bool dopelniaj) {
    constexpr double kFs = 48000;
    constexpr double kBlok = 1024 / kFs;
    constexpr double kPrebuf = 2048 / kFs;
    RegulatorTempa regulator(kFs, kPrebuf);
    std::mt19937 los(3);
    std::uniform_real_distribution<double> szum(0, 0.0002);
    double kolejka = 0;
    double nastepnyOkres = faza;
    bool gra = false;
    double tempo = kFs;
    double ustalonyOd = -1;
    NajdalejOdCelu odCelu{47};
    OdOkresu w;
    for (double t = 0; t < 300; t += kBlok) {
        for (; nastepnyOkres <= t; nastepnyOkres += okres) {
            if (gra) {
                kolejka -= okres;
            }
        }
        const double odczyt = kolejka + szum(los);
        tempo = regulator.krok(odczyt, kBlok);
        if (const double brak = regulator.brakDoCelu(); brak > 0 && dopelniaj) {
            // What the capture does: the newest sound once more.
            kolejka += brak;
            w.brak = brak;
        }
        kolejka += kBlok / (tempo / kFs);
        gra = gra || kolejka >= kPrebuf;
        if (ustalonyOd < 0 && regulator.cel() >= 0) {
            ustalonyOd = t;
        }
        if (ustalonyOd >= 0 && t > ustalonyOd + 1) {
            w.najdalejTempa = std::max(w.najdalejTempa, std::fabs(tempo / kFs - 1.0) * 1e6);
            odCelu.dodaj(odczyt - regulator.cel());
        }
    }
    w.najdalejKolejki = odCelu.najdalej;
    return w;
}

} // namespace

// The queue settles a period below the smallest target there: the shortfall
// is refilled as the target is fixed, and from then on the rate stays near
// nominal and the queue on its target (grown at the largest correction
// instead, it took a minute and more).
TEST(RegulatorTempa, NaSerwerzeBioracymCalyOkresDopelniaOdRazu) {
    struct Przypadek {
        const char* nazwa;
        double okres; // s
        double faza;  // s
    };
    const Przypadek przypadki[] = {
        {"period 1024, just after our block", 1024 / 48000.0, 0.001},
        {"period 1024, half a period after", 1024 / 48000.0, 0.0107},
        {"period 2048, just after our block", 2048 / 48000.0, 0.001},
        {"period 2048, half a period after", 2048 / 48000.0, 0.0213},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const auto w = odOkresu(p.okres, p.faza, true);
        EXPECT_GT(w.brak, RegulatorTempa::kMartwaStrefa);
        EXPECT_LT(w.najdalejTempa, 30);
        EXPECT_LT(w.najdalejKolejki, 0.003);
    }
    // The shortfall is given once; a caller that does not refill it has the
    // queue grown by the rate as before.
    const auto bez = odOkresu(1024 / 48000.0, 0.001, false);
    EXPECT_GT(bez.najdalejTempa, 250);
}
