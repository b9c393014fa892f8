/*
 * Checks how the delegate places, stores, hides and shows its window. The tests write settings
 * into magazyn before they call uruchom, because the stored frame and modes take effect at launch;
 * after that they act on the window or on ustawienia. Stored frames are y-up while Qt's window
 * geometry is y-down, so geometry goes through ekrany_qt::zQt before it is compared. Where an
 * effect arrives with the event loop, chwila or rozmiarPoAnimacji stands between the action and
 * the check.
 */
#include "tests/app/ProbaDelegata.h"

#include "Tandorn/app/EkranyQt.h"
#include "Tandorn/platform/TekstGeometrii.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

QRectF zapisanaRamka(const platforma::MagazynUstawien& m) {
    return platforma::prostokatZTekstu(
        m.stringForKey(QString::fromLatin1(Delegat::kRamka)).value_or(QString()));
}

TEST_F(DelegatTest, TheSavedFrameIsRestoredAndEveryMoveAndResizeIsStored) {
    poPowitaniu();
    const QRectF zapisana(100, 200, 400, 150); // y-up
    magazyn.setString(platforma::tekstProstokata(zapisana), QString::fromLatin1(Delegat::kRamka));
    uruchom();
    EXPECT_EQ(ekrany_qt::zQt(QRectF(delegat->okno()->geometry())), zapisana);
    EXPECT_EQ(delegat->widok()->size(), QSize(400, 150));

    delegat->okno()->move(150, 60);
    chwila();
    EXPECT_EQ(zapisanaRamka(magazyn), ekrany_qt::zQt(QRectF(150, 60, 400, 150)));
    delegat->okno()->resize(500, 170);
    chwila();
    EXPECT_EQ(zapisanaRamka(magazyn).size(), QSizeF(500, 170));
    EXPECT_EQ(delegat->widok()->size(), QSize(500, 170));

    // Moved, then launched again: the moved frame.
    const QRectF przesunieta = zapisanaRamka(magazyn);
    zakoncz();
    uruchom();
    EXPECT_EQ(ekrany_qt::zQt(QRectF(delegat->okno()->geometry())), przesunieta);
}

TEST_F(DelegatTest, AFrameOffEveryScreenGoesToTheDefaultCornerWithItsSize) {
    poPowitaniu();
    magazyn.setString(platforma::tekstProstokata(QRectF(5000, 3000, 400, 150)),
                      QString::fromLatin1(Delegat::kRamka));
    uruchom();
    const QRectF widoczna = ekrany_qt::widoczna(*QGuiApplication::primaryScreen());
    // 416 is the stored width of 400 plus a margin of 16 to the right edge, and in y-up
    // coordinates y + 40 leaves 40 below the window. Only the position is replaced.
    EXPECT_EQ(ekrany_qt::zQt(QRectF(delegat->okno()->geometry())),
              QRectF(widoczna.right() - 416, widoczna.y() + 40, 400, 150));
}

// Whatever frame was stored, the window starts whole on the screen, within
// the screen's available size and the view's own minimum.
TEST_F(DelegatTest, ASavedFrameIsFittedToTheScreenAtLaunch) {
    // The available area in y-up coordinates, so v.y() is its lower edge on the screen and
    // v.bottom() its upper one.
    const QRectF v = ekrany_qt::widoczna(*QGuiApplication::primaryScreen());
    // The third case starts 100 below the upper edge with a height of 180, so 80 would stick out,
    // and the frame slides down with its size kept. The last one grows from 40 by 20 to 320 by 110
    // while its x and y stay.
    const struct {
        const char* nazwa;
        QRectF zapisana; // y-up
        QRectF wynik;
    } przypadki[] = {
        {"absurdly large", QRectF(0, 0, 100000, 100000), v},
        {"larger than the screen", QRectF(v.x(), v.y(), v.width() * 2, v.height() * 2), v},
        {"above the top edge", QRectF(v.x() + 10, v.bottom() - 100, 520, 180),
         QRectF(v.x() + 10, v.bottom() - 180, 520, 180)},
        {"smaller than the view allows", QRectF(v.x() + 10, v.y() + 10, 40, 20),
         QRectF(v.x() + 10, v.y() + 10, 320, 110)},
    };
    poPowitaniu();
    for (const auto& p : przypadki) {
        magazyn.setString(platforma::tekstProstokata(p.zapisana),
                          QString::fromLatin1(Delegat::kRamka));
        uruchom();
        EXPECT_EQ(ekrany_qt::zQt(QRectF(delegat->okno()->geometry())), p.wynik) << p.nazwa;
        EXPECT_EQ(QSizeF(delegat->widok()->size()), p.wynik.size()) << p.nazwa;
        zakoncz();
    }
}

