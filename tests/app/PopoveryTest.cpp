/*
 * Tests where a popover is placed and how one is opened, swapped and closed. The placement test is
 * pure geometry on rectangles. The others press the buttons through the popover holder and compare
 * two views of the result: the holder's own, and the open flag in the shared state, checked after
 * a turn of the event loop because close notices arrive late. The last test opens the real panels
 * and saves their pictures.
 */
#include "Tandorn/app/Popovery.h"
#include "Tandorn/app/ElementyPowloki.h"
#include "Tandorn/app/PolozenieDymka.h"
#include "tests/app/PowlokaTestowa.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(PolozenieDymka, AboveCentredFlippedBelowKeptOnScreenAndCutToTheRoom) {
    const QRect ekran(0, 0, 1000, 800);
    const QSize rozmiar(300, 200);
    // The appearance panel with its drawing options open.
    const QSize wysoki(358, 704);
    // The expected numbers follow from a gap of 6 to the anchor and a margin of 8 to the screen
    // edge. In the first row the anchor's middle is 400 + 20 = 420, so x is 420 - 150 = 270, and y
    // is 500 - 6 - 200 = 294. In the mid-screen row there are 450 - 6 - 8 = 436 points above and
    // 1072 - 480 = 592 below, so the panel goes below, cut from 704 to 592. With only 116 above
    // and 132 below it keeps a height of 240 and is pushed up to y = 52, over the anchor.
    const struct {
        const char* nazwa;
        QRect kotwica;
        QSize rozmiar;
        QRect ekran;
        QRect oczekiwane;
    } przypadki[] = {
        {"above, centred", QRect(400, 500, 40, 20), rozmiar, ekran, QRect(270, 294, 300, 200)},
        {"no room above: below", QRect(400, 100, 40, 20), rozmiar, ekran,
         QRect(270, 126, 300, 200)},
        {"left edge, a margin from it", QRect(0, 500, 40, 20), rozmiar, ekran,
         QRect(8, 294, 300, 200)},
        {"right edge, a margin from it", QRect(980, 500, 20, 20), rozmiar, ekran,
         QRect(692, 294, 300, 200)},
        {"exactly enough room above", QRect(400, 214, 40, 20), rozmiar, ekran,
         QRect(270, 8, 300, 200)},
        {"no room either side: the roomier side, kept on screen", QRect(100, 50, 500, 740), rozmiar,
         ekran, QRect(200, 8, 300, 200)},
        {"a screen that does not start at 0", QRect(1400, 140, 40, 20), rozmiar,
         QRect(1000, 30, 800, 600), QRect(1270, 166, 300, 200)},
        {"800 x 600, widget low: cut to the room above", QRect(700, 400, 24, 24), wysoki,
         QRect(0, 0, 800, 600), QRect(434, 8, 358, 386)},
        {"widget mid-screen: cut to the room below, the widget stays clear",
         QRect(1000, 450, 24, 24), wysoki, QRect(0, 0, 1920, 1080), QRect(833, 480, 358, 592)},
        {"little room either side: the least height, kept on screen", QRect(300, 130, 24, 24),
         wysoki, QRect(0, 0, 800, 300), QRect(133, 52, 358, 240)},
        {"wider than the screen", QRect(100, 400, 24, 24), rozmiar, QRect(0, 0, 300, 600),
         QRect(8, 194, 284, 200)},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const QRect r = miejsceDymka(p.kotwica, p.rozmiar, p.ekran);
        EXPECT_EQ(r, p.oczekiwane);
        // Holds for every row, whatever its expected rectangle: the margin of 8 is kept on all
        // four sides.
        EXPECT_TRUE(p.ekran.adjusted(8, 8, -8, -8).contains(r));
    }
}

// The holder is declared last, so it is built after the anchor and the counter its factory uses,
// and destroyed before them.
class PopoveryTest : public PowlokaTest {
protected:
    PopoveryTest() {
        kotwica.setGeometry(300, 400, 200, 100);
        kotwica.show();
    }

    // The panel stand-in: a plain widget of the panel's size.
    Popovery::Fabryka fabryka() {
        // The count tells a panel built afresh from one used again. The two sizes differ, so the
        // popover's size also depends on which panel was asked for.
        return [this](RodzajPanelu r) -> QWidget* {
            ++zbudowane;
            auto* w = new QLabel(r == RodzajPanelu::wyglad ? QStringLiteral("wyglad")
                                                           : QStringLiteral("korektor"));
            w->setFixedSize(r == RodzajPanelu::wyglad ? QSize(356, 240) : QSize(420, 200));
            return w;
        };
    }
    // One turn of the event loop, enough for a queued close notice to be delivered.
    static void kolejka() { QTest::qWait(0); }

    QWidget kotwica;
    int zbudowane = 0;
    Popovery popovery{stan, fabryka()};
};

