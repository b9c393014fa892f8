#include "Tandorn/app/TacaSystemowa.h"
#include "tests/support/PrzechwytDziennika.h"

#include <QApplication>
#include <QMenu>
#include <QPalette>
#include <QSystemTrayIcon>

#include <gtest/gtest.h>

namespace {

// The share of the icon's opaque pixels that are close to `barwa`. Only the
// strokes are fully opaque: their halo, and their edges over it, are not.
double udzial(const QIcon& ikona, const QColor& barwa) {
    const QImage obraz = ikona.pixmap(QSize(54, 22)).toImage();
    int nieprzezroczyste = 0;
    int bliskie = 0;
    for (int y = 0; y < obraz.height(); ++y) {
        for (int x = 0; x < obraz.width(); ++x) {
            const QColor c = obraz.pixelColor(x, y);
            if (c.alpha() > 250) {
                ++nieprzezroczyste;
                bliskie += std::abs(c.red() - barwa.red()) < 40 &&
                           std::abs(c.green() - barwa.green()) < 40 &&
                           std::abs(c.blue() - barwa.blue()) < 40;
            }
        }
    }
    return nieprzezroczyste ? static_cast<double>(bliskie) / nieprzezroczyste : 0;
}

TEST(TacaSystemowa, WithoutATrayItLogsOnceAndTheIconFollowsTheTextColour) {
    const QPalette dawna = QApplication::palette();
    QPalette paleta = dawna;
    paleta.setColor(QPalette::WindowText, QColor(200, 30, 30));
    QApplication::setPalette(paleta);

    PrzechwytDziennika dziennik;
    QMenu menu;
    TacaSystemowa taca(menu);
    // The offscreen platform has no tray.
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    EXPECT_EQ(dziennik.linie().size(), 1);
    EXPECT_FALSE(taca.widoczna());
    EXPECT_EQ(taca.ikona().contextMenu(), &menu);
    EXPECT_EQ(taca.ikona().toolTip(), QStringLiteral("Tandorn"));
    EXPECT_GT(udzial(taca.ikona().icon(), QColor(200, 30, 30)), 0.8);

    // Light to dark: the icon is drawn again in the new colour.
    paleta.setColor(QPalette::WindowText, QColor(240, 240, 240));
    QApplication::setPalette(paleta);
    QApplication::processEvents();
    EXPECT_GT(udzial(taca.ikona().icon(), QColor(240, 240, 240)), 0.8);

    // A picture of the wave replaces the icon; the width is kept.
    taca.ustawDlugosc(54);
    EXPECT_EQ(taca.dlugosc(), 54);
    QImage obraz(108, 44, QImage::Format_ARGB32_Premultiplied);
    obraz.fill(QColor(0, 0, 255));
    taca.pokazObraz(obraz);
    EXPECT_GT(udzial(taca.ikona().icon(), QColor(0, 0, 255)), 0.9);
    taca.ustawDlugosc(std::nullopt);
    taca.pokazIkone();
    EXPECT_GT(udzial(taca.ikona().icon(), QColor(240, 240, 240)), 0.8);
    EXPECT_EQ(dziennik.linie().size(), 1);
    QApplication::setPalette(dawna);
}

} // namespace
