#include "Tandorn/panels/WidokKorektora.h"
#include "Tandorn/panels/PrzelacznikPanelu.h"
#include "Tandorn/panels/SuwakiKorektora.h"
#include "Tandorn/platform/Teksty.h"
#include "tests/panels/korektor/KorektorFixture.h"
#include "tests/panels/korektor/ObrazyPanelu.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <limits>

namespace {

class WidokKorektoraTest : public KorektorTest {
protected:
    WidokKorektoraTest() : widok(stan, ustawienia, model) { widok.show(); }

    // Lets the queued refresh run, then draws the panel and saves it.
    QImage obraz(const char* nazwa, double dpr = 1) {
        QCoreApplication::processEvents();
        return obrazWidoku(widok, QStringLiteral("korektor-") + QString::fromLatin1(nazwa), dpr);
    }
    SuwakiKorektora& suwaki() { return widok.suwaki(); }
    // A point of the slider block in the panel's image.
    QPoint wPanelu(double x, double y) {
        return suwaki().mapTo(&widok, QPoint(0, 0)) + QPointF(x, y).toPoint();
    }
    QString tekstStanu() { return widok.findChildren<QLabel*>().last()->text(); }

    void mysz(QEvent::Type typ, double x, double y) {
        const QPointF p(x, y);
        const Qt::MouseButtons wcisniete =
            typ == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(typ, p, suwaki().mapToGlobal(p), Qt::LeftButton, wcisniete, Qt::NoModifier);
        QApplication::sendEvent(&suwaki(), &e);
    }

    WidokKorektora widok;
};

void oczekujBarwy(const QColor& c, const QColor& oczekiwana, int tolerancja = 12) {
    const auto opis = c.name().toStdString() + " vs " + oczekiwana.name().toStdString();
    EXPECT_NEAR(c.red(), oczekiwana.red(), tolerancja) << opis;
    EXPECT_NEAR(c.green(), oczekiwana.green(), tolerancja) << opis;
    EXPECT_NEAR(c.blue(), oczekiwana.blue(), tolerancja) << opis;
}

// Layers of white at their opacities over the panel's grey, as the picture shows them.
QColor bielNaTle(std::initializer_list<double> warstwy) {
    double w = 0.09;
    for (double alfa : warstwy) {
        w += (1 - w) * alfa;
    }
    return QColor::fromRgbF(static_cast<float>(w), static_cast<float>(w), static_cast<float>(w));
}
QColor bielNaTle(double alfa) {
    return bielNaTle({alfa});
}

// The pixel of a column, within a few rows of y, closest to a colour (a thin
// antialiased line covers a row only in part).
QColor najblizszyWKolumnie(const QImage& o, QPoint p, const QColor& cel) {
    QColor najlepszy;
    int najmniej = 1 << 30;
    for (int dy = -3; dy <= 3; ++dy) {
        const QColor c = o.pixelColor(p + QPoint(0, dy));
        const int d = std::abs(c.red() - cel.red()) + std::abs(c.green() - cel.green()) +
                      std::abs(c.blue() - cel.blue());
        if (d < najmniej) {
            najmniej = d;
            najlepszy = c;
        }
    }
    return najlepszy;
}

QColor naTle(QColor c, double alfa) {
    const double tlo = 0.09;
    auto mix = [&](float k) { return static_cast<float>(tlo + (k - tlo) * alfa); };
    return QColor::fromRgbF(mix(c.redF()), mix(c.greenF()), mix(c.blueF()));
}

} // namespace

TEST_F(WidokKorektoraTest, RozmiarZTresci) {
    EXPECT_EQ(widok.width(), 480);
    EXPECT_EQ(suwaki().width(), 448);
    EXPECT_EQ(suwaki().height(), 156);
    EXPECT_EQ(suwaki().geometry().left(), 16);
    EXPECT_GE(widok.height(), 16 + 20 + 10 + 156 + 10 + 13 + 16);
    EXPECT_LE(widok.height(), 16 + 24 + 10 + 156 + 10 + 2 * 16 + 16);
}

