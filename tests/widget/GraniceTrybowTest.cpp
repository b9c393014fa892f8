// Each mode's conditions and clamps at and around their limits.
#include "tests/widget/OpisUkladu.h"

#include <gtest/gtest.h>

using namespace widzet;
using opis::R;

namespace {

using enum IdPrzycisku;

// Keeps the layout's own button order and drops the toolbar icons, which the enum declares before
// losowo. The comparison with losowo breaks if an icon is ever added after it.
std::vector<IdPrzycisku> transport(const Uklad& u) {
    auto ids = opis::identyfikatory(u);
    std::erase_if(ids, [](IdPrzycisku id) { return id < losowo; });
    return ids;
}

// standard: shuffle, repeat and volume from 400, the long time label from 440.
struct Standard {
    // With glos empty, glosIkonaX is expected to be 0, as in the row for 399.
    double W;
    std::vector<IdPrzycisku> transport;
    double pasekX;
    double czasSzerokosc;
    bool czasKrotki;
    std::optional<R> glos;
    double glosIkonaX;
    double wykSzerokosc;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside the
// struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const Standard& p, std::ostream* os) {
    *os << "W " << p.W;
}

class GraniceStandard : public ::testing::TestWithParam<Standard> {};

// The height stays at 200 with a wave, where even a width of 1000 is still standard mode, so only
// the width changes between the rows.
TEST_P(GraniceStandard, ElementsAppearAtTheirWidths) {
    const auto& p = GetParam();
    const Uklad u(p.W, 200, false, false);
    // A wrong mode ends the case here, before czas is dereferenced; the label exists only in mini
    // and standard.
    ASSERT_EQ(u.tryb, TrybUkladu::standard);
    EXPECT_EQ(transport(u), p.transport);
    EXPECT_EQ(u.pasek.x(), p.pasekX);
    EXPECT_EQ(u.czas->r.width(), p.czasSzerokosc);
    // The label is anchored by its right edge, 14 points from the widget's, so a switch from 44 to
    // 84 points moves only its left edge.
    EXPECT_EQ(u.czas->r.right(), p.W - 14);
    EXPECT_EQ(u.czasKrotki, p.czasKrotki);
    EXPECT_EQ(opis::r(u.glos), p.glos);
    EXPECT_EQ(u.glosIkonaX, p.glosIkonaX);
    EXPECT_EQ(u.wyk.r.width(), p.wykSzerokosc);
}

// The comparison is ordered, so these lists fix the sequence of the buttons as well as which ones
// are present.
const std::vector<IdPrzycisku> trzy{poprzedni, graj, nastepny};
const std::vector<IdPrzycisku> piec{losowo, poprzedni, graj, nastepny, powtarzaj};

// The slider widths fit floor((W - 120) x 0.3): 280 x 0.3 = 84 at 400 and 320 x 0.3 = 96 at 440,
// while 880 x 0.3 = 264 at 1000 is cut to 150. The slider ends 14 before the right edge and its
// icon starts 24 before the slider, so at 440 they stand at 440 - 14 - 96 = 330 and 306. The
// values for 439.9 are written as subtractions because frames are compared exactly and 439.9 has
// no exact double.
INSTANTIATE_TEST_SUITE_P(
    Szerokosci, GraniceStandard,
    ::testing::Values(Standard{399, trzy, 205, 44, true, std::nullopt, 0, 279},
                      Standard{400, piec, 253, 44, true, R{302, 47, 84, 4}, 278, 162},
                      // v = floor(319.9 x 0.3) = 95
                      Standard{439.9, piec, 253, 44, true, R{439.9 - 14 - 95, 47, 95, 4},
                               439.9 - 38 - 95, 439.9 - 38 - 95 - 10 - 106},
                      Standard{440, piec, 253, 84, false, R{330, 47, 96, 4}, 306, 190},
                      // The volume slider stops growing at 150.
                      Standard{1000, piec, 253, 84, false, R{836, 47, 150, 4}, 812, 696}));

// duzy: the cover grows with the height (less with the wave), limited by the width; the volume
// slider needs 60 points.
struct Duzy {
    double W;
    double H;
    bool bezFali;
    double c;
    std::optional<R> glos;
    double glosIkonaX;
};

void PrintTo(const Duzy& p, std::ostream* os) {
    opis::rozmiar(os, p.W, p.H, p.bezFali ? " bezFali" : "");
}

class GraniceDuzy : public ::testing::TestWithParam<Duzy> {};

TEST_P(GraniceDuzy, CoverAndVolume) {
    const auto& p = GetParam();
    const Uklad u(p.W, p.H, p.bezFali, false);
    ASSERT_EQ(u.tryb, TrybUkladu::duzy);
    // The cover's corner is fixed at (18, 18), so c alone describes its frame.
    EXPECT_EQ(opis::r(u.okl), (R{18, 18, p.c, p.c}));
    EXPECT_EQ(opis::r(u.glos), p.glos);
    EXPECT_EQ(u.glosIkonaX, p.glosIkonaX);
    // The transport row's bottom is the cover's bottom; the time labels sit under the cover.
    EXPECT_EQ(opis::przycisk(u, poprzedni)->at(1) + 32, 18 + p.c);
    // The cover ends at 18 + c, which leaves 11 points between it and the labels.
    EXPECT_EQ(u.czasL->r.y(), p.c + 29);
}

// With a wave, the height 300 gives a cover of 0.42 x 300 = 126 and 399 gives floor(167.58) = 167;
// 250 gives 110 rather than 105, and 500 stops at 170. The slider gets W - c - 292 points, at most
// 160: 482 - 130 - 292 = 60 is just enough, but one point less in width leaves 59 and removes both
// slider and icon. Without a wave, the height 330 allows a cover of 240 at 500 wide but only 234
// at 480.
INSTANTIATE_TEST_SUITE_P(Rozmiary, GraniceDuzy,
                         ::testing::Values(Duzy{600, 250, false, 110, R{422, 110, 160, 4}, 396},
                                           Duzy{600, 300, false, 126, R{422, 126, 160, 4}, 396},
                                           Duzy{600, 399, false, 167, R{441, 167, 141, 4}, 415},
                                           Duzy{600, 500, false, 170, R{444, 170, 138, 4}, 418},
                                           Duzy{480, 300, false, 126, R{400, 126, 62, 4}, 374},
                                           Duzy{482, 310, false, 130, R{404, 130, 60, 4}, 378},
                                           Duzy{481, 310, false, 130, std::nullopt, 0},
                                           Duzy{800, 200, true, 132, R{622, 132, 160, 4}, 596},
                                           Duzy{500, 330, true, 240, std::nullopt, 0},
                                           Duzy{480, 330, true, 234, std::nullopt, 0},
                                           Duzy{699, 340, true, 240, R{521, 240, 160, 4}, 495}));

// pelny: the cover side P, the title size T, and the transport row that starts at the text
// column beside the volume slider (from 90 points) and is centred in it otherwise.
struct Pelny {
    double W;
    double H;
    bool bezFali;
    R okl;
    double T;
    std::optional<R> glos;
    double glosIkonaX;
    double a;
};

void PrintTo(const Pelny& p, std::ostream* os) {
    opis::rozmiar(os, p.W, p.H, p.bezFali ? " bezFali" : "");
}

class GranicePelny : public ::testing::TestWithParam<Pelny> {};

// The start of losowo stands for the whole transport row, as it is the row's leftmost button.
TEST_P(GranicePelny, CoverTitleVolumeAndRow) {
    const auto& p = GetParam();
    const Uklad u(p.W, p.H, p.bezFali, false);
    ASSERT_EQ(u.tryb, TrybUkladu::pelny);
    EXPECT_EQ(opis::r(u.okl), p.okl);
    EXPECT_EQ(u.tytul.rozmiar, p.T);
    // The title's frame has to grow with its font size, always by the same 12 points of extra
    // height.
    EXPECT_EQ(u.tytul.r.height(), p.T + 12);
    EXPECT_EQ(opis::r(u.glos), p.glos);
    EXPECT_EQ(u.glosIkonaX, p.glosIkonaX);
    EXPECT_EQ(opis::przycisk(u, losowo)->at(0), p.a);
}

// The cover side is the least of floor(0.4 x W), H - 48 and 520: 400 at 1000 x 600, 352 at 1000 x
// 400, 520 at 1400 x 1000. The text column starts at P + 54 and ends 24 before the right edge. At
// 776 wide it is 776 - 310 - 78 = 388 points, which leaves 388 - 298 = 90 for the slider; at 775
// only 89 remain, so the slider goes and the row moves from 364 to 443. The title follows the
// column, not the cover: at 1000 wide a smaller cover raises it from 26 to 28.
INSTANTIATE_TEST_SUITE_P(
    Rozmiary, GranicePelny,
    ::testing::Values(
        Pelny{1000, 600, false, {24, 100, 400, 400}, 26, R{806, 553, 170, 4}, 778, 454},
        Pelny{720, 420, false, {24, 66, 288, 288}, 22, std::nullopt, 0, 405},
        Pelny{776, 600, false, {24, 145, 310, 310}, 22, R{662, 553, 90, 4}, 634, 364},
        Pelny{775, 600, false, {24, 145, 310, 310}, 22, std::nullopt, 0, 443},
        Pelny{1400, 1000, false, {24, 240, 520, 520}, 34, R{1206, 953, 170, 4}, 1178, 574},
        Pelny{1000, 400, false, {24, 24, 352, 352}, 28, R{806, 353, 170, 4}, 778, 406},
        Pelny{800, 340, true, {24, 24, 292, 292}, 22, R{644, 293, 132, 4}, 616, 346}));

// pionowy: the cover side Q between 120 and 560, the centred cover, volume group and row.
struct Pionowy {
    double W;
    double H;
    bool bezFali;
    R okl;
    R glos;
    double glosIkonaX;
    double b;
};

void PrintTo(const Pionowy& p, std::ostream* os) {
    opis::rozmiar(os, p.W, p.H, p.bezFali ? " bezFali" : "");
}

class GranicePionowy : public ::testing::TestWithParam<Pionowy> {};

TEST_P(GranicePionowy, CentredStack) {
    const auto& p = GetParam();
    const Uklad u(p.W, p.H, p.bezFali, false);
    ASSERT_EQ(u.tryb, TrybUkladu::pionowy);
    EXPECT_EQ(opis::r(u.okl), p.okl);
    EXPECT_EQ(opis::r(u.glos), p.glos);
    EXPECT_EQ(u.glosIkonaX, p.glosIkonaX);
    EXPECT_EQ(opis::przycisk(u, losowo)->at(0), p.b);
    // The last button is 28 wide, so this pins the row's total width at 211 whatever the widget's
    // size.
    EXPECT_EQ(opis::przycisk(u, powtarzaj)->at(0) + 28, p.b + 211);
}

// Q is the smaller of W - 120 and H - 400 (H - 300 without a wave), kept within 120 and 560, so
// 600 x 700 gives 300 with a wave and 400 without. The slider is W - 100 wide up to 220 and is
// centred together with the 28 points for its icon: (400 - 248) / 2 = 76. Halves are rounded down,
// below zero too: the 211-point row starts at floor(94.5) = 94 for 400 and at floor(-5.5) = -6 for
// 200, where it is wider than the widget.
INSTANTIATE_TEST_SUITE_P(
    Rozmiary, GranicePionowy,
    ::testing::Values(Pionowy{400, 900, false, {60, 44, 280, 280}, {104, 514, 220, 4}, 76, 94},
                      Pionowy{401, 900, false, {60, 44, 281, 281}, {104, 515, 220, 4}, 76, 95},
                      Pionowy{200, 500, false, {40, 44, 120, 120}, {64, 354, 100, 4}, 36, -6},
                      Pionowy{1000, 1400, false, {220, 44, 560, 560}, {404, 794, 220, 4}, 376, 394},
                      Pionowy{600, 700, false, {150, 44, 300, 300}, {204, 534, 220, 4}, 176, 194},
                      Pionowy{600, 700, true, {100, 44, 400, 400}, {204, 634, 220, 4}, 176, 194},
                      Pionowy{300, 420, true, {90, 44, 120, 120}, {64, 354, 200, 4}, 36, 44},
                      Pionowy{250.5, 600, false, {60, 44, 130, 130}, {64, 364, 150, 4}, 36, 19}));

// The wave is never lower than 16 nor narrower than 0, even where the widget has no room.
struct Fala {
    double W;
    double H;
    bool samaFala;
    R fala;
};

void PrintTo(const Fala& p, std::ostream* os) {
    opis::rozmiar(os, p.W, p.H, p.samaFala ? " samaFala" : "");
}

class MinimalnaFala : public ::testing::TestWithParam<Fala> {};

TEST_P(MinimalnaFala, HeightAtLeast16) {
    const auto& p = GetParam();
    EXPECT_EQ(opis::r(Uklad(p.W, p.H, false, p.samaFala).fala), p.fala);
}

// Under the player the wave gets H - 77 points: 43 at 120, exactly 16 at 93, and 15 raised to 16
// at 92. Alone it has a margin of 12 on each side, so a width of 20 would give -4 and is held at
// 0.
INSTANTIATE_TEST_SUITE_P(Rozmiary, MinimalnaFala,
                         ::testing::Values(Fala{400, 120, false, {10, 69, 380, 43}},
                                           Fala{400, 93, false, {10, 69, 380, 16}},
                                           Fala{400, 92, false, {10, 69, 380, 16}},
                                           Fala{400, 64, false, {10, 69, 380, 16}},
                                           Fala{300, 40, true, {12, 12, 276, 16}},
                                           Fala{300, 30, true, {12, 12, 276, 16}},
                                           Fala{20, 10, true, {12, 12, 0, 16}}));

// Without a wave no player layout has one; wave-only mode keeps its own.
TEST(BezFali, NoWaveInAnyPlayerMode) {
    struct Przypadek {
        double W;
        double H;
        TrybUkladu tryb;
    };
    for (const auto& p :
         {Przypadek{600, 64, TrybUkladu::mini}, Przypadek{600, 150, TrybUkladu::standard},
          Przypadek{500, 330, TrybUkladu::duzy}, Przypadek{800, 340, TrybUkladu::pelny},
          Przypadek{380, 400, TrybUkladu::pionowy}}) {
        const Uklad u(p.W, p.H, true, false);
        EXPECT_EQ(u.tryb, p.tryb) << p.W << " x " << p.H;
        EXPECT_FALSE(u.fala) << p.W << " x " << p.H;
        // Only the wave flag differs from the layout above. The mode is not compared again,
        // because that flag also takes part in choosing it.
        EXPECT_TRUE(Uklad(p.W, p.H, false, false).fala) << p.W << " x " << p.H;
    }
    EXPECT_EQ(opis::r(Uklad(600, 64, true, true).fala), (R{12, 12, 576, 40}));
}

} // namespace
