/*
 * Checks the geometry built from band levels for each style: filled shape, outline, line, caps,
 * LED grid and kind of glow. The fixture holds the bands and options, and its zbuduj passes them
 * to one SciezkiFali whose paths stay readable until a later build replaces them. Bounding boxes
 * are compared in points, with the band levels at 0 unless a test fills them. Options carry over
 * between builds within a test, so the order of the assignments matters.
 */
#include "Tandorn/wave/SciezkiFali.h"

#include <gtest/gtest.h>

using namespace pasmafali;

namespace {

void oczekujProstokata(const QRectF& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x(), x, 1e-6);
    EXPECT_NEAR(r.y(), y, 1e-6);
    EXPECT_NEAR(r.width(), w, 1e-6);
    EXPECT_NEAR(r.height(), h, 1e-6);
}

class Sciezki : public ::testing::Test {
protected:
    SciezkiFali sciezki;
    StanPasm pasma;
    TDOpcjeFali opcje;
    // Passed by reference: an LED build that redraws the grid sets it to false.
    bool siatkaNieaktualna = true;

    bool zbuduj(int styl, int n = 10, double W = 200, double H = 100) {
        return sciezki.zbuduj(pasma, n, styl, opcje, W, H, siatkaNieaktualna);
    }
};

} // namespace

TEST_F(Sciezki, CiszaWeFaliToPasekPolPunktu) {
    struct Przypadek {
        double os;
        double y;
    };
    // The strip is 0.5 thick and sits on the axis chosen by os: centred on 50 it starts at 49.75,
    // at the far edge it starts at 100 - 0.5 = 99.5.
    for (const auto& p : {Przypadek{0, 49.75}, Przypadek{1, 0}, Przypadek{2, 99.5}}) {
        opcje.os = p.os;
        ASSERT_TRUE(zbuduj(stylfali::fala));
        oczekujProstokata(sciezki.maska().boundingRect(), 0, p.y, 200, 0.5);
        EXPECT_TRUE(sciezki.maObrys());
        EXPECT_FALSE(sciezki.maLinie());
    }
    // At the centre the outline strokes the band itself; at an edge only the top edge.
    opcje.os = 0;
    zbuduj(stylfali::fala);
    EXPECT_EQ(sciezki.obrys().elementCount(), sciezki.maska().elementCount());
    opcje.os = 1;
    zbuduj(stylfali::fala);
    oczekujProstokata(sciezki.obrys().boundingRect(), 0, 0.5, 200, 0);
    opcje.obrys = 0;
    zbuduj(stylfali::fala);
    EXPECT_FALSE(sciezki.maObrys());
}

TEST_F(Sciezki, CiszaWLiniiToProstaPolGrubosciOdKrawedzi) {
    struct Przypadek {
        double os, grubosc, y, lw;
    };
    // Thickness is held to 0.5..12, so 0.2 becomes 0.5 and 20 becomes 12. The line is also inset
    // by half its thickness at both ends: at 12 it runs from x 6 to 194.
    for (const auto& p :
         {Przypadek{1, 2, 1, 2}, Przypadek{2, 2, 99, 2}, Przypadek{1, 0.2, 0.25, 0.5},
          Przypadek{1, 20, 6, 12}, Przypadek{0, 4, 50, 4}}) {
        opcje.os = p.os;
        opcje.grubosc = p.grubosc;
        ASSERT_TRUE(zbuduj(stylfali::linia));
        EXPECT_TRUE(sciezki.maLinie());
        EXPECT_DOUBLE_EQ(sciezki.gruboscLinii(), p.lw);
        oczekujProstokata(sciezki.linia().boundingRect(), p.lw / 2, p.y, 200 - p.lw, 0);
    }
    // The faint fill only when asked for.
    EXPECT_TRUE(sciezki.maMaske());
    opcje.wypelnienie = 0;
    zbuduj(stylfali::linia);
    EXPECT_FALSE(sciezki.maMaske());
}

TEST_F(Sciezki, CicheSlupkiSaKreskami) {
    opcje.os = 1;
    for (int styl : {stylfali::slupki, stylfali::retro}) {
        ASSERT_TRUE(zbuduj(styl));
        // At level 0 a bar keeps a height of 1 point, so the row of bars stays visible in silence.
        EXPECT_NEAR(sciezki.maska().boundingRect().height(), 1, 1e-9);
        EXPECT_NEAR(sciezki.maska().boundingRect().width(), 200, 1e-9);
    }
}

