#include "Tandorn/wave/GeometriaSlupkow.h"
#include "Tandorn/wave/Krzywa.h"

#include <gtest/gtest.h>

using namespace geometriaslupkow;

namespace {

void oczekujPunktu(const QPainterPath::Element& e, QPointF p) {
    EXPECT_NEAR(e.x, p.x(), 1e-9);
    EXPECT_NEAR(e.y, p.y(), 1e-9);
}

void oczekujProstokata(const QRectF& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x(), x, 1e-9);
    EXPECT_NEAR(r.y(), y, 1e-9);
    EXPECT_NEAR(r.width(), w, 1e-9);
    EXPECT_NEAR(r.height(), h, 1e-9);
}

} // namespace

TEST(Krzywa, PunktyKontrolneCatmullaRoma) {
    const QPointF p[4] = {{0, 0}, {6, 12}, {12, 0}, {18, 6}};
    QPainterPath s;
    krzywa(s, p, 4, true);
    ASSERT_EQ(s.elementCount(), 1 + 3 * 3);
    EXPECT_TRUE(s.elementAt(0).isMoveTo());
    // Segment 0: c1 = p0 + (p1 - p0)/6 (the start repeats), c2 = p1 - (p2 - p0)/6.
    oczekujPunktu(s.elementAt(1), QPointF(1, 2));
    oczekujPunktu(s.elementAt(2), QPointF(4, 12));
    oczekujPunktu(s.elementAt(3), p[1]);
    // Segment 1: c1 = p1 + (p2 - p0)/6, c2 = p2 - (p3 - p1)/6.
    oczekujPunktu(s.elementAt(4), QPointF(8, 12));
    oczekujPunktu(s.elementAt(5), QPointF(10, 1));
    // Segment 2: the end repeats: c2 = p3 - (p3 - p2)/6.
    oczekujPunktu(s.elementAt(7), QPointF(14, -1));
    oczekujPunktu(s.elementAt(8), QPointF(17, 5));
    oczekujPunktu(s.elementAt(9), p[3]);
}

TEST(Krzywa, ZLiniaIMaloPunktow) {
    const QPointF p[2] = {{5, 5}, {9, 9}};
    QPainterPath s;
    s.moveTo(0, 0);
    krzywa(s, p, 1, false);
    ASSERT_EQ(s.elementCount(), 2);
    EXPECT_TRUE(s.elementAt(1).isLineTo());
    krzywa(s, p, 2, true);
    EXPECT_EQ(s.elementCount(), 2 + 1 + 3);
    krzywa(s, p, 0, true);
    EXPECT_EQ(s.elementCount(), 6);
}

TEST(Slupki, UkladKomorekIPrzerw) {
    struct Przypadek {
        bool retro;
        int n;
        double W, przerwa, oczekiwanaPrzerwa;
    };
    const Przypadek przypadki[] = {
        {false, 10, 100, 1, 2.2}, // 0.22 of a 10-point cell
        {false, 20, 100, 1, 2},   // never below 2 points for bars
        {false, 50, 100, 1, 1.6}, // but within 0.8 of a cell
        {true, 20, 100, 1, 1.25}, // 0.25 of a 5-point cell
        {true, 50, 100, 1, 1},    // never below 1 point for retro
        {true, 100, 100, 1, 0.8}, // never below 1 point for retro, within 0.8 of a cell
        {false, 10, 100, 10, 8},  // the gap never exceeds 0.8 of a cell
        {false, 10, 100, 0, 0},
    };
    for (const auto& p : przypadki) {
        const UkladSlupkow u = ukladSlupkow(p.retro, p.n, p.W, p.przerwa);
        EXPECT_NEAR(u.przerwa, p.oczekiwanaPrzerwa, 1e-9) << p.n << " " << p.przerwa;
        EXPECT_NEAR(u.szerokosc, (p.W - (p.n - 1) * u.przerwa) / p.n, 1e-9);
        EXPECT_NEAR(u.x(p.n - 1) + u.szerokosc, p.W, 1e-9); // the last bar ends at the edge
    }
}

TEST(Slupki, WysokoscKotwicaIRogi) {
    const UkladSlupkow u = ukladSlupkow(false, 10, 100, 1);
    const double bw = u.szerokosc;
    // At least 1 point tall; placed by the anchor.
    oczekujProstokata(slupek(u, 0, 0, 100, 1, false, 0).prostokat, 0, 0, bw, 1);
    oczekujProstokata(slupek(u, 1, 0.5f, 100, 1, false, 0).prostokat, u.x(1), 0, bw, 50);
    oczekujProstokata(slupek(u, 1, 0.5f, 100, 2, false, 0).prostokat, u.x(1), 50, bw, 50);
    oczekujProstokata(slupek(u, 1, 0.5f, 100, 0, false, 0).prostokat, u.x(1), 25, bw, 50);

    // A bar 8 points wide: corners at most 3 with the small radius, half the smaller
    // side with the full one; retro and square corners have none.
    const UkladSlupkow osiem{10, 2, 8};
    struct Przypadek {
        float v;
        bool retro;
        double zaokraglenie, promien;
    };
    for (const auto& p :
         {Przypadek{0.5f, false, 1, 3}, Przypadek{0.5f, false, 2, 4}, Przypadek{0.5f, false, 5, 4},
          Przypadek{0.04f, false, 1, 2}, Przypadek{0.04f, false, 2, 2},
          Przypadek{0.5f, false, 0, 0}, Przypadek{0.5f, true, 2, 0}}) {
        EXPECT_NEAR(slupek(osiem, 0, p.v, 100, 1, p.retro, p.zaokraglenie).promien, p.promien, 1e-6)
            << p.v << " " << p.zaokraglenie;
    }
}

