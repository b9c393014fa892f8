/*
 * Checks how the button and slider controls turn a requested frame into widget geometry, and
 * whether their painted result keeps up with their state. The frame tests set a frame, read back
 * geometry and frame, then change the control and read again. The picture test keeps one control
 * alive and paints it after each change, so a picture left over from the previous state would show
 * in the sampled pixel.
 */
#include "Tandorn/widget/PrzyciskWidzetu.h"
#include "Tandorn/widget/Suwak.h"
#include "tests/widget/PomocKontrolek.h"

#include <QCoreApplication>
#include <QEnterEvent>

#include <gtest/gtest.h>

using namespace widzet;

namespace {

TEST(KontrolkaWidzetu, UlamkowaRamkaZostajeDokladna) {
    QWidget rodzic;
    Suwak s(&rodzic);
    // The frame spans 75.5 to 80.5, so whole points from 75 to 81 are needed: a height of 6, with
    // the frame starting 0.5 inside the widget.
    s.ustawRamke(QRectF(253, 75.5, 163, 5));
    // The widget covers the frame in whole points; the frame keeps its half point.
    EXPECT_EQ(s.geometry(), QRect(253, 75, 163, 6));
    EXPECT_EQ(s.ramka(), QRectF(253, 75.5, 163, 5));
    EXPECT_EQ(s.granice(), QRectF(0, 0.5, 163, 5));
    // Placed by hand, the whole widget is the frame again.
    s.setGeometry(10, 10, 100, 8);
    EXPECT_EQ(s.ramka(), QRectF(10, 10, 100, 8));
    EXPECT_EQ(s.granice(), QRectF(0, 0, 100, 8));
}

// The small kind makes the widget 2 points taller than its frame. Changing the kind has to redo
// the geometry from the remembered frame, without another call to ustawRamke.
TEST(KontrolkaWidzetu, ZapasPodMalymPrzyciskiemIdzieZaRodzajem) {
    QWidget rodzic;
    PrzyciskWidzetu b(&rodzic);
    b.setRodzaj(RodzajPrzycisku::maly);
    b.ustawRamke(QRectF(103, 70, 22, 16));
    EXPECT_EQ(b.geometry(), QRect(103, 70, 22, 18));
    b.setRodzaj(RodzajPrzycisku::okragly);
    EXPECT_EQ(b.geometry(), QRect(103, 70, 22, 16));
    EXPECT_EQ(b.ramka(), QRectF(103, 70, 22, 16));
}

// The kept picture follows every change of what the control shows.
TEST(KontrolkaWidzetu, ZachowanyObrazNadazaZaZmianami) {
    PrzyciskWidzetu b;
    b.setRodzaj(RodzajPrzycisku::ikona);
    b.setSymbol(QStringLiteral("circle.fill"));
    b.setBarwaAkcentu(QColor(255, 0, 0));
    b.ustawRamke(QRectF(0, 0, 30, 26));
    const auto obraz = [&] {
        return pomoc::obraz(
            QSizeF(30, 26), 1, [&](QPainter& p) { b.malujDo(p, 1); }, Qt::transparent);
    };
    // The point (3, 13) lies beside the symbol, so it shows the background alone, while (15, 13)
    // falls on the symbol.
    EXPECT_NEAR(pomoc::piksel(obraz(), 3, 13).alpha(), 33, 2);
    QEnterEvent wejscie(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&b, &wejscie);
    EXPECT_NEAR(pomoc::piksel(obraz(), 3, 13).alpha(), 51, 2);
    b.setWlaczony(true);
    EXPECT_EQ(pomoc::piksel(obraz(), 15, 13), QColor(255, 0, 0));
    // With no symbol to draw, the centre shows the hover background again instead of the accent
    // colour.
    b.setSymbol(QStringLiteral("no.such.symbol"));
    EXPECT_NEAR(pomoc::piksel(obraz(), 15, 13).alpha(), 51, 2);
    // At another density the picture is made again at that density.
    const QImage dwa = pomoc::obraz(
        QSizeF(30, 26), 2, [&](QPainter& p) { b.malujDo(p, 2); }, Qt::transparent);
    EXPECT_NEAR(pomoc::piksel(dwa, 3, 13).alpha(), 51, 2);

    Suwak s;
    s.ustawRamke(QRectF(0, 0, 100, 4));
    s.setBarwa(QColor(0, 255, 0));
    const auto suwak = [&] {
        return pomoc::obraz(
            QSizeF(100, 4), 1, [&](QPainter& p) { s.malujDo(p, 1); }, Qt::transparent);
    };
    EXPECT_NE(pomoc::piksel(suwak(), 50, 2), QColor(0, 255, 0));
    // At 0.8 the filled part of the 100-point slider reaches about 80, past the sampled point at
    // 50.
    s.setWartosc(0.8);
    EXPECT_EQ(pomoc::piksel(suwak(), 50, 2), QColor(0, 255, 0));
    s.setBarwa(QColor(0, 0, 255));
    EXPECT_EQ(pomoc::piksel(suwak(), 50, 2), QColor(0, 0, 255));
}

} // namespace
