#include "Tandorn/app/IkonaPaska.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

double luminancja(const QColor& c) {
    const auto liniowo = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * liniowo(c.redF()) + 0.7152 * liniowo(c.greenF()) + 0.0722 * liniowo(c.blueF());
}

// The contrast ratio of two colours (1 for equal ones, 21 for black on white).
double kontrast(const QColor& a, const QColor& b) {
    const double la = luminancja(a);
    const double lb = luminancja(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The picture as a panel shows it: over the panel's colour.
QImage naPanelu(const QImage& obraz, const QColor& panel) {
    QImage tlo(obraz.size(), QImage::Format_RGB32);
    tlo.fill(panel);
    QPainter p(&tlo);
    p.drawImage(QPoint(0, 0), obraz.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return tlo;
}

// Pixels that stand out from the panel by at least 3:1 (the least contrast
// for a recognisable shape).
int widocznePiksele(const QImage& obraz, const QColor& panel) {
    const QImage widok = naPanelu(obraz, panel);
    int n = 0;
    for (int y = 0; y < widok.height(); ++y) {
        for (int x = 0; x < widok.width(); ++x) {
            n += kontrast(widok.pixelColor(x, y), panel) >= 3.0;
        }
    }
    return n;
}

// A still picture of the wave as the tray item gets it: bars in one colour.
QImage fala(const QColor& barwa, double skala) {
    QImage obraz(QSize(34, 22) * skala, QImage::Format_ARGB32_Premultiplied);
    obraz.setDevicePixelRatio(skala);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    const double wysokosci[] = {4, 9, 14, 8, 12, 5, 10, 6};
    for (int i = 0; i < 8; ++i) {
        p.fillRect(QRectF(3 + i * 3.6, 11 - wysokosci[i] / 2, 2, wysokosci[i]), barwa);
    }
    return obraz;
}

QString wyjscie() {
    const QString k = qEnvironmentVariable("TANDORN_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(k);
    return k;
}

// The desktop's text colour says nothing of the panel behind the tray: a dark
// theme's light text may sit on a light panel and the reverse. The icon and
// the wave must stand out on both.
TEST(IkonaPaska, TheIconAndTheWaveStandOutOnLightAndDarkPanels) {
    const QColor jasny(0xee, 0xee, 0xee);
    const QColor ciemny(0x20, 0x20, 0x20);
    const struct {
        const char* nazwa;
        QColor tekst;
        double skala;
    } przypadki[] = {
        {"light theme's dark text", QColor(0x10, 0x10, 0x10), 1},
        {"dark theme's light text", QColor(0xf0, 0xf0, 0xf0), 1},
        {"light theme at scale 2", QColor(0x10, 0x10, 0x10), 2},
        {"a coloured wave from the widget", QColor(0x3a, 0x6f, 0xd8), 1},
    };
    QImage arkusz(4 * 80, 4 * 30, QImage::Format_RGB32);
    arkusz.fill(Qt::gray);
    QPainter malarz(&arkusz);
    int wiersz = 0;
    for (const auto& p : przypadki) {
        const QImage ikona = zObwodka(obrazIkonyPaska(QSize(22, 22), p.tekst, p.skala));
        const QImage wave = zObwodka(fala(p.tekst, p.skala));
        // Strokes grow with the scale in length and width alike; their edges only in length.
        const int skala2 = static_cast<int>(p.skala);
        for (const QColor& panel : {jasny, ciemny}) {
            // Without the halo, dark strokes on the dark panel (or light on
            // the light one) leave none at all.
            EXPECT_GT(widocznePiksele(ikona, panel), 30 * skala2)
                << p.nazwa << " icon on " << panel.name().toStdString();
            EXPECT_GT(widocznePiksele(wave, panel), 60 * skala2)
                << p.nazwa << " wave on " << panel.name().toStdString();
        }
        malarz.drawImage(QPoint(0, wiersz * 30), naPanelu(ikona, jasny).scaledToHeight(30));
        malarz.drawImage(QPoint(80, wiersz * 30), naPanelu(ikona, ciemny).scaledToHeight(30));
        malarz.drawImage(QPoint(160, wiersz * 30), naPanelu(wave, jasny).scaledToHeight(30));
        malarz.drawImage(QPoint(240, wiersz * 30), naPanelu(wave, ciemny).scaledToHeight(30));
        ++wiersz;
    }
    malarz.end();
    EXPECT_TRUE(arkusz.scaled(arkusz.size() * 2)
                    .save(wyjscie() + QStringLiteral("/ikona-paska-panele.png")));
}

// The halo keeps the picture's own strokes unchanged and leaves an empty
// picture empty.
TEST(IkonaPaska, TheHaloGoesUnderThePictureOnly) {
    QImage puste(22, 22, QImage::Format_ARGB32_Premultiplied);
    puste.fill(Qt::transparent);
    const QImage bezZmian = zObwodka(puste);
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 22; ++x) {
            ASSERT_EQ(qAlpha(bezZmian.pixel(x, y)), 0);
        }
    }
    QImage kropka = puste;
    kropka.setPixel(10, 10, qRgba(255, 255, 255, 255));
    const QImage z = zObwodka(kropka);
    EXPECT_EQ(z.pixel(10, 10), qRgba(255, 255, 255, 255));
    // Light strokes get a dark halo, one pixel wide at scale 1.
    EXPECT_GT(qAlpha(z.pixel(11, 11)), 150);
    EXPECT_LT(qRed(z.pixel(11, 11)), 10);
    EXPECT_EQ(qAlpha(z.pixel(12, 10)), 0);
    EXPECT_TRUE(zObwodka(QImage()).isNull());
}

} // namespace
