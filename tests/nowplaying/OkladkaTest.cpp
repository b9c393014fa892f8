#include "Tandorn/nowplaying/Okladka.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A 12 by 12 cover made of vertical stripes, three columns each (the
// samples are taken at columns 1, 4, 7 and 10).
QImage paski(const std::vector<QColor>& barwy) {
    QImage obraz(12, 12, QImage::Format_RGB32);
    QPainter p(&obraz);
    for (std::size_t i = 0; i < 4; ++i) {
        p.fillRect(static_cast<int>(i) * 3, 0, 3, 12, barwy[std::min(i, barwy.size() - 1)]);
    }
    return obraz;
}

void oczekujHsb(const QColor& c, double h, double s, double b) {
    float hh = 0, ss = 0, bb = 0;
    c.getHsvF(&hh, &ss, &bb);
    EXPECT_NEAR(hh < 0 ? 0.0 : hh, h, 2e-3);
    EXPECT_NEAR(ss, s, 2e-3);
    EXPECT_NEAR(bb, b, 2e-3);
}

} // namespace

TEST(Okladka, SzaraOkladkaDajeSzareBarwyITlo) {
    const auto w =
        okladka::przetworz(paski({QColor(20, 20, 20), QColor(128, 128, 128), Qt::white}));
    EXPECT_EQ(w.barwy, okladka::szare());
    EXPECT_FALSE(w.akcent);
    ASSERT_TRUE(w.tlo);
    EXPECT_EQ(w.tlo->size(), QSize(48, 48));
    EXPECT_EQ(okladka::szare()[0], QColor::fromRgbF(89 / 255.f, 89 / 255.f, 97 / 255.f));
    EXPECT_EQ(okladka::hsbZRgb(0.5, 0.5, 0.5).h, 0.0); // a grey has hue 0
}

TEST(Okladka, BrakObrazuToSzare) {
    const auto w = okladka::przetworz(QImage());
    EXPECT_EQ(w.barwy, okladka::szare());
    EXPECT_FALSE(w.akcent);
    EXPECT_FALSE(w.tlo);
}

TEST(Okladka, JednaMocnaBarwaDajeDwieBarwy) {
    const auto w = okladka::przetworz(paski({QColor(0, 0, 128)}));
    ASSERT_EQ(w.barwy.size(), 2);
    oczekujHsb(w.barwy[0], 2.0 / 3.0, 1.0, 0.55);
    oczekujHsb(w.barwy[1], 2.0 / 3.0, 1.0, 1.0);
    ASSERT_TRUE(w.akcent);
    oczekujHsb(*w.akcent, 2.0 / 3.0, 1.0, 0.9);
}

TEST(Okladka, TrzyBarwyOdNajciemniejszejAkcentZNajwiekszegoIloczynu) {
    // Pale yellow (s .502, b 1), red (s 1, b .8), dark green (s 1, b .4), grey.
    const auto w = okladka::przetworz(paski(
        {QColor(255, 255, 127), QColor(204, 0, 0), QColor(0, 102, 0), QColor(128, 128, 128)}));
    ASSERT_EQ(w.barwy.size(), 3);
    oczekujHsb(w.barwy[0], 1.0 / 3.0, 1.0, 0.55 + 0.4 / 3.0);
    oczekujHsb(w.barwy[1], 0.0, 1.0, 0.55 + 0.8 / 3.0);
    oczekujHsb(w.barwy[2], 1.0 / 6.0, 128.0 / 255.0, 1.0);
    ASSERT_TRUE(w.akcent);
    oczekujHsb(*w.akcent, 0.0, 1.0, 0.9); // red: the largest product, not the brightest
}

TEST(Okladka, OdcienieZawijajaSieNaKole) {
    // Hues about 0.02 and 0.97 lie 0.05 apart across 0: only the first is taken.
    const auto w = okladka::przetworz(
        paski({QColor(255, 31, 0), QColor(255, 31, 0), QColor(255, 0, 46), QColor(255, 0, 46)}));
    ASSERT_EQ(w.barwy.size(), 2);
    oczekujHsb(w.barwy[0], 31.0 / 255.0 / 6.0, 1.0, 1.0);
    oczekujHsb(w.barwy[1], 31.0 / 255.0 / 6.0, 1.0, 1.0);
}

TEST(Okladka, ProgJasnosci) {
    const auto tak = okladka::barwyZProbek({{0.5, 1.0, 0.15}});
    EXPECT_EQ(tak.barwy.size(), 2);
    EXPECT_TRUE(tak.akcent);
    const auto nie = okladka::barwyZProbek({{0.5, 1.0, 0.149}, {0.2, 0.179, 1.0}});
    EXPECT_EQ(nie.barwy, okladka::szare());
    EXPECT_FALSE(nie.akcent);
}

TEST(Okladka, TloRozciagaKrawedzieNaZewnatrz) {
    // A uniform cover stays uniform to its very edges: the blur reads the edge
    // pixels beyond the border, not transparency.
    QImage jednolity(100, 60, QImage::Format_RGB32);
    jednolity.fill(QColor(200, 40, 10));
    const QImage t = okladka::tlo(jednolity);
    ASSERT_EQ(t.size(), QSize(48, 48));
    for (QPoint p : {QPoint(0, 0), QPoint(47, 47), QPoint(24, 0), QPoint(24, 24)}) {
        EXPECT_EQ(t.pixelColor(p).rgb(), QColor(200, 40, 10).rgb()) << p.x() << "," << p.y();
    }
    // Black left half, white right half: the middle is blurred, the far edges are not.
    QImage pol(48, 48, QImage::Format_RGB32);
    pol.fill(Qt::black);
    QPainter(&pol).fillRect(24, 0, 24, 48, Qt::white);
    const QImage r = okladka::tlo(pol);
    EXPECT_EQ(r.pixelColor(0, 10).red(), 0);
    EXPECT_EQ(r.pixelColor(47, 10).red(), 255);
    EXPECT_NEAR(r.pixelColor(23, 10).red(), 115, 15);
    EXPECT_NEAR(r.pixelColor(24, 10).red(), 140, 15);
}