TEST_F(Sciezki, ZbytMalyWidokZachowujeOstatniObraz) {
    pasma.v.fill(0.5f);
    opcje.os = 1;
    ASSERT_TRUE(zbuduj(stylfali::slupki));
    const QRectF przed = sciezki.maska().boundingRect();
    // Full levels would change the bounds if either refused build touched the paths, so equal
    // bounds show that the old shape survived.
    pasma.v.fill(1);
    EXPECT_FALSE(zbuduj(stylfali::slupki, 10, 3.9, 100));
    EXPECT_FALSE(zbuduj(stylfali::slupki, 10, 100, 3.9));
    EXPECT_EQ(sciezki.maska().boundingRect(), przed);
}

TEST_F(Sciezki, LedZapalaRzedyISzczyt) {
    opcje.os = 1;
    opcje.szczyty = 1;
    pasma.v.fill(0.5f);
    pasma.szczytW.fill(0.9f);
    ASSERT_TRUE(zbuduj(stylfali::led, 19, 500, 88));
    // 22 rows of 4 points: 11 lit, and the peak's single segment in row 19.
    const QRectF r = sciezki.maska().boundingRect();
    // Each segment is 2.88 high and centred in its 4 point row, hence the 0.56 offset. The peak
    // lands in row 19 because 0.9 * 22 is 19.8. Since bottom() is the larger y, it marks the end
    // farthest from the baseline.
    EXPECT_NEAR(r.y(), 0.56, 1e-9);
    EXPECT_NEAR(r.bottom(), 19 * 4 + 0.56 + 2.88, 1e-9);
    opcje.szczyty = 0;
    zbuduj(stylfali::led, 19, 500, 88);
    EXPECT_NEAR(sciezki.maska().boundingRect().bottom(), 10 * 4 + 0.56 + 2.88, 1e-9);
    // Silent columns light nothing.
    pasma.v.fill(0);
    // Unlike the bars, LED columns have no minimum height. The peaks are still 0.9 here but add
    // nothing while szczyty is 0.
    zbuduj(stylfali::led, 19, 500, 88);
    EXPECT_TRUE(sciezki.maska().isEmpty());
}

TEST_F(Sciezki, SiatkaLedTylkoGdyNieaktualna) {
    ASSERT_TRUE(zbuduj(stylfali::led, 19, 500, 88));
    EXPECT_FALSE(siatkaNieaktualna);
    const QRectF siatka = sciezki.siatka().boundingRect();
    EXPECT_NEAR(siatka.width(), 500, 1e-9);
    // Not stale: a new size leaves the grid as it was.
    zbuduj(stylfali::led, 19, 300, 88);
    EXPECT_EQ(sciezki.siatka().boundingRect(), siatka);
    // The caller has to raise the flag after a resize; the builder does not notice the new width
    // itself.
    siatkaNieaktualna = true;
    zbuduj(stylfali::led, 19, 300, 88);
    EXPECT_NEAR(sciezki.siatka().boundingRect().width(), 300, 1e-9);
    // Other styles leave the flag alone.
    siatkaNieaktualna = true;
    zbuduj(stylfali::fala);
    EXPECT_TRUE(siatkaNieaktualna);
}

TEST_F(Sciezki, PoswiataIKapsle) {
    for (int styl :
         {stylfali::fala, stylfali::slupki, stylfali::retro, stylfali::led, stylfali::linia}) {
        opcje.poswiata = 0;
        zbuduj(styl);
        EXPECT_EQ(sciezki.poswiata(), SciezkiFali::Poswiata::brak);
        opcje.poswiata = 1;
        zbuduj(styl);
        EXPECT_EQ(sciezki.poswiata(), styl == stylfali::linia ? SciezkiFali::Poswiata::linia
                                                              : SciezkiFali::Poswiata::ksztalt);
    }
    opcje.szczyty = 1;
    opcje.os = 0;
    pasma.szczytW.fill(0.5f);
    // Half the height is 50, so a peak of 0.5 lies 25 from the centre, at y 25 and 75. Caps extend
    // 2 points outwards from there, giving 23 to 77, a height of 54.
    zbuduj(stylfali::slupki);
    ASSERT_TRUE(sciezki.maKapsle());
    // Two mirrored caps a column: 25 points above and below the centre line.
    oczekujProstokata(sciezki.kapsle().boundingRect(), 0, 23, 200, 54);
}
