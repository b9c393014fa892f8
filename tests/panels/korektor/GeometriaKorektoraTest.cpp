/*
 * Checks the pure geometry of the equalizer's slider block against worked numbers: gain to height
 * and back, slider centres, the rectangles to draw and the slider under a point. The tests share
 * one constant geometry, and y grows downwards, so a boost has a smaller y than a cut.
 */
#include "Tandorn/panels/GeometriaKorektora.h"

#include <gtest/gtest.h>

namespace {
// A track 118 points high starting at y = 10, in a block 448 wide; the 0 dB line is then at 10 +
// 118 / 2 = 69.
const GeometriaKorektora g{118, 10, 448};
}

TEST(GeometriaKorektora, WartosciTabeli) {
    EXPECT_DOUBLE_EQ(g.H(), 156);
    EXPECT_DOUBLE_EQ(g.c(), 69);
    EXPECT_DOUBLE_EQ(g.R(), 430);
    EXPECT_DOUBLE_EQ(g.yEtykiet(), 146);
    EXPECT_DOUBLE_EQ(g.wysokoscSuwaka(), 138);
    // One dB is wys / 24 points.
    EXPECT_NEAR(g.y(0) - g.y(1), 118.0 / 24, 1e-12);
}

TEST(GeometriaKorektora, WysokoscIWzmocnienieWObieStrony) {
    struct Przypadek {
        double db;
        // y = 69 - db * 118 / 24, so +6 dB gives 69 - 29.5 = 39.5.
        double y;
    } przypadki[] = {{12, 10}, {0, 69}, {-12, 128}, {6, 39.5}, {-0.5, 69 + 118.0 / 48}};
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.db);
        EXPECT_DOUBLE_EQ(g.y(p.db), p.y);
        EXPECT_NEAR(g.v(p.y), p.db, 1e-12);
    }
    // Not clamped: above the track asks for more than +12, below for less than -12.
    EXPECT_GT(g.v(0), 12);
    EXPECT_LT(g.v(138), -12);
    // 5 points above the centre line: about +1.02 dB.
    EXPECT_NEAR(g.v(64), 1.0169, 1e-4);
}

TEST(GeometriaKorektora, SrodkiSuwakow) {
    // The preamp stands apart at 22; the ten bands share 92 to 430 evenly, (430 - 92) / 9 = 37.56
    // apart. The table is rounded to two decimals, hence the tolerance.
    const double x[] = {22,     92,     129.56, 167.11, 204.67, 242.22,
                        279.78, 317.33, 354.89, 392.44, 430};
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(g.x(i), x[i], 0.005);
    }
}

TEST(GeometriaKorektora, SiatkaTorKciukIPasek) {
    const QRectF linia = g.liniaSiatki(12);
    EXPECT_DOUBLE_EQ(linia.left(), 78);
    EXPECT_DOUBLE_EQ(linia.right(), 444);
    EXPECT_DOUBLE_EQ(linia.center().y(), 10);
    EXPECT_DOUBLE_EQ(linia.height(), 1);
    EXPECT_DOUBLE_EQ(g.liniaSiatki(-12).center().y(), 128);

    EXPECT_EQ(g.tor(0), QRectF(19, 10, 6, 118));
    EXPECT_EQ(g.kciuk(10, 0), QRectF(420, 64, 20, 10));
    EXPECT_EQ(g.obszar(1), QRectF(75, 0, 34, 138));

    // 0 dB has no bar; +-0.5 dB a bar of about 2.5 pt, from the 0 dB line.
    EXPECT_FALSE(g.pasek(1, 0).has_value());
    // 0.1 dB would be a bar of only about 0.49 points, and none is given.
    EXPECT_FALSE(g.pasek(1, 0.1).has_value());
    const auto plus = g.pasek(1, 0.5);
    ASSERT_TRUE(plus.has_value());
    EXPECT_NEAR(plus->height(), 2.458, 0.001);
    EXPECT_DOUBLE_EQ(plus->bottom(), 69);
    const auto minus = g.pasek(1, -12);
    ASSERT_TRUE(minus.has_value());
    EXPECT_EQ(*minus, QRectF(89, 69, 6, 59));
}

// A slider's area is 34 wide around its centre and 138 high, edges included: slider 0 spans x from
// 5 to 39. Points in the gaps between areas, such as 57 or 148, belong to no slider.
TEST(GeometriaKorektora, SuwakPodPunktem) {
    struct Przypadek {
        QPointF p;
        std::optional<int> i;
    } przypadki[] = {
        {{22, 69}, 0},   {{5, 0}, 0},     {{39, 138}, 0}, {{4.9, 69}, {}}, {{22, 138.1}, {}},
        {{57, 69}, {}},  {{92, 140}, {}}, {{430, 5}, 10}, {{447, 69}, 10}, {{129.56 + 16, 69}, 2},
        {{148, 69}, {}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.p.x());
        EXPECT_EQ(g.suwakPod(p.p), p.i);
    }
}