TEST_F(DelegatTest, NoSavedFrameGivesTheDefaultFrame) {
    poPowitaniu();
    uruchom();
    const QRectF widoczna = ekrany_qt::widoczna(*QGuiApplication::primaryScreen());
    EXPECT_EQ(ekrany_qt::zQt(QRectF(delegat->okno()->geometry())),
              QRectF(widoczna.right() - 536, widoczna.y() + 40, 520, 180));
}

TEST_F(DelegatTest, SwitchingTheWaveOffAndOnChangesTheHeightOnce) {
    poPowitaniu();
    uruchom();
    ASSERT_EQ(delegat->okno()->size(), QSize(520, 180));
    // The wave takes 74 of the height: 180 shrinks to 106 and the width stays. The full 180 goes
    // to the store for the way back.
    ustawienia->setStyl(Styl::none);
    EXPECT_TRUE(rozmiarPoAnimacji(QSize(520, 106))) << delegat->okno()->height();
    EXPECT_EQ(magazyn.doubleForKey(QStringLiteral("wysokoscZFala")), 180);
    // Repeated announcements with nothing changed do not resize again.
    delegat->okno()->resize(520, 130);
    // The height of 130 fits neither state, so a delegate that set the height on every
    // announcement would give itself away by snapping back to 106.
    delegat->poZmianieStanu();
    chwila();
    EXPECT_EQ(delegat->okno()->size(), QSize(520, 130));

    // The way back uses the stored 180, not the present height plus the wave, which would give 130
    // + 74 = 204.
    ustawienia->setStyl(Styl::wave);
    EXPECT_TRUE(rozmiarPoAnimacji(QSize(520, 180))) << delegat->okno()->height();
}

TEST_F(DelegatTest, TheFirstStateChangeDoesNotResizeAWidgetLaunchedWithoutWave) {
    poPowitaniu();
    magazyn.setString(QStringLiteral("none"), QStringLiteral("styl"));
    uruchom();
    // The launch itself has to note that there is no wave; otherwise the first announcement would
    // look like a switch from on to off and take 74 off the height.
    EXPECT_TRUE(delegat->bylBezFali());
    chwila();
    EXPECT_EQ(delegat->okno()->size(), QSize(520, 180));
}

TEST_F(DelegatTest, TheCloseButtonHidesOnceAndExplainsOnlyTheFirstTime) {
    poPowitaniu();
    uruchom();
    kroki.clear();
    delegat->zamknijWidzet();
    EXPECT_FALSE(delegat->okno()->isVisible());
    EXPECT_FALSE(ustawienia->widoczny());
    EXPECT_EQ(kroki.front(), "popover"); // closed before the widget hides
    ASSERT_TRUE(delegat->napis().isVisible());
    EXPECT_DOUBLE_EQ(delegat->napis().przebieg().przez, 4);
    EXPECT_TRUE(magazyn.boolForKey(QString::fromLatin1(Delegat::kZamkniecieObjasnione)));
    const double pierwszy = delegat->napis().przebieg().poczatek;

    zegar.przesun(1);
    kroki.clear();
    delegat->zamknijWidzet(); // already hidden: nothing
    EXPECT_TRUE(kroki.empty());
    EXPECT_EQ(delegat->napis().przebieg().poczatek, pierwszy);

    delegat->ponowneOtwarcie();
    zegar.przesun(10);
    // Ten seconds are past the caption's 4, and krok lets it notice that, so a visible caption
    // after the next close could only be a new one.
    delegat->napis().krok();
    delegat->zamknijWidzet();
    EXPECT_FALSE(delegat->napis().isVisible()); // explained once for good
}

