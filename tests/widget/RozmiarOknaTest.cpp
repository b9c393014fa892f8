#include "Tandorn/widget/RozmiarOkna.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace widzet;

namespace {

auto r(const QRectF& x) {
    return std::make_tuple(x.x(), x.y(), x.width(), x.height());
}

const QSizeF zFala = rozmiarMin(RodzajUkladu::zFala);
const QSizeF ekran(1440, 875);

// Frames y-up: a 520 x 180 widget whose bottom-left corner stands at (400, 300).
const QRectF F(400, 300, 520, 180);

const Strefa lewa{true, false, false, false};
const Strefa prawa{false, true, false, false};
const Strefa gora{false, false, true, false};
const Strefa dol{false, false, false, true};

TEST(RozmiarOkna, LimitsOfEachLayoutKind) {
    EXPECT_EQ(rozmiarMin(RodzajUkladu::samaFala), QSizeF(160, 64));
    EXPECT_EQ(rozmiarMin(RodzajUkladu::bezFali), QSizeF(320, 70));
    EXPECT_EQ(rozmiarMin(RodzajUkladu::zFala), QSizeF(320, 110));
    EXPECT_EQ(rodzajUkladu(false, false), RodzajUkladu::zFala);
    EXPECT_EQ(rodzajUkladu(true, false), RodzajUkladu::bezFali);
    EXPECT_EQ(rodzajUkladu(true, true), RodzajUkladu::samaFala);
    EXPECT_EQ(rozmiarMaks(QSizeF(1440, 875)), QSizeF(1440, 875));
    EXPECT_EQ(rozmiarMaks(std::nullopt), QSizeF(1440, 900));
}

TEST(RozmiarOkna, EachEdgeAndCornerMovesOnlyItsOwnEdges) {
    struct Przypadek {
        const char* nazwa;
        Strefa z;
        QPointF d;
        QRectF wynik;
    };
    const Przypadek przypadki[] = {
        // The left edge dragged right: narrower, the right edge (920) stays.
        {"left 100", lewa, {100, 0}, {500, 300, 420, 180}},
        {"left 300 hits the minimum", lewa, {300, 0}, {600, 300, 320, 180}},
        {"left -100", lewa, {-100, 0}, {300, 300, 620, 180}},
        {"right 100", prawa, {100, 7}, {400, 300, 620, 180}},
        {"right -400 hits the minimum", prawa, {-400, 0}, {400, 300, 320, 180}},
        // Up on the screen is +y here: the top edge dragged up grows, the bottom stays.
        {"top up 50", gora, {3, 50}, {400, 300, 520, 230}},
        // The bottom edge dragged down grows with the top edge (480) fixed.
        {"bottom down 50", dol, {0, -50}, {400, 250, 520, 230}},
        {"bottom up 100 hits the minimum", dol, {0, 100}, {400, 370, 520, 110}},
        {"top left corner", Strefa{true, false, true, false}, {-20, 30}, {380, 300, 540, 210}},
        {"bottom right corner", Strefa{false, true, false, true}, {40, -10}, {400, 290, 560, 190}},
        {"right beyond the screen", prawa, {2000, 0}, {400, 300, 1440, 180}},
        {"top beyond the screen", gora, {0, 2000}, {400, 300, 520, 875}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(r(ramkaPrzeciagania(p.z, F, p.d, zFala, ekran)), r(p.wynik));
    }
}

TEST(RozmiarOkna, PairsOfOppositeEdgesLetLeftAndBottomWin) {
    // A window narrower and lower than two bands has both fields of a pair.
    const Strefa obie{true, true, true, true};
    const QRectF maly(100, 100, 14, 14);
    const QRectF w = ramkaPrzeciagania(obie, maly, {-10, -10}, {0, 0}, ekran);
    // As lewa alone: 24 wide, right edge at 114; as dol alone: 24 high, top edge at 114.
    EXPECT_EQ(r(w), r(QRectF(90, 90, 24, 24)));
}

TEST(RozmiarOkna, AMinimumAboveTheMaximumWins) {
    const QRectF w = ramkaPrzeciagania(prawa, F, {500, 0}, zFala, QSizeF(300, 100));
    EXPECT_EQ(w.width(), 320);
}

TEST(RozmiarOkna, SetSizeKeepsTheCentreAndStaysOnScreen) {
    const QRectF V(0, 25, 1440, 875); // y-up: a 25-point dock at the bottom
    struct Przypadek {
        const char* nazwa;
        QRectF okno;
        QSizeF zadany;
        QSizeF mn;
        QRectF wynik;
    };
    const Przypadek przypadki[] = {
        {"grows around its centre",
         {400, 300, 520, 180},
         {1000, 520},
         zFala,
         {160, 130, 1000, 520}},
        {"below the minimum", {400, 300, 520, 180}, {100, 50}, zFala, {500, 335, 320, 110}},
        // Larger than the visible frame: its size, left and bottom edges 8 points inside.
        {"2000 x 2000", {400, 300, 520, 180}, {2000, 2000}, zFala, {8, 33, 1440, 875}},
        {"kept 8 inside at the top right",
         {1100, 700, 320, 180},
         {520, 300},
         zFala,
         {1440 - 8 - 520, 900 - 8 - 300, 520, 300}},
        {"kept 8 inside at the bottom left",
         {0, 25, 320, 110},
         {520, 180},
         zFala,
         {8, 33, 520, 180}},
        {"wave only may be small",
         {400, 300, 520, 180},
         {100, 50},
         rozmiarMin(RodzajUkladu::samaFala),
         {580, 358, 160, 64}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(r(ramkaRozmiaru(p.okno, p.zadany, V, p.mn, V.size())), r(p.wynik));
    }
}

TEST(RozmiarOkna, WithoutAScreenTheWindowStaysInsideItsOwnFrame) {
    // No screen: the maximum is 1440 x 900 and V is the window's own frame.
    const QRectF okno(100, 100, 520, 180);
    const QRectF w = ramkaRozmiaru(okno, {1000, 520}, okno, zFala, rozmiarMaks(std::nullopt));
    EXPECT_EQ(r(w), r(QRectF(108, 108, 1000, 520)));
}

TEST(RozmiarOkna, FlippingTheAxisKeepsEdgesAndIsItsOwnInverse) {
    const QRectF qt(400, 100, 520, 180); // y-down: top edge at 100, bottom at 280
    const QRectF wGore = odwrocOsY(qt);
    EXPECT_EQ(r(wGore), r(QRectF(400, -280, 520, 180)));
    EXPECT_EQ(r(odwrocOsY(wGore)), r(qt));
    // Dragging the bottom edge down (y-down +50) grows with the top edge fixed.
    const QPointF d = odwrocOsY(QPointF(0, 50));
    const QRectF nowa = odwrocOsY(ramkaPrzeciagania(dol, wGore, d, zFala, ekran));
    EXPECT_EQ(r(nowa), r(QRectF(400, 100, 520, 230)));
}

TEST(RozmiarOkna, DoubleClickBetweenTheCurrentAndTheFullSize) {
    const QSizeF pelny(1000, 520);
    const QSizeF stary(520, 180);
    const auto standard = TrybUkladu::standard;
    const auto duzy = TrybUkladu::duzy;
    EXPECT_FALSE(przelaczeniePelnego(true, standard, stary, pelny)) << "wave-only";
    const auto doPelnego = przelaczeniePelnego(false, standard, stary, pelny);
    ASSERT_TRUE(doPelnego);
    EXPECT_EQ(doPelnego->rozmiar, pelny);
    EXPECT_TRUE(doPelnego->zapamietaj);
    const auto zPowrotem = przelaczeniePelnego(false, TrybUkladu::pelny, stary, pelny);
    ASSERT_TRUE(zPowrotem);
    EXPECT_EQ(zPowrotem->rozmiar, stary);
    EXPECT_FALSE(zPowrotem->zapamietaj);
    // Full without a stored size: store the current one and apply full again.
    const auto bezZapisu = przelaczeniePelnego(false, TrybUkladu::pelny, std::nullopt, pelny);
    ASSERT_TRUE(bezZapisu);
    EXPECT_TRUE(bezZapisu->zapamietaj);
    EXPECT_FALSE(przelaczeniePelnego(false, duzy, stary, std::nullopt)) << "no full preset";
}

} // namespace