TEST_F(PopoveryTest, SameButtonTwiceOpensThenCloses) {
    popovery.pokazPanel(&kotwica);
    ASSERT_TRUE(popovery.otwarty());
    EXPECT_TRUE(stan.panelOtwarty());
    EXPECT_EQ(popovery.popover()->rodzaj(), static_cast<int>(RodzajPanelu::wyglad));
    EXPECT_TRUE(popovery.popover()->windowFlags().testFlag(Qt::Popup));
    // A turn of the loop after opening must not bring a notice that closes the popover again.
    kolejka();
    EXPECT_TRUE(stan.panelOtwarty());

    popovery.pokazPanel(&kotwica);
    EXPECT_FALSE(popovery.otwarty());
    kolejka();
    EXPECT_FALSE(stan.panelOtwarty());
    EXPECT_EQ(popovery.popover(), nullptr);
    // The second press only closes; building a panel for it would make this 2.
    EXPECT_EQ(zbudowane, 1);

    // And opens again, with a panel built afresh.
    popovery.pokazPanel(&kotwica);
    EXPECT_TRUE(popovery.otwarty());
    EXPECT_EQ(zbudowane, 2);
}

TEST_F(PopoveryTest, TheOtherPanelReplacesTheOpenOneAndTheLateCloseIsIgnored) {
    popovery.pokazPanel(&kotwica);
    // The old pointer is kept only for the checks before the loop runs, since the old popover may
    // not outlive that turn.
    Dymek* stary = popovery.popover();
    popovery.pokazKorektor(&kotwica);
    Dymek* nowy = popovery.popover();
    ASSERT_NE(stary, nowy);
    EXPECT_FALSE(stary->isVisible());
    EXPECT_TRUE(nowy->isVisible());
    EXPECT_EQ(nowy->rodzaj(), static_cast<int>(RodzajPanelu::korektor));
    // The old popover's close notice arrives now, with the new one held.
    kolejka();
    EXPECT_TRUE(stan.panelOtwarty());
    EXPECT_EQ(popovery.popover(), nowy);

    // Closing from outside (a click elsewhere) ends in the closed state.
    nowy->close();
    kolejka();
    EXPECT_FALSE(stan.panelOtwarty());
    EXPECT_EQ(popovery.popover(), nullptr);
}

TEST_F(PopoveryTest, HidingTheWidgetClosesTheOpenPopover) {
    popovery.zamknij(); // nothing open: nothing happens
    popovery.pokazKorektor(&kotwica);
    popovery.zamknij();
    kolejka();
    EXPECT_FALSE(stan.panelOtwarty());
    EXPECT_FALSE(popovery.otwarty());
}

TEST_F(PopoveryTest, PlacedAboveTheAnchorCentredWithThePanelsSize) {
    popovery.pokazPanel(&kotwica);
    const QRect ramka = popovery.popover()->frameGeometry();
    // The popover's frame is in global coordinates, so the anchor's corner is mapped to them
    // before comparing.
    const QRect k(kotwica.mapToGlobal(QPoint(0, 0)), kotwica.size());
    EXPECT_EQ(popovery.popover()->size(), QSize(358, 242)); // the panel and a 1-point edge
    EXPECT_LE(ramka.bottom(), k.top());
    // Centres of a QRect are whole numbers, so rounding may shift them by one.
    EXPECT_NEAR(ramka.center().x(), k.center().x(), 1);
}

TEST_F(PopoveryTest, ThePopoverTakesTheKeyboardAtOnce) {
    popovery.pokazPanel(&kotwica);
    Dymek* d = popovery.popover();
    // Qt sends key presses to the active popup, so being that widget is what gives it the
    // keyboard.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == d; }, 2000));
}

} // namespace

namespace {

// The folder for the pictures: the environment variable if set, otherwise the system's temporary
// folder. It is created when missing.
QString wyjscie() {
    const QString k = qEnvironmentVariable("TANDORN_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(k);
    return k;
}

// The real panels in their popovers, over a dark widget stand-in, saved for a person to look at.
TEST_F(PowlokaTest, RealPanelsInPopoversArePictured) {
    QWidget widzet;
    widzet.setGeometry(140, 400, 520, 180);
    widzet.setStyleSheet(QStringLiteral("background: #202020"));
    widzet.show();
    ElementyPowloki elementy(stan, *aktualizacje, adresy, czas, powloka.dzialania());
    // The equaliser opens while the appearance panel is still up, so the second pass also goes
    // through the replacement of one popover by another.
    for (const auto& [rodzaj, nazwa] :
         {std::pair{RodzajPanelu::wyglad, "popover-wyglad.png"},
          std::pair{RodzajPanelu::korektor, "popover-korektor.png"}}) {
        if (rodzaj == RodzajPanelu::wyglad) {
            elementy.pokazPanel(&widzet);
        } else {
            elementy.pokazKorektor(&widzet);
        }
        Dymek* d = elementy.popovery().popover();
        ASSERT_NE(d, nullptr);
        // Time for the popover to be laid out and for the late close of the previous one to
        // arrive.
        QTest::qWait(50);
        EXPECT_GT(d->width(), 300);
        EXPECT_GT(d->height(), 150);
        const QImage obraz = d->grab().toImage();
        EXPECT_TRUE(obraz.save(wyjscie() + u'/' + QString::fromLatin1(nazwa)));
        // Kept on the screen, however large the panel.
        const QRect ekran = widzet.screen()->availableGeometry();
        // A popover taller than the free area could not be contained in it, so the check is
        // limited to those that fit.
        if (d->height() <= ekran.height()) {
            EXPECT_TRUE(ekran.contains(d->geometry())) << d->geometry().y();
        }
    }
    EXPECT_TRUE(stan.panelOtwarty());
}

} // namespace
