#include "Tandorn/platform/pulse/OdczytyPoPrzestoju.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

using platforma::pulse::OdczytyPoPrzestoju;

namespace {

constexpr double kOkres = 1024 / 48000.0; // a PipeWire period

// A stall seen at t = 100 s, a window of 2 s; one fresh reading each tenth
// of a second from 0.2 s after it on, and what is to be made up then.
struct Przypadek {
    const char* nazwa;
    std::vector<double> odczyty; // the queue less its target, s
    double poprawka;
};

class OdczytyPoPrzestojuTest : public ::testing::TestWithParam<Przypadek> {};

TEST_P(OdczytyPoPrzestojuTest, MedianaOknaRobionaRazPoSekundzie) {
    const Przypadek& p = GetParam();
    OdczytyPoPrzestoju odczyty;
    odczyty.zacznij(100.0, 102.0);
    double poprawka = 0;
    int rozstrzygniete = 0;
    for (std::size_t i = 0; 100.2 + 0.1 * static_cast<double>(i) < 104.0; ++i) {
        const double teraz = 100.2 + 0.1 * static_cast<double>(i);
        if (i < p.odczyty.size()) {
            odczyty.dodaj(teraz, p.odczyty[i]);
        }
        if (const double d = odczyty.rozstrzygnij(teraz); d != 0) {
            // Never before a second has passed, and once.
            EXPECT_GE(teraz, 100.0 + OdczytyPoPrzestoju::kPo);
            poprawka = d;
            ++rozstrzygniete;
        }
    }
    EXPECT_NEAR(poprawka, p.poprawka, 1e-12);
    EXPECT_LE(rozstrzygniete, 1);
}

INSTANTIATE_TEST_SUITE_P(
    , OdczytyPoPrzestojuTest,
    ::testing::Values(
        // The held-up sound landed a period over the target (the 30 ms bound
        // of the single readings let it stay), a few readings a period off
        // either way: the period is dropped.
        Przypadek{
            "OkresZaDuzo",
            {kOkres, kOkres, 2 * kOkres, kOkres, 0, kOkres, kOkres, kOkres, kOkres, 2 * kOkres},
            kOkres},
        Przypadek{
            "ZaMalo", {-0.008, -0.009, -0.008, -0.007, -0.030, -0.008, -0.008, -0.008}, -0.008},
        // Odd readings nearly half the time do not move it.
        Przypadek{"MimoPolowyOdstajacych",
                  {0.004, 0.025, 0.004, 0.025, 0.004, -0.017, 0.004, 0.025, 0.004, 0.004},
                  0.004},
        // Within a few ms: left to the rate controller.
        Przypadek{"WGranicach", {0.002, 0.002, 0.0025, 0.001, 0.002, 0.002, 0.002}, 0},
        // Too few readings in the whole window (repeated cuts, a server
        // answering seldom): nothing is guessed.
        Przypadek{"ZaMaloOdczytow", {0.02, 0.02, 0.02, 0.02, 0.02}, 0}),
    [](const auto& przypadek) { return std::string(przypadek.param.nazwa); });

// A cut or refill in the window: the readings before it count no more, and
// the decision waits for enough after it.
TEST(OdczytyPoPrzestoju, PoCieciuLiczaTylkoNoweOdczyty) {
    OdczytyPoPrzestoju odczyty;
    odczyty.zacznij(10.0, 12.0);
    double teraz = 10.1;
    for (int i = 0; i < 8; ++i, teraz += 0.1) {
        odczyty.dodaj(teraz, 0.025);
    }
    odczyty.wyczysc();
    for (int i = 0; i < 5; ++i, teraz += 0.1) {
        odczyty.dodaj(teraz, 0.005);
        EXPECT_EQ(odczyty.rozstrzygnij(teraz), 0.0);
    }
    odczyty.dodaj(teraz, 0.005);
    EXPECT_DOUBLE_EQ(odczyty.rozstrzygnij(teraz), 0.005);
}

// Readings outside a window (none started, or after its end) are not kept;
// a new stall starts afresh.
TEST(OdczytyPoPrzestoju, TylkoWOknie) {
    OdczytyPoPrzestoju odczyty;
    for (int i = 0; i < 10; ++i) {
        odczyty.dodaj(1.0 + 0.1 * i, 0.02);
    }
    EXPECT_EQ(odczyty.rozstrzygnij(3.0), 0.0);
    odczyty.zacznij(5.0, 7.0);
    for (int i = 0; i < 10; ++i) {
        odczyty.dodaj(7.0 + 0.1 * i, 0.02);
    }
    EXPECT_EQ(odczyty.rozstrzygnij(8.0), 0.0);
    odczyty.zacznij(10.0, 12.0);
    for (int i = 0; i < 10; ++i) {
        odczyty.dodaj(10.1 + 0.1 * i, -0.02);
    }
    EXPECT_DOUBLE_EQ(odczyty.rozstrzygnij(11.1), -0.02);
}

} // namespace