TEST_F(DelegatTest, OneDesktopModeHidesByTransparencyAndKeepsTheWindowIn) {
    poPowitaniu();
    magazyn.setBool(true, QString::fromLatin1(Delegat::kJedenPulpit));
    uruchom();
    QWidget* okno = delegat->okno();
    ASSERT_TRUE(okno->isVisible());
    EXPECT_EQ(okno->windowOpacity(), 1);

    kroki.clear();
    ustawienia->setWidoczny(false);
    delegat->poZmianieStanu();
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(okno->windowOpacity(), 0);
    // A window at opacity 0 is still on the screen, so without this flag it would catch clicks
    // meant for what lies under it.
    EXPECT_TRUE(okno->windowHandle()->flags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(delegat->schowanyNaPulpicie());
    EXPECT_EQ(kroki.front(), "popover");

    delegat->ponowneOtwarcie();
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(okno->windowOpacity(), 1);
    EXPECT_FALSE(okno->windowHandle()->flags() & Qt::WindowTransparentForInput);
    EXPECT_FALSE(delegat->schowanyNaPulpicie());

    // Leaving the mode while hidden brings back an opaque window, then the
    // ordinary rule hides it for real.
    ustawienia->setWidoczny(false);
    delegat->poZmianieStanu();
    delegat->przelaczJedenPulpit();
    EXPECT_FALSE(okno->isVisible());
    // The opacity must be back at 1 although the window is hidden, or the next show in the
    // ordinary mode would bring up an invisible window.
    EXPECT_EQ(okno->windowOpacity(), 1);
    EXPECT_FALSE(delegat->schowanyNaPulpicie());
}

// Without a compositor nothing applies the transparency: hidden means off the screen.
TEST_F(DelegatTest, OneDesktopModeWithoutACompositorHidesForReal) {
    kompozytor.ustawDziala(false);
    poPowitaniu();
    magazyn.setBool(true, QString::fromLatin1(Delegat::kJedenPulpit));
    uruchom();
    QWidget* okno = delegat->okno();
    ASSERT_TRUE(okno->isVisible());

    kroki.clear();
    ustawienia->setWidoczny(false);
    delegat->poZmianieStanu();
    EXPECT_FALSE(okno->isVisible());
    EXPECT_FALSE(delegat->schowanyNaPulpicie());
    EXPECT_EQ(kroki.front(), "popover");

    delegat->ponowneOtwarcie();
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(okno->windowOpacity(), 1);
    EXPECT_FALSE(okno->windowHandle()->flags() & Qt::WindowTransparentForInput);
}

// Switching the mode keeps a shown widget shown (the window manager moves it
// between desktops), whichever way it goes.
TEST_F(DelegatTest, SwitchingOneDesktopModeKeepsAShownWidgetShown) {
    poPowitaniu();
    uruchom();
    QWidget* okno = delegat->okno();
    ASSERT_TRUE(okno->isVisible());
    // isVisible after a switch cannot tell a window that stayed from one that was hidden and shown
    // again, so the Hide events are counted.
    int skryte = 0;
    struct Licznik : QObject {
        int* n;
        explicit Licznik(int* licznik) : n(licznik) {}
        bool eventFilter(QObject*, QEvent* e) override {
            *n += e->type() == QEvent::Hide;
            return false;
        }
    } licznik(&skryte);
    okno->installEventFilter(&licznik);
    for (int i = 0; i < 4; ++i) {
        delegat->przelaczJedenPulpit();
        EXPECT_TRUE(okno->isVisible()) << i;
        EXPECT_EQ(okno->windowOpacity(), 1) << i;
    }
    EXPECT_EQ(skryte, 0);
    okno->removeEventFilter(&licznik);
}

TEST_F(DelegatTest, DuringTheFirstRunTheWidgetShowsOnlyWhileThereIsSomethingToShow) {
    uruchom();
    EXPECT_FALSE(delegat->okno()->isVisible());
    // The wish to show the widget stays on; the window is held back because stan has nothing to
    // show, not because the setting was changed.
    EXPECT_TRUE(ustawienia->widoczny());
    EXPECT_FALSE(stan->jestCoPokazac());
}

} // namespace
