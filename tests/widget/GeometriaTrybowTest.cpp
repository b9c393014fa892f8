/*
 * Compares whole layouts, field by field, with expected values written out by hand. Each record
 * holds both the inputs of a Uklad (a size and two flags) and everything the layout should then
 * contain; the one parameterised test builds the Uklad, turns its parts into comparable values
 * with the opis helpers and checks them against the record. A field that a record does not name is
 * still checked, against its default. To cover another size, add a record to the instantiation at
 * the end, under a name of its own.
 */
#include "tests/widget/OpisUkladu.h"

#include <gtest/gtest.h>

using namespace widzet;
using opis::N;
using opis::P;
using opis::R;

namespace {

using enum IdPrzycisku;
using enum RodzajPrzycisku;

// Every field of a layout, written out for one size; the defaults are wave-only's empties.
struct Rekord {
    // Also becomes the test's name once its spaces are removed, so it has to stay unique without
    // them. Only the pointer is kept, which is fine for the string literals used here.
    const char* nazwa;
    // W, H and the two flags below are the constructor's inputs. The records use designated
    // initialisers, which must follow the order of declaration, so moving a field here means
    // reordering the records too.
    double W;
    double H;
    // An input only: its effect is checked through the other fields, chiefly fala.
    bool bezFali = false;
    bool samaFala = false;
    // Has no default of its own, so every record names the mode it expects.
    TrybUkladu tryb;
    // Centred on the free axis in the modes tested at two sizes: pelny 1000x600 has a side of 400
    // and y = (600 - 400) / 2 = 100, while pionowy 400x900 has a side of 280 and x = (400 - 280) /
    // 2 = 60.
    R okl{};
    // The default is not all zero: a wave-only layout has an empty rectangle here but must still
    // report 14, and 12 for wyk below. Where there is a title, it ends short of the leftmost
    // button on its row: in standard 470x300 at 106 + 210 = 316, 8 before korektor at 324.
    N tytul{{}, 14};
    // Gives way to glos when that is present: in standard 470x300 it ends at 317, 10 before
    // glosIkonaX, but in standard 399x200, without glos, it runs to the right margin at 399 - 14 =
    // 385.
    N wyk{{}, 12};
    // Empty means that the layout must have no album at all, which is the case in the wave-only,
    // mini and standard records.
    std::optional<N> album{};
    // Fills what the times leave free. In duzy 600x300 czasL ends at 66 and czasP starts at 534;
    // with a gap of 6 on both sides that gives 72 to 528, a width of 456.
    R pasek{};
    // The mini and standard records expect this single time; duzy, pelny and pionowy expect the
    // pair czasL and czasP instead. No record has both forms.
    std::optional<N> czas{};
    // Goes with a narrower czas: in standard 399x200 it is 44 wide, against 84 in standard
    // 470x300, and pasek gains the room.
    bool czasKrotki = false;
    std::optional<N> czasL{};
    std::optional<N> czasP{};
    std::optional<R> glos{};
    // Stays 0 when glos is empty. Otherwise it lies left of the bar by 24 in standard, 26 in duzy
    // and 28 in pelny and pionowy.
    double glosIkonaX = 0;
    // Empty in the duzy and pionowy records with bezFali set; a wave-only layout has it regardless
    // of that flag.
    std::optional<R> fala{};
    // Expected in the pelny and pionowy records only, with or without a wave.
    bool tlo = false;
    // Order counts as well as content. The top row comes first, from the right edge leftwards: in
    // standard 470x300 zamknij ends at 470 - 14 = 456, and each next button starts 34 further
    // left, its width of 30 plus a gap of 4. The playback buttons follow from left to right.
    std::vector<P> przyciski{};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Rekord.
// Without it a failure would show the record as a dump of raw bytes.
void PrintTo(const Rekord& r, std::ostream* os) {
    *os << r.nazwa;
}

class CalyUklad : public ::testing::TestWithParam<Rekord> {};

// Uses EXPECT throughout, so one run reports every field that differs in a record rather than
// stopping at the first.
TEST_P(CalyUklad, MatchesEveryField) {
    const Rekord& o = GetParam();
    // The two flags are neighbouring bools, so swapping them would still compile; the order is
    // bezFali, then samaFala.
    const Uklad u(o.W, o.H, o.bezFali, o.samaFala);
    EXPECT_EQ(u.W, o.W);
    EXPECT_EQ(u.H, o.H);
    EXPECT_EQ(u.tryb, o.tryb);
    EXPECT_EQ(opis::r(u.okl), o.okl) << "okl";
    EXPECT_EQ(opis::n(u.tytul), o.tytul) << "tytul";
    EXPECT_EQ(opis::n(u.wyk), o.wyk) << "wyk";
    // An optional part is compared as an optional: one that is present where the record leaves it
    // empty fails, just as a wrong position does.
    EXPECT_EQ(opis::n(u.album), o.album) << "album";
    EXPECT_EQ(opis::r(u.pasek), o.pasek) << "pasek";
    EXPECT_EQ(opis::n(u.czas), o.czas) << "czas";
    EXPECT_EQ(u.czasKrotki, o.czasKrotki) << "czasKrotki";
    EXPECT_EQ(opis::n(u.czasL), o.czasL) << "czasL";
    EXPECT_EQ(opis::n(u.czasP), o.czasP) << "czasP";
    EXPECT_EQ(opis::r(u.glos), o.glos) << "glos";
    EXPECT_EQ(u.glosIkonaX, o.glosIkonaX) << "glosIkonaX";
    EXPECT_EQ(opis::r(u.fala), o.fala) << "fala";
    EXPECT_EQ(u.tlo, o.tlo) << "tlo";
    // A missing, extra or reordered button fails here, which is how the narrower layouts are held
    // to leaving out korektor, losowo or powtarzaj.
    EXPECT_EQ(opis::przyciski(u), o.przyciski);
}

// Named because it is used twice, as it is and through bezFali. The wave keeps a margin of 12 on
// all sides: 500 - 24 = 476 and 300 - 24 = 276. The buttons lie over it, the last ending at 460 +
// 28 = 488, the same margin. Everything not named here must be empty, so there is no cover, text,
// time or playback button.
const Rekord samaFala500x300{
    .nazwa = "samaFala 500x300",
    .W = 500,
    .H = 300,
    .samaFala = true,
    .tryb = TrybUkladu::samaFala,
    .fala = R{12, 12, 476, 276},
    .przyciski = {{zamknij, {460, 8, 28, 24}, ikona},
                  {wyglad, {428, 8, 28, 24}, ikona},
                  {przygaszanie, {396, 8, 28, 24}, ikona},
                  {korektor, {364, 8, 28, 24}, ikona}},
};

// Works on its own copy, changing the name and the input flag but none of the expected values. It
// therefore suits only layouts that the flag leaves alone; in another mode fala would have to be
// emptied as well. The new name must differ from the old one, or two tests would share it.
Rekord bezFali(Rekord r, const char* nazwa) {
    r.nazwa = nazwa;
    r.bezFali = true;
    return r;
}

// Modes listed at two sizes show what a smaller window gives up. Standard 470x300 has glos,
// korektor, losowo and powtarzaj; 399x200 has none of them and a short time. Pelny 720x420 loses
// glos but keeps all its buttons, and pionowy 400x900 loses only korektor. The duzy pair differs
// in the wave: without one the cover grows from 126 to 240, and at a width of 500 no glos is left
// beside it. After changing a layout rule, work the numbers out again from the rule rather than
// copying the new output.
INSTANTIATE_TEST_SUITE_P(
    Przyklady, CalyUklad,
    ::testing::Values(samaFala500x300,
                      // Wave-only keeps its wave even when the style shows none.
                      bezFali(samaFala500x300, "samaFala 500x300 bezFali"),
                      Rekord{
                          .nazwa = "mini 400x120",
                          .W = 400,
                          .H = 120,
                          .tryb = TrybUkladu::mini,
                          .okl = {10, 10, 40, 40},
                          .tytul = {{60, 8, 140, 20}, 14},
                          .wyk = {{60, 29, 140, 18}, 11.5},
                          .pasek = {10, 59, 296, 4},
                          .czas = N{{310, 52, 80, 16}, 10.5},
                          .fala = R{10, 69, 380, 43},
                          .przyciski = {{zamknij, {362, 9, 28, 24}, ikona},
                                        {wyglad, {330, 9, 28, 24}, ikona},
                                        {przygaszanie, {298, 9, 28, 24}, ikona},
                                        {poprzedni, {208, 11, 22, 22}, okragly},
                                        {graj, {234, 9, 26, 26}, glowny},
                                        {nastepny, {264, 11, 22, 22}, okragly}},
                      },
                      Rekord{
                          .nazwa = "standard 470x300",
                          .W = 470,
                          .H = 300,
                          .tryb = TrybUkladu::standard,
                          .okl = {14, 14, 78, 78},
                          .tytul = {{106, 14, 210, 24}, 17},
                          .wyk = {{106, 39, 211, 20}, 13.5},
                          .pasek = {253, 75.5, 113, 5},
                          .czas = N{{372, 69, 84, 18}, 12},
                          .glos = R{351, 47, 105, 4},
                          .glosIkonaX = 327,
                          .fala = R{14, 100, 442, 192},
                          .przyciski = {{zamknij, {426, 12, 30, 26}, ikona},
                                        {wyglad, {392, 12, 30, 26}, ikona},
                                        {przygaszanie, {358, 12, 30, 26}, ikona},
                                        {korektor, {324, 12, 30, 26}, ikona},
                                        {losowo, {103, 70, 22, 16}, maly},
                                        {poprzedni, {129, 66, 24, 24}, okragly},
                                        {graj, {157, 63, 30, 30}, glowny},
                                        {nastepny, {191, 66, 24, 24}, okragly},
                                        {powtarzaj, {219, 70, 22, 16}, maly}},
                      },
                      Rekord{
                          .nazwa = "standard 399x200",
                          .W = 399,
                          .H = 200,
                          .tryb = TrybUkladu::standard,
                          .okl = {14, 14, 78, 78},
                          .tytul = {{106, 14, 173, 24}, 17},
                          .wyk = {{106, 39, 279, 20}, 13.5},
                          .pasek = {205, 75.5, 130, 5},
                          .czas = N{{341, 69, 44, 18}, 12},
                          .czasKrotki = true,
                          .fala = R{14, 100, 371, 92},
                          .przyciski = {{zamknij, {355, 12, 30, 26}, ikona},
                                        {wyglad, {321, 12, 30, 26}, ikona},
                                        {przygaszanie, {287, 12, 30, 26}, ikona},
                                        {poprzedni, {103, 66, 24, 24}, okragly},
                                        {graj, {131, 63, 30, 30}, glowny},
                                        {nastepny, {165, 66, 24, 24}, okragly}},
                      },
                      Rekord{
                          .nazwa = "duzy 600x300",
                          .W = 600,
                          .H = 300,
                          .tryb = TrybUkladu::duzy,
                          .okl = {18, 18, 126, 126},
                          .tytul = {{162, 17, 278, 28}, 20},
                          .wyk = {{162, 47, 420, 22}, 15},
                          .album = N{{162, 71, 420, 20}, 12.5},
                          .pasek = {72, 162, 456, 5},
                          .czasL = N{{18, 155, 48, 18}, 11.5},
                          .czasP = N{{534, 155, 48, 18}, 11.5},
                          .glos = R{422, 126, 160, 4},
                          .glosIkonaX = 396,
                          .fala = R{18, 182, 564, 104},
                          .przyciski = {{zamknij, {552, 14, 30, 26}, ikona},
                                        {wyglad, {518, 14, 30, 26}, ikona},
                                        {przygaszanie, {484, 14, 30, 26}, ikona},
                                        {korektor, {450, 14, 30, 26}, ikona},
                                        {losowo, {162, 118, 26, 20}, maly},
                                        {poprzedni, {196, 112, 32, 32}, okragly},
                                        {graj, {236, 108, 40, 40}, glowny},
                                        {nastepny, {284, 112, 32, 32}, okragly},
                                        {powtarzaj, {324, 118, 26, 20}, maly}},
                      },
                      Rekord{
                          .nazwa = "duzy 500x330 bezFali",
                          .W = 500,
                          .H = 330,
                          .bezFali = true,
                          .tryb = TrybUkladu::duzy,
                          .okl = {18, 18, 240, 240},
                          .tytul = {{276, 17, 64, 28}, 20},
                          .wyk = {{276, 47, 206, 22}, 15},
                          .album = N{{276, 71, 206, 20}, 12.5},
                          .pasek = {72, 276, 356, 5},
                          .czasL = N{{18, 269, 48, 18}, 11.5},
                          .czasP = N{{434, 269, 48, 18}, 11.5},
                          .przyciski = {{zamknij, {452, 14, 30, 26}, ikona},
                                        {wyglad, {418, 14, 30, 26}, ikona},
                                        {przygaszanie, {384, 14, 30, 26}, ikona},
                                        {korektor, {350, 14, 30, 26}, ikona},
                                        {losowo, {276, 232, 26, 20}, maly},
                                        {poprzedni, {310, 226, 32, 32}, okragly},
                                        {graj, {350, 222, 40, 40}, glowny},
                                        {nastepny, {398, 226, 32, 32}, okragly},
                                        {powtarzaj, {438, 232, 26, 20}, maly}},
                      },
                      Rekord{
                          .nazwa = "pelny 1000x600",
                          .W = 1000,
                          .H = 600,
                          .tryb = TrybUkladu::pelny,
                          .okl = {24, 100, 400, 400},
                          .tytul = {{454, 24, 370, 38}, 26},
                          .wyk = {{454, 66, 522, 28}, 19},
                          .album = N{{454, 96, 522, 22}, 15},
                          .pasek = {512, 504, 406, 6},
                          .czasL = N{{454, 497, 52, 18}, 12.5},
                          .czasP = N{{924, 497, 52, 18}, 12.5},
                          .glos = R{806, 553, 170, 4},
                          .glosIkonaX = 778,
                          .fala = R{454, 132, 522, 346},
                          .tlo = true,
                          .przyciski = {{zamknij, {944, 16, 32, 28}, ikona},
                                        {wyglad, {908, 16, 32, 28}, ikona},
                                        {przygaszanie, {872, 16, 32, 28}, ikona},
                                        {korektor, {836, 16, 32, 28}, ikona},
                                        {losowo, {454, 542, 30, 26}, maly},
                                        {poprzedni, {492, 534, 42, 42}, okragly},
                                        {graj, {542, 529, 52, 52}, glowny},
                                        {nastepny, {602, 534, 42, 42}, okragly},
                                        {powtarzaj, {652, 542, 30, 26}, maly}},
                      },
                      Rekord{
                          .nazwa = "pelny 720x420",
                          .W = 720,
                          .H = 420,
                          .tryb = TrybUkladu::pelny,
                          .okl = {24, 66, 288, 288},
                          .tytul = {{342, 24, 202, 34}, 22},
                          .wyk = {{342, 62, 354, 28}, 19},
                          .album = N{{342, 92, 354, 22}, 15},
                          .pasek = {400, 324, 238, 6},
                          .czasL = N{{342, 317, 52, 18}, 12.5},
                          .czasP = N{{644, 317, 52, 18}, 12.5},
                          .fala = R{342, 128, 354, 170},
                          .tlo = true,
                          .przyciski = {{zamknij, {664, 16, 32, 28}, ikona},
                                        {wyglad, {628, 16, 32, 28}, ikona},
                                        {przygaszanie, {592, 16, 32, 28}, ikona},
                                        {korektor, {556, 16, 32, 28}, ikona},
                                        {losowo, {405, 362, 30, 26}, maly},
                                        {poprzedni, {443, 354, 42, 42}, okragly},
                                        {graj, {493, 349, 52, 52}, glowny},
                                        {nastepny, {553, 354, 42, 42}, okragly},
                                        {powtarzaj, {603, 362, 30, 26}, maly}},
                      },
                      Rekord{
                          .nazwa = "pionowy 400x900",
                          .W = 400,
                          .H = 900,
                          .tryb = TrybUkladu::pionowy,
                          .okl = {60, 44, 280, 280},
                          .tytul = {{20, 340, 360, 30}, 21, true},
                          .wyk = {{20, 371, 360, 22}, 15, true},
                          .album = N{{20, 395, 360, 20}, 12.5, true},
                          .pasek = {74, 432, 252, 5},
                          .czasL = N{{20, 425, 48, 18}, 11.5},
                          .czasP = N{{332, 425, 48, 18}, 11.5},
                          .glos = R{104, 514, 220, 4},
                          .glosIkonaX = 76,
                          .fala = R{20, 534, 360, 350},
                          .tlo = true,
                          .przyciski = {{zamknij, {350, 14, 30, 26}, ikona},
                                        {wyglad, {316, 14, 30, 26}, ikona},
                                        {przygaszanie, {282, 14, 30, 26}, ikona},
                                        {losowo, {94, 463, 28, 24}, maly},
                                        {poprzedni, {130, 456, 38, 38}, okragly},
                                        {graj, {176, 452, 47, 47}, glowny},
                                        {nastepny, {231, 456, 38, 38}, okragly},
                                        {powtarzaj, {277, 463, 28, 24}, maly}},
                      },
                      Rekord{
                          .nazwa = "pionowy 600x700 bezFali",
                          .W = 600,
                          .H = 700,
                          .bezFali = true,
                          .tryb = TrybUkladu::pionowy,
                          .okl = {100, 44, 400, 400},
                          .tytul = {{20, 460, 560, 30}, 21, true},
                          .wyk = {{20, 491, 560, 22}, 15, true},
                          .album = N{{20, 515, 560, 20}, 12.5, true},
                          .pasek = {74, 552, 452, 5},
                          .czasL = N{{20, 545, 48, 18}, 11.5},
                          .czasP = N{{532, 545, 48, 18}, 11.5},
                          .glos = R{204, 634, 220, 4},
                          .glosIkonaX = 176,
                          .tlo = true,
                          .przyciski = {{zamknij, {550, 14, 30, 26}, ikona},
                                        {wyglad, {516, 14, 30, 26}, ikona},
                                        {przygaszanie, {482, 14, 30, 26}, ikona},
                                        {korektor, {448, 14, 30, 26}, ikona},
                                        {losowo, {194, 583, 28, 24}, maly},
                                        {poprzedni, {230, 576, 38, 38}, okragly},
                                        {graj, {276, 572, 47, 47}, glowny},
                                        {nastepny, {331, 576, 38, 38}, okragly},
                                        {powtarzaj, {377, 583, 28, 24}, maly}},
                      }),
    [](const ::testing::TestParamInfo<Rekord>& przypadek) {
        // A copy, since the record is const and its name is still needed with spaces by PrintTo.
        std::string nazwa = przypadek.param.nazwa;
        // GoogleTest accepts only letters, digits and underscores in a parameterised test's name,
        // so "mini 400x120" becomes "mini400x120". Any other punctuation in a record's name would
        // have to be removed here too.
        std::erase_if(nazwa, [](char c) { return c == ' '; });
        return nazwa;
    });

} // namespace