TEST_F(WidokKorektoraTest, PlaskoWylaczony) {
    const QImage o = obraz("plasko");
    // Background, the empty track, the thumb on the 0 dB line, the grid line.
    oczekujBarwy(o.pixelColor(3, 3), bielNaTle(0));
    oczekujBarwy(o.pixelColor(wPanelu(92, 30)), bielNaTle(0.12));
    oczekujBarwy(o.pixelColor(wPanelu(92, 69)), bielNaTle(0.88));
    oczekujBarwy(o.pixelColor(wPanelu(60, 30)), bielNaTle(0), 4);
    EXPECT_FALSE(widok.findChild<PrzelacznikPanelu*>()->wybrany());
    EXPECT_EQ(tekstStanu(), platforma::tekst(QStringLiteral("korektor.wylaczony")));
}

// On: boosts green, cuts blue, the curve green; the switch on, the menu titled.
TEST_F(WidokKorektoraTest, UstawienieWlaczone) {
    panel.wybierz(ustawienieKorektora("rock"));
    const QImage o = obraz("rock");
    obraz("rock@2x", 2);
    const GeometriaKorektora g = suwaki().geometria();
    // Band 1 (+5): green bar below the thumb; band 4 (-5): blue bar above the thumb.
    oczekujBarwy(o.pixelColor(wPanelu(g.x(1), g.y(2))), panel.zielony);
    oczekujBarwy(o.pixelColor(wPanelu(g.x(4), g.y(-2.5))), panel.niebieski);
    // The preamp (-4) is a cut too.
    oczekujBarwy(o.pixelColor(wPanelu(g.x(0), g.y(-2))), panel.niebieski);
    // The curve between bands 5 (-2) and 6 (+2.5), halfway: green at 70 %.
    const double xs = (g.x(5) + g.x(6)) / 2, ys = (g.y(-2) + g.y(2.5)) / 2;
    const QColor krzywa = naTle(panel.zielony, 0.7);
    oczekujBarwy(najblizszyWKolumnie(o, wPanelu(xs, ys), krzywa), krzywa, 30);
    EXPECT_TRUE(widok.findChild<PrzelacznikPanelu*>()->wybrany());
    EXPECT_EQ(tekstStanu(), platforma::tekst(QStringLiteral("korektor.dziala")));
}

// Off and suspended: bars white at 30 %, whatever their sign.
TEST_F(WidokKorektoraTest, WylaczonyIWstrzymanyBezBarw) {
    panel.wybierz(ustawienieKorektora("rock"));
    const GeometriaKorektora g = suwaki().geometria();
    panel.przelacz(false);
    QImage o = obraz("rock-wylaczony");
    // Over the track.
    oczekujBarwy(o.pixelColor(wPanelu(g.x(1), g.y(2))), bielNaTle({0.12, 0.30}));
    oczekujBarwy(o.pixelColor(wPanelu(g.x(4), g.y(-2.5))), bielNaTle({0.12, 0.30}));
    const QColor krzywa = bielNaTle(0.20);
    const QPoint srodek = wPanelu((g.x(5) + g.x(6)) / 2, (g.y(-2) + g.y(2.5)) / 2);
    oczekujBarwy(najblizszyWKolumnie(o, srodek, krzywa), krzywa, 12);
    EXPECT_EQ(tekstStanu(), platforma::tekst(QStringLiteral("korektor.wylaczony")));

    panel.przelacz(true);
    stan.ustawKorektorWstrzymany(true);
    stan.korektorDoSilnika();
    o = obraz("rock-wstrzymany");
    oczekujBarwy(o.pixelColor(wPanelu(g.x(1), g.y(2))), bielNaTle({0.12, 0.30}));
    EXPECT_FALSE(widok.findChild<PrzelacznikPanelu*>()->wybrany());
    EXPECT_EQ(tekstStanu(), platforma::tekst(QStringLiteral("korektor.wstrzymany")));
}

