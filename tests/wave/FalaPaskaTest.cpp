/*
 * Checks the wave widget sized to fit a button: its frame, band counts, fixed settings, colours
 * and the picture it gives for each frame. The widget is never shown, so the tests ask for images
 * and step frames by direct calls. The colour test changes the palette of the whole application
 * and puts the old one back at its end.
 */
#include "Tandorn/wave/FalaPaska.h"

#include <QApplication>
#include <QPalette>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(FalaPaska, RamkaFaliWPrzycisku) {
    struct Przypadek {
        QSize przycisk;
        QRect fala; // y down
    };
    // The expected frames are 8 points narrower than the button and 6 lower, with the height held
    // between 4 and 16, and centred vertically. A button 30 high would leave 24, so the wave gets
    // 16 and starts at (30 - 16) / 2 = 7.
    const Przypadek przypadki[] = {
        {{40, 22}, {4, 3, 32, 16}}, // y 3 from the bottom too
        {{40, 12}, {4, 3, 32, 6}},  {{40, 6}, {4, 1, 32, 4}},
        {{10, 22}, {4, 3, 4, 16}}, // never narrower than 4 points
        {{40, 7}, {4, 1, 32, 4}},  // 1.5 from the bottom rounds to 2: 1 from the top
        {{40, 30}, {4, 7, 32, 16}},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(FalaPaska::ramkaFali(p.przycisk), p.fala) << p.przycisk.height();
    }
    FalaPaska pasek(QRect(0, 0, 40, 22));
    EXPECT_EQ(pasek.fala()->geometry(), QRect(4, 3, 32, 16));
    pasek.resize(40, 12);
    // Qt holds back the resize event of a hidden widget, so asking for the image has to bring the
    // frame up to date.
    pasek.obraz();
    EXPECT_EQ(pasek.fala()->geometry(), QRect(4, 3, 32, 6));
}

TEST(FalaPaska, Pasma) {
    struct Przypadek {
        int styl;
        double szerokosc, gestosc;
        int pasma;
    };
    // A density of 0 or less counts as 1: all three give 14 bands at 30 points. The count does not
    // grow in proportion for ever: 200 points at density 2 would make about 187, but 48 is
    // expected.
    const Przypadek przypadki[] = {
        {stylfali::slupki, 30, 1, 8}, {stylfali::fala, 30, 1, 14},  {stylfali::led, 10, 1, 3},
        {stylfali::fala, 200, 2, 48}, {stylfali::retro, 26, 1, 8},  {stylfali::linia, 26, 1, 12},
        {stylfali::fala, 30, 0, 14},  {stylfali::fala, 30, -2, 14}, {stylfali::slupki, 30, 0.5, 4},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(FalaPaska::pasma(p.styl, p.szerokosc, p.gestosc), p.pasma)
            << p.styl << " " << p.szerokosc << " " << p.gestosc;
    }
}

TEST(FalaPaska, UstawieniaFali) {
    FalaPaska pasek(QRect(0, 0, 40, 22));
    EXPECT_TRUE(pasek.fala()->pomocniczy());
    EXPECT_EQ(pasek.fala()->maksFps(), 0);
    EXPECT_EQ(pasek.fala()->kryciaTla(), 0);
    EXPECT_TRUE(pasek.testAttribute(Qt::WA_TransparentForMouseEvents));
    // Animates for the tray although never shown.
    pasek.fala()->setAktywny(true);
    EXPECT_EQ(pasek.fala()->stanTaktu(), TDWidokFali::StanTaktu::dziala);
}

TEST(FalaPaska, BarwyWidzetuLubTekstuPulpitu) {
    const QPalette przed = QApplication::palette();
    QPalette jasna = przed;
    // Alpha 100 of 255 is about 0.39, well under the 0.85 floor checked below.
    jasna.setColor(QPalette::WindowText, QColor(20, 20, 20, 100));
    QApplication::setPalette(jasna);

    FalaPaska pasek(QRect(0, 0, 40, 22));
    QColor tekst = pasek.fala()->barwy().front();
    // rgb() leaves the alpha out, so this compares the colour alone.
    EXPECT_EQ(tekst.rgb(), QColor(20, 20, 20).rgb());
    EXPECT_NEAR(tekst.alphaF(), 0.85, 1e-3); // raised to at least 0.85
    EXPECT_EQ(pasek.fala()->barwy().size(), 2);
    EXPECT_EQ(pasek.fala()->barwaSzczytow(), tekst);

    const QList<QColor> widzet{Qt::red, Qt::green, Qt::blue, Qt::cyan};
    pasek.setBarwyWidzetu(widzet);
    EXPECT_EQ(pasek.fala()->barwy(), widzet);
    // With four widget colours the peaks take the third.
    EXPECT_EQ(pasek.fala()->barwaSzczytow(), QColor(Qt::blue));

    // Empty counts as absent; a switch to dark recolours at once.
    pasek.setBarwyWidzetu(QList<QColor>{});
    QPalette ciemna = przed;
    ciemna.setColor(QPalette::WindowText, QColor(240, 240, 240));
    QApplication::setPalette(ciemna);
    // Lets queued events run, so a recolouring that arrives through the event loop is done before
    // the checks.
    QCoreApplication::processEvents();
    tekst = pasek.fala()->barwy().front();
    EXPECT_EQ(tekst, QColor(240, 240, 240));
    EXPECT_EQ(pasek.fala()->barwaSzczytow(), tekst);
    QApplication::setPalette(przed);
}

TEST(FalaPaska, ObrazKazdejKlatki) {
    FalaPaska pasek(QRect(0, 0, 40, 22));
    pasek.setBarwyWidzetu(QList<QColor>{Qt::red});
    TDWidokFali* fala = pasek.fala();
    fala->setStyl(stylfali::slupki);
    // 32 is the width of the wave's frame in a button 40 wide.
    fala->setStalaLiczbaPasm(FalaPaska::pasma(stylfali::slupki, 32, 1));
    fala->setZrodloPoziomow([](double, bool, float* p) { std::fill(p, p + 64, 1.0f); });
    QSignalSpy obrazy(&pasek, &FalaPaska::nowyObraz);
    for (int i = 0; i < 20; ++i) {
        fala->klatka();
    }
    // Stops the test here if images are missing, since back() below needs at least one.
    ASSERT_EQ(obrazy.size(), 20);
    const QImage obraz = obrazy.back().front().value<QImage>();
    EXPECT_EQ(obraz.deviceIndependentSize(), QSizeF(40, 22));
    // Full bars fill the wave's frame (4..36 × 3..19) and nothing outside it.
    const double s = obraz.devicePixelRatio();
    // Turns points into pixels: at a device pixel ratio of 2, point (5, 10) is pixel (10, 20).
    auto piksel = [&](double x, double y) {
        return obraz.pixelColor(static_cast<int>(x * s), static_cast<int>(y * s));
    };
    EXPECT_EQ(piksel(5, 10).red(), 255);
    EXPECT_EQ(piksel(5, 10).alpha(), 255);
    // The three clear points lie just left of x 4, above y 3 and below y 19.
    EXPECT_EQ(piksel(2, 10).alpha(), 0);
    EXPECT_EQ(piksel(20, 1).alpha(), 0);
    EXPECT_EQ(piksel(20, 20.5).alpha(), 0);
}
