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

TEST(PolozenieDymka, AboveCentredFlippedBelowAndKeptOnScreen) {
    const QRect ekran(0, 0, 1000, 800);
    const QSize rozmiar(300, 200);
    const struct {
        const char* nazwa;
        QRect kotwica;
        QPoint oczekiwane;
    } przypadki[] = {
        {"above, centred", QRect(400, 500, 40, 20), QPoint(270, 294)},
        {"no room above: below", QRect(400, 100, 40, 20), QPoint(270, 126)},
        {"left edge", QRect(0, 500, 40, 20), QPoint(0, 294)},
        {"right edge", QRect(980, 500, 20, 20), QPoint(700, 294)},
        {"exactly enough room above", QRect(400, 206, 40, 20), QPoint(270, 0)},
        {"no room either side: the roomier side, kept on screen", QRect(100, 50, 500, 740),
         QPoint(200, 0)},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(polozenieDymka(p.kotwica, rozmiar, ekran), p.oczekiwane);
    }
    // A screen that does not start at 0 (a second monitor, a panel on top).
    EXPECT_EQ(polozenieDymka(QRect(1400, 140, 40, 20), rozmiar, QRect(1000, 30, 800, 600)),
              QPoint(1270, 166));
}

class PopoveryTest : public PowlokaTest {
protected:
    PopoveryTest() {
        kotwica.setGeometry(300, 400, 200, 100);
        kotwica.show();
    }

    // The panel stand-in: a plain widget of the panel's size.
    Popovery::Fabryka fabryka() {
        return [this](RodzajPanelu r) -> QWidget* {
            ++zbudowane;
            auto* w = new QLabel(r == RodzajPanelu::wyglad ? QStringLiteral("wyglad")
                                                           : QStringLiteral("korektor"));
            w->setFixedSize(r == RodzajPanelu::wyglad ? QSize(356, 240) : QSize(420, 200));
            return w;
        };
    }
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
    kolejka();
    EXPECT_TRUE(stan.panelOtwarty());

    popovery.pokazPanel(&kotwica);
    EXPECT_FALSE(popovery.otwarty());
    kolejka();
    EXPECT_FALSE(stan.panelOtwarty());
    EXPECT_EQ(popovery.popover(), nullptr);
    EXPECT_EQ(zbudowane, 1);

    // And opens again, with a panel built afresh.
    popovery.pokazPanel(&kotwica);
    EXPECT_TRUE(popovery.otwarty());
    EXPECT_EQ(zbudowane, 2);
}

TEST_F(PopoveryTest, TheOtherPanelReplacesTheOpenOneAndTheLateCloseIsIgnored) {
    popovery.pokazPanel(&kotwica);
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
    const QRect k(kotwica.mapToGlobal(QPoint(0, 0)), kotwica.size());
    EXPECT_EQ(popovery.popover()->size(), QSize(358, 242)); // the panel and a 1-point edge
    EXPECT_LE(ramka.bottom(), k.top());
    EXPECT_NEAR(ramka.center().x(), k.center().x(), 1);
}

TEST_F(PopoveryTest, ThePopoverTakesTheKeyboardAtOnce) {
    popovery.pokazPanel(&kotwica);
    Dymek* d = popovery.popover();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == d; }, 2000));
}

} // namespace

namespace {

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
        QTest::qWait(50);
        EXPECT_GT(d->width(), 300);
        EXPECT_GT(d->height(), 150);
        const QImage obraz = d->grab().toImage();
        EXPECT_TRUE(obraz.save(wyjscie() + u'/' + QString::fromLatin1(nazwa)));
        // Kept on the screen, however large the panel.
        const QRect ekran = widzet.screen()->availableGeometry();
        if (d->height() <= ekran.height()) {
            EXPECT_TRUE(ekran.contains(d->geometry())) << d->geometry().y();
        }
    }
    EXPECT_TRUE(stan.panelOtwarty());
}

} // namespace
