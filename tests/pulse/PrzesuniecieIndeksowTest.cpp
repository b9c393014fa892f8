#include "Tandorn/platform/pulse/PrzesuniecieIndeksow.h"

#include <gtest/gtest.h>

#include <cmath>

using platforma::pulse::PrzesuniecieIndeksow;

namespace {

// A cut leaves 62.7 ms queued at t = 10 s, 21.3 ms more are written, and
// the server's first figures come `poCzasie` later: the queue its indices
// show then, for how long the stream had been playing without a break, and
// the offset that follows.
struct Przypadek {
    const char* nazwa;
    double poCzasie;
    double kolejka;
    double graOd;
    double przesuniecie;
};

class PrzesuniecieIndeksowTest : public ::testing::TestWithParam<Przypadek> {};

TEST_P(PrzesuniecieIndeksowTest, MierzyTylkoGdyDanePokazujaCiecie) {
    const Przypadek& p = GetParam();
    PrzesuniecieIndeksow indeksy;
    indeksy.poCieciu(0.0627, 10.0);
    indeksy.dopisano(0.0213);
    indeksy.sprawdz(p.kolejka, p.graOd, 10.0 + p.poCzasie);
    EXPECT_NEAR(indeksy.wartosc(), p.przesuniecie, 1e-9);
    if (!std::isnan(p.kolejka)) {
        EXPECT_NEAR(indeksy.popraw(p.kolejka), p.kolejka - p.przesuniecie, 1e-9);
    }
}

// 84 ms given, 20 ms played: 64 ms expected.
INSTANTIATE_TEST_SUITE_P(, PrzesuniecieIndeksowTest,
                         ::testing::Values(
                             // Within the scatter of the sink's render cycle: taken as it is.
                             Przypadek{"Zgodne", 0.02, 0.064 + 0.03, 5.0, 0},
                             Przypadek{"KrotszeWGranicach", 0.02, 0.064 - 0.04, 5.0, 0},
                             // PipeWire's read index behind by 0.3 s after a stall.
                             Przypadek{"IndeksOdczytuWTyle", 0.02, 0.364, 5.0, 0.3},
                             Przypadek{"IndeksOdczytuWPrzod", 0.02, 0.004, 0.03, -0.06},
                             // Not playing: nothing to compare with.
                             Przypadek{"NieGra", 0.02, 0.9, 0, 0},
                             Przypadek{"BrakDanych", 0.02, std::nan(""), 5.0, 0},
                             // Cut while still prebuffering at the start, playing for 5 ms when
                             // the figures came 80 ms later: all but those 5 ms are still queued.
                             // (Taken as an offset, 0.146 s of it once, this made the equalized
                             // sound's anchors 150 ms early.)
                             Przypadek{"ZaczeloGracPoCieciu", 0.08, 0.079, 0.005, 0},
                             // The first figures came seconds later (a server that stopped again,
                             // or plays in bursts): 0.667 s queued against -0.4 s expected made
                             // every later queue read empty.
                             Przypadek{"DaneZaPozno", 3.97, 0.667, 10.0, 0},
                             // Figures that say it played past what it was given.
                             Przypadek{"WyschlaOdCiecia", 0.2, 0.35, 5.0, 0}),
                         [](const auto& przypadek) { return std::string(przypadek.param.nazwa); });

TEST(PrzesuniecieIndeksow, MierzyRazNaCiecieINowymCieciemOdNowa) {
    PrzesuniecieIndeksow indeksy;
    indeksy.poCieciu(0.0627, 10.0);
    indeksy.sprawdz(0.0627 + 0.3, 5.0, 10.0);
    EXPECT_NEAR(indeksy.wartosc(), 0.3, 1e-9);
    // Later figures are read with the offset, not measured again.
    indeksy.sprawdz(0.0627, 5.0, 10.1);
    EXPECT_NEAR(indeksy.wartosc(), 0.3, 1e-9);
    // A figure that comes too late for its cut leaves the offset as it was.
    indeksy.poCieciu(0.0627, 20.0);
    indeksy.sprawdz(1.0, 5.0, 21.0);
    EXPECT_NEAR(indeksy.wartosc(), 0.3, 1e-9);
    // The next cut, whose figures fit, measures the indices right again.
    indeksy.poCieciu(0.0627, 30.0);
    indeksy.sprawdz(0.0627, 5.0, 30.0);
    EXPECT_EQ(indeksy.wartosc(), 0);
}

// Between a cut and the server's first figures after it, the write index is
// unusable (NaN figures), and the queue is what the cut left as counted here:
// the equalizer's hand-back, asked right after its last block was cut, once
// read no queue at all and gave the players' streams back at once, to play
// together with the filtered copy still queued.
TEST(PrzesuniecieIndeksow, KolejkaPoCieciuDoPierwszychDanych) {
    PrzesuniecieIndeksow indeksy;
    EXPECT_TRUE(std::isnan(indeksy.kolejkaPoCieciu(10.0)));
    indeksy.poCieciu(0.0627, 10.0);
    indeksy.dopisano(0.0213);
    EXPECT_NEAR(indeksy.kolejkaPoCieciu(10.0), 0.084, 1e-9);
    EXPECT_NEAR(indeksy.kolejkaPoCieciu(10.03), 0.054, 1e-9);
    // Figures not usable yet: still counted here.
    indeksy.sprawdz(std::nan(""), 5.0, 10.03);
    EXPECT_NEAR(indeksy.kolejkaPoCieciu(10.05), 0.034, 1e-9);
    // Too long after the cut for the count to hold.
    EXPECT_TRUE(std::isnan(indeksy.kolejkaPoCieciu(10.0 + PrzesuniecieIndeksow::kWaznosc + 0.01)));
    // Once the server's figures came, they are what is read.
    indeksy.sprawdz(0.034, 5.0, 10.05);
    EXPECT_TRUE(std::isnan(indeksy.kolejkaPoCieciu(10.06)));
}

} // namespace