// The curve joins the ten bands only: a change of the preamp changes no pixel
// of the block outside the preamp's own slider.
TEST_F(WidokKorektoraTest, WzmocnienieWstepneNiePrzesuwaKrzywej) {
    panel.wybierz(ustawienieKorektora("rock"));
    const GeometriaKorektora g = suwaki().geometria();
    const QImage przed = obraz("wstepne-przed");
    QList<double> db = ustawienia.korektorDb();
    for (double wstepne : {12.0, -12.0}) {
        db[0] = wstepne;
        ustawienia.setKorektorDb(db);
        const QImage po = obraz("wstepne-po");
        int rozne = 0;
        for (int x = wPanelu(g.x(0) + 18, 0).x(); x < wPanelu(g.W, 0).x(); ++x) {
            for (int y = wPanelu(0, 0).y(); y < wPanelu(0, g.H()).y(); ++y) {
                rozne += przed.pixel(x, y) != po.pixel(x, y);
            }
        }
        EXPECT_EQ(rozne, 0) << wstepne;
    }
}

// A drag: each step reaches the engine; the dragged thumb is fully white and
// the caption replaces the status line.
TEST_F(WidokKorektoraTest, PrzeciaganieMysza) {
    const GeometriaKorektora g = suwaki().geometria();
    const double x = g.x(4);
    const int przed = silnik.przekazaniaPasm;
    mysz(QEvent::MouseButtonPress, x + 10, g.c());
    mysz(QEvent::MouseMove, x + 30, g.y(3));
    mysz(QEvent::MouseMove, x + 40, g.y(6.2));
    EXPECT_EQ(silnik.przekazaniaPasm, przed + 3);
    EXPECT_DOUBLE_EQ(ustawienia.korektorDb()[4], 6.0);
    EXPECT_EQ(model.aktywny(), 4);
    const QImage o = obraz("podpis");
    oczekujBarwy(o.pixelColor(wPanelu(x, g.y(6))), bielNaTle(1.0), 6);
    // Another thumb, below the curve that runs through its centre.
    oczekujBarwy(o.pixelColor(wPanelu(g.x(3), g.c() + 3.5)), bielNaTle({0.12, 0.88}), 6);
    EXPECT_EQ(tekstStanu(), QStringLiteral("600 Hz: +6.0 dB"));

    // Beyond the track: +12, and the release ends the drag.
    mysz(QEvent::MouseMove, x, -30);
    mysz(QEvent::MouseButtonRelease, x, -30);
    EXPECT_DOUBLE_EQ(ustawienia.korektorDb()[4], 12.0);
    EXPECT_EQ(model.aktywny(), std::nullopt);
    EXPECT_TRUE(chowanie->czeka());
    QCoreApplication::processEvents();
    EXPECT_EQ(suwaki().obraz().aktywny, std::nullopt);

    // Outside every slider's area nothing happens.
    const int teraz = silnik.przekazaniaPasm;
    mysz(QEvent::MouseButtonPress, (g.x(1) + g.x(2)) / 2, g.c());
    mysz(QEvent::MouseButtonRelease, (g.x(1) + g.x(2)) / 2, g.c());
    EXPECT_EQ(silnik.przekazaniaPasm, teraz);
}

// A double click anywhere in the area leaves 0 dB and switches the equalizer on.
TEST_F(WidokKorektoraTest, PodwojneKlikniecieZeruje) {
    panel.wybierz(ustawienieKorektora("bas"));
    panel.przelacz(false);
    const GeometriaKorektora g = suwaki().geometria();
    const double x = g.x(2), y = g.y(9);
    mysz(QEvent::MouseButtonPress, x, y);
    mysz(QEvent::MouseButtonRelease, x, y);
    EXPECT_DOUBLE_EQ(ustawienia.korektorDb()[2], 9.0);
    mysz(QEvent::MouseButtonDblClick, x, y);
    mysz(QEvent::MouseButtonRelease, x, y);
    EXPECT_DOUBLE_EQ(ustawienia.korektorDb()[2], 0.0);
    EXPECT_TRUE(ustawienia.korektor());
    EXPECT_EQ(silnik.wzmocnienia[2], 0.0);
}

