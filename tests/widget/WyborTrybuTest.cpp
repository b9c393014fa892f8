/*
 * Pins the sizes at which Uklad changes from one mode to another, and the widths at which the
 * toolbar gains icons. Most cases come in pairs just below and exactly at a limit, so moving a
 * limit or swapping >= for > fails a named case. The layouts are built straight from numbers,
 * without a widget. The last test follows one effect of the icon count: in mini the transport row
 * and the title move with the leftmost icon.
 */
#include "tests/widget/OpisUkladu.h"

#include <gtest/gtest.h>

using widzet::IdPrzycisku;
using widzet::TrybUkladu;
using widzet::Uklad;

namespace {

struct PrzypadekTrybu {
    double W;
    double H;
    bool bezFali;
    TrybUkladu tryb;
};

void PrintTo(const PrzypadekTrybu& p, std::ostream* os) {
    opis::rozmiar(os, p.W, p.H, p.bezFali ? " bezFali" : "");
}

class WyborTrybu : public ::testing::TestWithParam<PrzypadekTrybu> {};

TEST_P(WyborTrybu, ChoosesTheModeOfTheSize) {
    const auto& p = GetParam();
    EXPECT_EQ(Uklad::trybDla(p.W, p.H, p.bezFali), p.tryb);
    // The static choice and the mode stored by the constructor must agree, or callers asking for a
    // mode in advance would get another layout than the one built.
    EXPECT_EQ(Uklad(p.W, p.H, p.bezFali, false).tryb, p.tryb);
}

// With a wave, mini ends at height 150. Portrait needs both a height of 460 and more than 1.05 x
// the width: 300 x 459.9 passes the ratio (315) but not the height, so it stays standard. duzy
// starts at 480 x 250 and pelny at 700 x 400, where both sides must reach the limit: 900 x 399 is
// still duzy.
INSTANTIATE_TEST_SUITE_P(
    ZFala, WyborTrybu,
    ::testing::Values(PrzypadekTrybu{600, 149.9, false, TrybUkladu::mini},
                      PrzypadekTrybu{600, 150, false, TrybUkladu::standard},
                      // 460 > 1.05 x 438 = 459.9, but not above 1.05 x 440 = 462.
                      PrzypadekTrybu{438, 460, false, TrybUkladu::pionowy},
                      PrzypadekTrybu{440, 460, false, TrybUkladu::standard},
                      PrzypadekTrybu{300, 459.9, false, TrybUkladu::standard},
                      // Exactly 1.05 x the width is not portrait.
                      PrzypadekTrybu{480, 504, false, TrybUkladu::duzy},
                      PrzypadekTrybu{480, 504.1, false, TrybUkladu::pionowy},
                      PrzypadekTrybu{480, 249.9, false, TrybUkladu::standard},
                      PrzypadekTrybu{480, 250, false, TrybUkladu::duzy},
                      PrzypadekTrybu{479.9, 300, false, TrybUkladu::standard},
                      PrzypadekTrybu{477, 300, false, TrybUkladu::standard},
                      PrzypadekTrybu{900, 399, false, TrybUkladu::duzy},
                      PrzypadekTrybu{900, 400, false, TrybUkladu::pelny},
                      PrzypadekTrybu{699.9, 450, false, TrybUkladu::duzy},
                      PrzypadekTrybu{700, 450, false, TrybUkladu::pelny},
                      PrzypadekTrybu{800, 340, false, TrybUkladu::duzy}));

// Without a wave the height limits are lower: mini ends at 100, portrait starts at 400 and duzy at
// 200. 380 x 399.9 passes the ratio (399) but not the height, while 400 x 420 equals 1.05 x 400
// and is not portrait. 800 x 340 is pelny here but duzy with a wave.
INSTANTIATE_TEST_SUITE_P(BezFali, WyborTrybu,
                         ::testing::Values(PrzypadekTrybu{600, 99, true, TrybUkladu::mini},
                                           PrzypadekTrybu{600, 99.9, true, TrybUkladu::mini},
                                           PrzypadekTrybu{600, 100, true, TrybUkladu::standard},
                                           PrzypadekTrybu{380, 400, true, TrybUkladu::pionowy},
                                           PrzypadekTrybu{380, 399.9, true, TrybUkladu::standard},
                                           PrzypadekTrybu{400, 420, true, TrybUkladu::standard},
                                           PrzypadekTrybu{800, 199.9, true, TrybUkladu::standard},
                                           PrzypadekTrybu{800, 200, true, TrybUkladu::duzy},
                                           PrzypadekTrybu{800, 330, true, TrybUkladu::duzy},
                                           PrzypadekTrybu{800, 340, true, TrybUkladu::pelny},
                                           PrzypadekTrybu{699, 340, true, TrybUkladu::duzy},
                                           PrzypadekTrybu{479.9, 300, true, TrybUkladu::standard}));

// Without the flag these sizes would give mini, pionowy and pelny, for either value of bezFali.
TEST(WyborTrybu, WaveOnlyFlagWinsOverEverySizeAndOverBezFali) {
    for (const bool bezFali : {false, true}) {
        for (const auto& [W, H] : {std::pair{160.0, 64.0}, {400.0, 900.0}, {1000.0, 600.0}}) {
            EXPECT_EQ(Uklad(W, H, bezFali, true).tryb, TrybUkladu::samaFala) << W << " x " << H;
        }
    }
}

TEST(TrybUkladu, TextValues) {
    EXPECT_EQ(tekst(TrybUkladu::mini), "mini");
    EXPECT_EQ(tekst(TrybUkladu::standard), "standard");
    EXPECT_EQ(tekst(TrybUkladu::duzy), "duzy");
    EXPECT_EQ(tekst(TrybUkladu::pelny), "pelny");
    EXPECT_EQ(tekst(TrybUkladu::pionowy), "pionowy");
    EXPECT_EQ(tekst(TrybUkladu::samaFala), "samaFala");
}

// The toolbar's dimming and equalizer icons appear at widths 380 and 440 in every mode that
// can be that narrow.
struct PrzypadekNarzedzi {
    TrybUkladu tryb;
    double H;
    bool samaFala;
};

void PrintTo(const PrzypadekNarzedzi& p, std::ostream* os) {
    widzet::PrintTo(p.tryb, os);
}

class ProgiNarzedzi : public ::testing::TestWithParam<PrzypadekNarzedzi> {};

TEST_P(ProgiNarzedzi, DimmingFrom380EqualizerFrom440) {
    const auto& p = GetParam();
    const auto ikony = [&](double W) {
        const Uklad u(W, p.H, false, p.samaFala);
        EXPECT_EQ(u.tryb, p.tryb) << W;
        auto ids = opis::identyfikatory(u);
        // Keeps the toolbar icons by relying on the enum's order: their ids stand before losowo.
        // An id newly declared before losowo would turn up in these lists if the layout has it.
        // The vectors are compared in order, so the sequence of icons is checked too.
        std::erase_if(ids, [](IdPrzycisku id) { return id >= IdPrzycisku::losowo; });
        return ids;
    };
    using enum IdPrzycisku;
    EXPECT_EQ(ikony(379.9), (std::vector{zamknij, wyglad}));
    EXPECT_EQ(ikony(380), (std::vector{zamknij, wyglad, przygaszanie}));
    EXPECT_EQ(ikony(439.9), (std::vector{zamknij, wyglad, przygaszanie}));
    EXPECT_EQ(ikony(440), (std::vector{zamknij, wyglad, przygaszanie, korektor}));
}

// duzy and pelny are absent because they start at widths 480 and 700. The height of 900 keeps
// pionowy at all four widths, since even 1.05 x 440 is just 462.
INSTANTIATE_TEST_SUITE_P(Tryby, ProgiNarzedzi,
                         ::testing::Values(PrzypadekNarzedzi{TrybUkladu::samaFala, 300, true},
                                           PrzypadekNarzedzi{TrybUkladu::mini, 120, false},
                                           PrzypadekNarzedzi{TrybUkladu::standard, 200, false},
                                           PrzypadekNarzedzi{TrybUkladu::pionowy, 900, false}));

// L, the x of the leftmost icon, is one step further left for each icon added; mini places its
// transport row and texts from it.
TEST(ProgiNarzedzi, MiniRowFollowsTheLeftmostIcon) {
    struct Przypadek {
        double W;
        double L;
    };
    // Two icons take one step of 32, three take 64 and four 96. So L falls from 309.9 to 278
    // between widths 379.9 and 380, and the title shrinks from 151.9 to 120.
    for (const auto& p : {Przypadek{379.9, 379.9 - 10 - 28 - 32},
                          Przypadek{380, 380 - 10 - 28 - 64}, Przypadek{440, 440 - 10 - 28 - 96}}) {
        const Uklad u(p.W, 120, false, false);
        SCOPED_TRACE(p.W);
        // Counts from the end, so exactly three entries must follow the leftmost icon in
        // przyciski; adding a button after it shifts this index.
        EXPECT_DOUBLE_EQ(u.przyciski.at(u.przyciski.size() - 4).r.x(), p.L);
        EXPECT_DOUBLE_EQ(opis::przycisk(u, IdPrzycisku::poprzedni)->at(0), p.L - 90);
        EXPECT_DOUBLE_EQ(opis::przycisk(u, IdPrzycisku::nastepny)->at(0), p.L - 34);
        EXPECT_DOUBLE_EQ(u.tytul.r.width(), p.L - 98 - 60);
    }
}

} // namespace
