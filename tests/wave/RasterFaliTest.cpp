#include "Tandorn/wave/RasterFali.h"
#include "Tandorn/wave/PoswiataFali.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace rasterfali;

namespace {

// A 20×10 pixel buffer for a 20×10 point view at scale 1 (y up in points).
struct Bufor : ::testing::Test {
    Pokrycie p;
    Odwzorowanie o;
    Bufor() {
        p.przygotuj(20, 10);
        o.H = 10;
    }
    int at(int x, int yWDol) { return p.wiersz(yWDol)[x]; }
    double suma() {
        double s = 0;
        for (int y = 0; y < p.wysokosc(); ++y) {
            for (int x = 0; x < p.szerokosc(); ++x) {
                s += p.wiersz(y)[x] / 255.0;
            }
        }
        return s;
    }
};

} // namespace

TEST_F(Bufor, ProstokatZUlamkowymiKrawedziami) {
    prostokat(p, o, QRectF(2.5, 1, 4, 3), 0); // x 2.5..6.5, y-up 1..4 = rows 6..8 (y down)
    EXPECT_EQ(at(2, 7), 128);                 // half a pixel across
    EXPECT_EQ(at(3, 7), 255);
    EXPECT_EQ(at(6, 7), 128);
    EXPECT_EQ(at(7, 7), 0);
    EXPECT_EQ(at(3, 5), 0); // above the top edge (y 4 up is row 6 down)
    EXPECT_EQ(at(3, 6), 255);
    EXPECT_EQ(at(3, 8), 255);
    EXPECT_EQ(at(3, 9), 0);
    EXPECT_NEAR(suma(), 12, 0.05); // the area in pixels
    EXPECT_EQ(p.pierwszyWiersz(), 6);
    EXPECT_EQ(p.ostatniWiersz(), 8);
}

TEST_F(Bufor, ZaokraglonyRogIObciecie) {
    prostokat(p, o, QRectF(0, 0, 8, 8), 4); // a circle of radius 4
    EXPECT_EQ(at(0, 2), 0);                 // the corner pixel lies outside the circle
    EXPECT_EQ(at(4, 5), 255);
    EXPECT_NEAR(suma(), 3.14159 * 16, 1.5);
    // Partly outside the buffer: clipped, nothing written out of bounds.
    p.wyczysc();
    prostokat(p, o, QRectF(-5, -5, 40, 40), 3);
    EXPECT_EQ(at(0, 0), 255);
    EXPECT_EQ(at(19, 9), 255);
    p.wyczysc();
    prostokat(p, o, QRectF(30, 30, 5, 5), 1);
    EXPECT_EQ(suma(), 0);
}

TEST_F(Bufor, PasMiedzyProfilamiIKreska) {
    Profil gora, dol;
    gora.prosta(7, 0, 20, o, 20);
    dol.prosta(2.5, 0, 20, o, 20);
    pas(p, gora, dol, 0, 20, o);
    EXPECT_EQ(at(10, 3), 255);
    EXPECT_EQ(at(10, 7), 128); // y-up 2.5..3 covers half of row 7
    EXPECT_EQ(at(10, 2), 0);
    EXPECT_NEAR(suma(), 20 * 4.5, 0.1);

    // A stroke of width 2 across a straight curve covers about 2 pixels a column.
    p.wyczysc();
    const QPointF punkty[3] = {{2, 5}, {10, 5}, {18, 5}};
    Profil k;
    k.zKrzywej(punkty, 3, o, 20);
    EXPECT_NEAR(k.y(10), 5, 1e-9);
    kreska(p, k, 2, false, o, Laczenie::maks);
    EXPECT_EQ(at(10, 4), 255);
    EXPECT_EQ(at(10, 5), 255);
    EXPECT_EQ(at(10, 3), 0);
    EXPECT_NEAR(suma(), 16 * 2, 0.1); // butt ends at x 2 and 18
    // Round caps reach half the width past the ends.
    p.wyczysc();
    kreska(p, k, 2, true, o, Laczenie::maks);
    EXPECT_GT(at(1, 4), 0);
    EXPECT_EQ(at(0, 4), 0);
}

TEST_F(Bufor, ProfilKrzywejPrzechodziPrzezPunkty) {
    const QPointF punkty[4] = {{0.5, 2}, {6.5, 8}, {12.5, 2}, {18.5, 8}};
    Profil k;
    k.zKrzywej(punkty, 4, o, 20);
    // Column centres at the points meet the points (y down: 10 − y).
    EXPECT_NEAR(k.y(0), 8, 1e-6);
    EXPECT_NEAR(k.y(6), 2, 1e-6);
    EXPECT_NEAR(k.y(12), 8, 1e-6);
    EXPECT_NEAR(k.y(18), 2, 1e-6);
    EXPECT_NEAR(k.y(19), 2, 1e-6); // past the end: the end value
}

TEST(Poswiata, RozmycieZachowujeSwiatloIJestGladkie) {
    PoswiataFali poswiata;
    EXPECT_EQ(PoswiataFali::zmniejszenie(1), 1);
    EXPECT_EQ(PoswiataFali::zmniejszenie(4.2), 2);
    EXPECT_EQ(PoswiataFali::zmniejszenie(8), 5);
    EXPECT_EQ(PoswiataFali::zmniejszenie(100), 8);

    const Odwzorowanie o = poswiata.przygotuj(4, 100, 40, 1, 100, 40);
    prostokat(poswiata.bufor(), o, QRectF(40, 15, 20, 10), 0);
    poswiata.rozmyj();
    std::vector<std::uint8_t> wiersz(100);
    ASSERT_TRUE(poswiata.wiersz(20, wiersz.data()));
    // Brightest over the shape, falling off smoothly on both sides.
    EXPECT_GT(wiersz[50], 150);
    EXPECT_LT(wiersz[30], wiersz[40]);
    EXPECT_NEAR(wiersz[45], wiersz[54], 6);
    for (int x = 31; x < 50; ++x) {
        EXPECT_GE(wiersz[x] + 2, wiersz[x - 1]) << x; // no steps back down
    }
    EXPECT_LT(wiersz[20], 5); // 5 sigma away
    // Far above the shape nothing glows.
    EXPECT_FALSE(poswiata.wiersz(0, wiersz.data()) &&
                 std::accumulate(wiersz.begin(), wiersz.end(), 0) > 0);
}

TEST_F(Bufor, StykajaceSieProstokatyBezSzwu) {
    // Bars or LED cells with no gap share an edge inside a pixel; that pixel is
    // covered whole, as by one shape, not left half covered.
    prostokat(p, o, QRectF(0, 0, 6.4, 10), 0);
    prostokat(p, o, QRectF(6.4, 0, 6.4, 10), 0);
    prostokat(p, o, QRectF(12.8, 0, 3.3, 10), 0);
    EXPECT_EQ(at(6, 5), 255);
    EXPECT_EQ(at(12, 5), 255);
    EXPECT_EQ(at(16, 5), 26); // 0.1 of a pixel past the last edge
    EXPECT_NEAR(suma(), 16.1 * 10, 0.1);
}