// Keys move the slider the keyboard chose by the snap step and by 3 dB.
TEST_F(WidokKorektoraTest, Klawiatura) {
    suwaki().setFocus(Qt::TabFocusReason);
    QTest::keyClick(&suwaki(), Qt::Key_Right);
    QTest::keyClick(&suwaki(), Qt::Key_Right);
    QTest::keyClick(&suwaki(), Qt::Key_Up);
    EXPECT_DOUBLE_EQ(ustawienia.korektorDb()[2], 0.5);
    EXPECT_TRUE(ustawienia.korektor());
    QTest::keyClick(&suwaki(), Qt::Key_PageDown);
    QCoreApplication::processEvents();
    QTest::keyClick(&suwaki(), Qt::Key_PageDown);
    EXPECT_DOUBLE_EQ(ustawienia.korektorDb()[2], -5.5);
    QTest::keyClick(&suwaki(), Qt::Key_Left);
    QTest::keyClick(&suwaki(), Qt::Key_Left);
    QTest::keyClick(&suwaki(), Qt::Key_Left);
    QTest::keyClick(&suwaki(), Qt::Key_PageUp);
    EXPECT_DOUBLE_EQ(ustawienia.korektorDb()[0], 3.0);
    EXPECT_EQ(model.aktywny(), std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_EQ(suwaki().obraz().fokus, 0);
    obraz("klawiatura");
}

// The header follows the state without being rebuilt.
TEST_F(WidokKorektoraTest, NaglowekSledziStan) {
    auto* przelacznik = widok.findChild<PrzelacznikPanelu*>();
    QTest::mouseClick(przelacznik, Qt::LeftButton);
    EXPECT_TRUE(ustawienia.korektor());
    QCoreApplication::processEvents();
    EXPECT_TRUE(przelacznik->wybrany());

    // The reset button is the last of the header.
    QList<QAbstractButton*> przyciski = widok.findChildren<QAbstractButton*>();
    panel.wybierz(ustawienieKorektora("pop"));
    QAbstractButton* zeruj = przyciski.last();
    EXPECT_EQ(zeruj->text(), platforma::tekst(QStringLiteral("korektor.zeruj")));
    QTest::mouseClick(zeruj, Qt::LeftButton);
    EXPECT_EQ(ustawienia.korektorDb(), plasko());
    EXPECT_TRUE(ustawienia.korektor());

    panel.wybierz(ustawienieKorektora("bas-soprany"));
    QCoreApplication::processEvents();
    EXPECT_EQ(przyciski[1]->text(), QStringLiteral("Bass & Treble"));
}

// The menu: one checkable item per preset, the chosen one checked; an item
// applies its preset.
TEST_F(WidokKorektoraTest, MenuUstawien) {
    panel.wybierz(ustawienieKorektora("wokal"));
    std::unique_ptr<QMenu> menu(widok.zbudujMenu(nullptr));
    const QList<QAction*> pozycje = menu->actions();
    ASSERT_EQ(pozycje.size(), Konfig::korektorUstawienia().size());
    for (int i = 0; i < pozycje.size(); ++i) {
        EXPECT_TRUE(pozycje[i]->isCheckable());
        EXPECT_EQ(pozycje[i]->isChecked(), i == 8) << i;
    }
    EXPECT_EQ(pozycje[2]->text(), QStringLiteral("Bass && Treble"));
    menu->show();
    obrazWidoku(*menu, QStringLiteral("korektor-menu"));
    obrazWidoku(*menu, QStringLiteral("korektor-menu@2x"), 2);
    pozycje[4]->trigger();
    EXPECT_EQ(ustawienia.korektorUstawienie(), QStringLiteral("rock"));
    EXPECT_EQ(ustawienia.korektorDb(), ustawienieKorektora("rock").db);
}

// What assistive tools see: eleven adjustable sliders with their names and
// gains; their actions go through the panel's action like any touch.
TEST_F(WidokKorektoraTest, Dostepnosc) {
    QAccessibleInterface* blok = QAccessible::queryAccessibleInterface(&suwaki());
    ASSERT_NE(blok, nullptr);
    ASSERT_EQ(blok->childCount(), 11);
    QAccessibleInterface* wstepne = blok->child(0);
    QAccessibleInterface* pasmo = blok->child(3);
    EXPECT_EQ(wstepne->role(), QAccessible::Slider);
    EXPECT_EQ(wstepne->text(QAccessible::Name), QStringLiteral("Preamp"));
    EXPECT_EQ(pasmo->text(QAccessible::Name), QStringLiteral("310 Hz band"));
    EXPECT_EQ(pasmo->text(QAccessible::Value), QStringLiteral("+0.0 dB"));
    EXPECT_EQ(blok->indexOfChild(pasmo), 3);
    EXPECT_EQ(pasmo->parent(), blok);

    auto* akcje = pasmo->actionInterface();
    ASSERT_NE(akcje, nullptr);
    akcje->doAction(QAccessibleActionInterface::increaseAction());
    akcje->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_DOUBLE_EQ(ustawienia.korektorDb()[3], 1.0);
    EXPECT_TRUE(ustawienia.korektor());
    EXPECT_TRUE(chowanie->czeka());
    akcje->doAction(QAccessibleActionInterface::decreaseAction());
    akcje->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_DOUBLE_EQ(ustawienia.korektorDb()[3], 0.5);
    EXPECT_EQ(pasmo->text(QAccessible::Value), QStringLiteral("+0.5 dB"));

    auto* wartosc = wstepne->valueInterface();
    ASSERT_NE(wartosc, nullptr);
    wartosc->setCurrentValue(-3.26);
    EXPECT_DOUBLE_EQ(ustawienia.korektorDb()[0], -3.5);
    EXPECT_EQ(wartosc->currentValue().toDouble(), -3.5);
    EXPECT_EQ(wartosc->minimumValue().toDouble(), -12);
    EXPECT_EQ(wartosc->maximumValue().toDouble(), 12);

    // What is no finite number is ignored: no gain, no switching on.
    ustawienia.setKorektor(false);
    for (const QVariant& v :
         {QVariant(std::numeric_limits<double>::quiet_NaN()), QVariant(QStringLiteral("abc")),
          QVariant(std::numeric_limits<double>::infinity()), QVariant()}) {
        wartosc->setCurrentValue(v);
        EXPECT_DOUBLE_EQ(ustawienia.korektorDb()[0], -3.5) << v.toString().toStdString();
        EXPECT_FALSE(ustawienia.korektor()) << v.toString().toStdString();
    }

    // The area of slider 10 in screen coordinates finds slider 10.
    const QRect r = blok->child(10)->rect();
    EXPECT_EQ(blok->childAt(r.center().x(), r.center().y()), blok->child(10));
}

// In Polish the header, labels and the longest status text keep their places;
// the panel grows in height for the status, never in width.
TEST_F(KorektorTest, WidokPoPolsku) {
    Lokalny l(QLocale(QLocale::Polish, QLocale::Poland));
    WidokKorektora widok(stan, ustawienia, model);
    widok.show();
    panel.wybierz(ustawienieKorektora("bas-soprany"));
    stan.ustawKorektorWstrzymany(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(widok.width(), 480);
    EXPECT_EQ(widok.height(), widok.heightForWidth(480));
    const QLabel* stanTekst = widok.findChildren<QLabel*>().last();
    EXPECT_EQ(stanTekst->text(), platforma::tekst(QStringLiteral("korektor.wstrzymany")));
    EXPECT_GE(stanTekst->height(), stanTekst->heightForWidth(stanTekst->width()));
    obrazWidoku(widok, QStringLiteral("korektor-pl-wstrzymany"));
    obrazWidoku(widok, QStringLiteral("korektor-pl-wstrzymany@2x"), 2);
}
