#include "Tandorn/panels/KrzywaKorektora.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The coverage of one column of a line drawn across a small image.
std::vector<int> kolumna(const QPolygonF& punkty, double grubosc, double dpr, int x) {
    QImage cel(QSize(40, 20) * dpr, QImage::Format_ARGB32_Premultiplied);
    cel.setDevicePixelRatio(dpr);
    cel.fill(Qt::transparent);
    KrzywaKorektora krzywa;
    QPainter p(&cel);
    krzywa.rysuj(p, punkty, grubosc, Qt::white, QSizeF(40, 20), dpr);
    std::vector<int> wynik;
    for (int y = 0; y < krzywa.pokrycie().wysokosc(); ++y) {
        wynik.push_back(krzywa.pokrycie().wiersz(y)[x]);
    }
    return wynik;
}

} // namespace

// A level line 1.5 points wide covers its centre row fully and a quarter of
// each neighbour; at 2x it is three pixels, the outer two half covered.
TEST(KrzywaKorektora, PokrycieGrubejLinii) {
    const QPolygonF pozioma{{2, 10.5}, {38, 10.5}};
    std::vector<int> oczekiwane(20, 0);
    oczekiwane[9] = 64;
    oczekiwane[10] = 255;
    oczekiwane[11] = 64;
    EXPECT_EQ(kolumna(pozioma, 1.5, 1, 20), oczekiwane);

    std::vector<int> podwojne(40, 0);
    podwojne[19] = podwojne[22] = 128;
    podwojne[20] = podwojne[21] = 255;
    EXPECT_EQ(kolumna(pozioma, 1.5, 2, 40), podwojne);
}

// Joins are round: two segments meeting at an angle leave no notch at the
// vertex, and the line never reaches past its width plus one pixel.
TEST(KrzywaKorektora, ZlaczeBezWciecia) {
    const QPolygonF katy{{2, 2}, {20.5, 15.5}, {38, 2}};
    const std::vector<int> k = kolumna(katy, 1.5, 1, 20);
    EXPECT_EQ(k[15], 255);
    EXPECT_EQ(k[17], 0);
    EXPECT_EQ(k[13], 0);
}