TEST(Slupki, Kapsle) {
    const UkladSlupkow u = ukladSlupkow(false, 10, 100, 1);
    EXPECT_EQ(wysokoscKapsla(45), 2);
    EXPECT_EQ(wysokoscKapsla(100), 2);
    EXPECT_EQ(wysokoscKapsla(135), 3);
    QRectF r[2];
    ASSERT_EQ(kapsle(u, 2, 0.5f, 100, 1, r), 1);
    oczekujProstokata(r[0], u.x(2), 50, u.szerokosc, 2);
    ASSERT_EQ(kapsle(u, 2, 1, 100, 1, r), 1);
    EXPECT_EQ(r[0].y(), 98); // kept inside the view
    ASSERT_EQ(kapsle(u, 2, 0.5f, 100, 2, r), 1);
    EXPECT_EQ(r[0].y(), 48);
    ASSERT_EQ(kapsle(u, 2, 0.5f, 100, 0, r), 2);
    EXPECT_EQ(r[0].y(), 75);
    EXPECT_EQ(r[1].y(), 23);
    ASSERT_EQ(kapsle(u, 2, 1, 100, 0, r), 2);
    EXPECT_EQ(r[0].y(), 98);
    EXPECT_EQ(r[1].y(), 0);
}

TEST(Led, SkokIRzedy) {
    struct Przypadek {
        double H;
        double os;
        double skok;
        int rzedy;
    };
    const Przypadek przypadki[] = {
        {88, 0, 4, 11},   {88, 1, 4, 22}, {88, 2, 4, 22}, {300, 0, 12, 12},
        {300, 1, 12, 25}, {50, 1, 4, 12}, {4, 0, 4, 1}, // at least one row
    };
    for (const auto& p : przypadki) {
        TDOpcjeFali o;
        o.os = p.os;
        const UkladLed u = ukladLed(19, 500, p.H, o);
        EXPECT_DOUBLE_EQ(u.skok, p.skok) << p.H;
        EXPECT_EQ(u.rzedy, p.rzedy) << p.H << " os " << p.os;
    }
    TDOpcjeFali o;
    const UkladLed u = ukladLed(19, 500, 88, o);
    EXPECT_DOUBLE_EQ(u.przerwaSeg, 1.12);
    EXPECT_DOUBLE_EQ(u.wysokoscSeg, 4 - 1.12);
}

TEST(Led, PromienSegmentu) {
    struct Przypadek {
        double zaokraglenie, n, promien;
    };
    // 88 high: segments 2.88 high; 19 columns over 500 points are about 20.9 wide,
    // 200 columns... are limited by the band count, so a narrow view stands in.
    for (const auto& p : {Przypadek{0, 19, 0}, Przypadek{1, 19, 1.44}, Przypadek{2, 19, 1.44}}) {
        TDOpcjeFali o;
        o.zaokraglenie = p.zaokraglenie;
        EXPECT_NEAR(ukladLed(static_cast<int>(p.n), 500, 88, o).promien, p.promien, 1e-9);
    }
    TDOpcjeFali o;
    o.zaokraglenie = 1;
    const UkladLed wysoki = ukladLed(19, 500, 300, o); // segments 8.64 high
    EXPECT_DOUBLE_EQ(wysoki.promien, 1.5);
    o.zaokraglenie = 2;
    EXPECT_DOUBLE_EQ(ukladLed(19, 500, 300, o).promien, (12 - 12 * 0.28) / 2);
}

TEST(Led, KomorkiWedlugKotwicy) {
    TDOpcjeFali o;
    const UkladLed u = ukladLed(19, 500, 88, o);
    QRectF r[2];
    ASSERT_EQ(komorkiLed(u, 0, 2, 88, 10, r), 2);
    oczekujProstokata(r[0], 10, 44 + 8 + 0.56, u.szerokosc, 2.88);
    oczekujProstokata(r[1], 10, 44 - 12 + 0.56, u.szerokosc, 2.88);
    ASSERT_EQ(komorkiLed(u, 1, 2, 88, 10, r), 1);
    EXPECT_NEAR(r[0].y(), 8.56, 1e-9);
    ASSERT_EQ(komorkiLed(u, 2, 2, 88, 10, r), 1);
    EXPECT_NEAR(r[0].y(), 88 - 8 - 0.56 - 2.88, 1e-9);
}

TEST(Led, ZapaloneISzczyt) {
    EXPECT_EQ(zapaloneLed(0.5f, 11), 6); // 5.5 rounds away from zero
    EXPECT_EQ(zapaloneLed(0.04f, 11), 0);
    EXPECT_EQ(zapaloneLed(1, 11), 11);
    EXPECT_EQ(szczytLed(1.5f, 11), 11);
    EXPECT_EQ(szczytLed(0.3f, 10), 3);
}
