/*
 * Checks the widget's push button at three levels: the functions that turn kind, size and state
 * into colours and measures, the pixels painted from them, and the reaction to the mouse, to
 * accessibility and to property changes. Przycisk holds an unshown button that gets its hover and
 * press from events sent straight to it, and serves the picture tests. Scena puts a button in an
 * exposed window and sends events to that window, so Qt chooses the receiver. There the order of
 * moves, presses and releases is what is tested, so each test builds a fresh scene.
 */
#include "Tandorn/widget/PrzyciskWidzetu.h"
#include "Tandorn/widget/WygladPrzycisku.h"
#include "tests/widget/PomocKontrolek.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace widzet;
using enum RodzajPrzycisku;

namespace {

// Unequal channels tell the accent from the greys and whites of the other colours, and would
// reveal two swapped channels.
const QColor kAkcent(255, 60, 40);

// The look's numbers for each state: background alpha (white) or grey (opaque), symbol colour.
struct PrzypadekWygladu {
    RodzajPrzycisku rodzaj;
    QSizeF rozmiar;
    StanPrzycisku stan;
    WygladPrzycisku::Tlo tlo;
    // An invalid colour where tlo is brak; the loop then leaves it unchecked.
    QColor barwaTla;
    QColor barwaSymbolu;
    double punkty;
};

TEST(WygladPrzycisku, KazdyRodzajWKazdymStanie) {
    // Expected colours are built from fractions because QColor keeps 16 bits a channel and
    // compares them exactly: a colour made from the 8-bit alpha 33 would not equal one made from
    // 0.13.
    const auto biel = [](double a) { return QColor::fromRgbF(1, 1, 1, static_cast<float>(a)); };
    const auto szary = [](double g) {
        return QColor::fromRgbF(static_cast<float>(g), static_cast<float>(g),
                                static_cast<float>(g));
    };
    using T = WygladPrzycisku::Tlo;
    const StanPrzycisku zwykly{};
    const StanPrzycisku najechany{true, false, false};
    const StanPrzycisku wcisniety{true, true, false};
    // A press without hover separates the two flags. An ikona gets its pressed background of 0.26
    // from the press alone, while a maly stays at 0.8 until it is hovered, and the press adds
    // nothing to it.
    const StanPrzycisku wcisnietyBezNajechania{false, true, false};
    const StanPrzycisku wlaczony{false, false, true};
    // The ikona rows expect a symbol of 13 points; the others scale with the frame. An okragly
    // takes 0.46 of its side (0.46 × 42 = 19.32), a glowny 0.42 of the shorter side (0.42 × 26 for
    // 30 × 26). Both maly sizes fit the smaller of 0.86 of the height and 0.7 of the width: 22 ×
    // 16 gives min(13.76, 15.4) = 13.76, and 16 × 22 gives min(18.92, 11.2) = 11.2.
    const PrzypadekWygladu przypadki[] = {
        {ikona, {30, 26}, zwykly, T::zaokraglone, biel(0.13), szary(0.96), 13},
        {ikona, {30, 26}, najechany, T::zaokraglone, biel(0.20), szary(0.96), 13},
        {ikona, {30, 26}, wcisniety, T::zaokraglone, biel(0.26), szary(0.96), 13},
        {ikona, {30, 26}, wcisnietyBezNajechania, T::zaokraglone, biel(0.26), szary(0.96), 13},
        {ikona, {30, 26}, wlaczony, T::zaokraglone, biel(0.13), kAkcent, 13},
        {okragly, {42, 42}, zwykly, T::owal, biel(0.07), biel(0.86), 19.32},
        {okragly, {42, 42}, najechany, T::owal, biel(0.14), biel(0.86), 19.32},
        {okragly, {42, 42}, wcisniety, T::owal, biel(0.22), biel(0.86), 19.32},
        {okragly, {42, 42}, wlaczony, T::owal, biel(0.07), biel(0.86), 19.32},
        {glowny, {52, 52}, zwykly, T::owal, szary(1.0), szary(0.07), 21.84},
        {glowny, {52, 52}, najechany, T::owal, szary(0.92), szary(0.07), 21.84},
        {glowny, {52, 52}, wcisniety, T::owal, szary(0.78), szary(0.07), 21.84},
        {glowny, {30, 26}, zwykly, T::owal, szary(1.0), szary(0.07), 0.42 * 26},
        {maly, {22, 16}, zwykly, T::brak, QColor(), biel(0.8), 13.76},
        {maly, {22, 16}, najechany, T::brak, QColor(), biel(1.0), 13.76},
        {maly, {22, 16}, wcisniety, T::brak, QColor(), biel(1.0), 13.76},
        {maly, {22, 16}, wcisnietyBezNajechania, T::brak, QColor(), biel(0.8), 13.76},
        {maly, {22, 16}, wlaczony, T::brak, QColor(), kAkcent, 13.76},
        {maly, {16, 22}, zwykly, T::brak, QColor(), biel(0.8), 0.7 * 16},
    };
    for (const auto& p : przypadki) {
        // Names the failing row, as all rows share the same assertion lines.
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(p.rodzaj) << " " << p.rozmiar.width() << "x"
                     << p.rozmiar.height() << " najechany " << p.stan.najechany << " wcisniety "
                     << p.stan.wcisniety << " wlaczony " << p.stan.wlaczony);
        const WygladPrzycisku w = wygladPrzycisku(p.rodzaj, p.rozmiar, p.stan, kAkcent);
        EXPECT_EQ(w.tlo, p.tlo);
        if (p.tlo != T::brak) {
            EXPECT_EQ(w.barwaTla, p.barwaTla);
        }
        EXPECT_EQ(w.barwaSymbolu, p.barwaSymbolu);
        EXPECT_NEAR(w.punktySymbolu, p.punkty, 1e-9);
        // The dot needs both conditions, so a switched-on ikona or okragly must come without one.
        EXPECT_EQ(w.kropka.has_value(), p.rodzaj == maly && p.stan.wlaczony);
    }
    EXPECT_EQ(wygladPrzycisku(ikona, {30, 26}, {}, kAkcent).promien, 8);
}

TEST(WygladPrzycisku, KropkaMalegoSiegaPodDolnaKrawedz) {
    const WygladPrzycisku w = wygladPrzycisku(maly, {22, 16}, {false, false, true}, kAkcent);
    ASSERT_TRUE(w.kropka);
    // The dot is 3 points wide and centred, (22 − 3) / 2 = 9.5. It runs from y 15 to 18, so 2 of
    // its points hang below the frame's bottom edge at 16.
    EXPECT_EQ(*w.kropka, QRectF(9.5, 15, 3, 3));
}

TEST(WygladPrzycisku, SymbolStoiWCalychPunktach) {
    // The offset is half of the free space, (30 − 10) / 2 = 10 and (26 − 10) / 2 = 8, and it is
    // rounded before the frame's origin is added. Rounding the sum would fail the last case: 0.5 +
    // 6.5 is already whole and would give 7, not 7.5.
    EXPECT_EQ(poczatekSymbolu(QRectF(0, 0, 30, 26), QSizeF(10, 10)), QPointF(10, 8));
    // 24 − 11 = 13: the half goes away from zero.
    EXPECT_EQ(poczatekSymbolu(QRectF(0, 0, 24, 24), QSizeF(11, 11)), QPointF(7, 7));
    // Whole points of the button's own coordinates, wherever its frame stands.
    EXPECT_EQ(poczatekSymbolu(QRectF(0.5, 0.25, 24, 24), QSizeF(11, 11)), QPointF(7.5, 7.25));
}

// A button drawn at 1× on a transparent picture, its state set through real events.
struct Przycisk {
    PrzyciskWidzetu p;
    explicit Przycisk(RodzajPrzycisku rodzaj, QSizeF rozmiar,
                      const QString& symbol = QStringLiteral("circle.fill")) {
        p.setRodzaj(rodzaj);
        p.setSymbol(symbol);
        p.setBarwaAkcentu(kAkcent);
        p.ustawRamke(QRectF(QPointF(0, 0), rozmiar));
    }
    // sendEvent delivers at once, so the hover is set when this returns, and the event may live on
    // the stack because Qt does not take ownership of it.
    void najedz() {
        QEnterEvent wejscie(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&p, &wejscie);
    }
    // Sent straight to the button, so QTest's record of held buttons stays clear.
    void wcisnij() {
        QMouseEvent nacisniecie(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2),
                                Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&p, &nacisniecie);
    }
    // Takes the widget's size and not its frame, so the picture of a maly includes the strip below
    // the frame where the dot is painted.
    QImage obraz(double dpr = 1, const QColor& tlo = Qt::transparent) {
        return pomoc::obraz(
            QSizeF(p.size()), dpr, [&](QPainter& m) { p.malujDo(m, dpr); }, tlo);
    }
};

TEST(PrzyciskWidzetu, ObrazyTlaISymbolu) {
    struct Przypadek {
        const char* nazwa;
        RodzajPrzycisku rodzaj;
        QSizeF rozmiar;
        // A point clear of the symbol; for a maly it shows that no background is painted.
        QPointF punktTla;
        // The opacity from the look times 255, rounded: 0.13 gives 33, 0.20 gives 51, 0.07 gives
        // 18.
        int alfaTla;    // on a transparent picture
        // With -1 the grey is not compared and the alpha alone decides. A glowny background stays
        // opaque, so there the grey carries the state: 0.92 × 255 ≈ 235 hovered and 0.78 × 255 ≈
        // 199 pressed.
        int szaroscTla; // -1: white background
        QColor symbol;  // at the middle (circle.fill covers it)
        bool najechany;
        bool wcisniety;
        bool wlaczony;
    };
    const Przypadek przypadki[] = {
        {"ikona", ikona, {30, 26}, {3, 13}, 33, -1, QColor(245, 245, 245), false, false, false},
        {"ikona najechana",
         ikona,
         {30, 26},
         {3, 13},
         51,
         -1,
         QColor(245, 245, 245),
         true,
         false,
         false},
        {"ikona wcisnieta",
         ikona,
         {30, 26},
         {3, 13},
         66,
         -1,
         QColor(245, 245, 245),
         true,
         true,
         false},
        {"ikona wlaczona", ikona, {30, 26}, {3, 13}, 33, -1, kAkcent, false, false, true},
        {"okragly", okragly, {24, 24}, {12, 3}, 18, -1, QColor(219, 219, 219), false, false, false},
        {"okragly najechany",
         okragly,
         {24, 24},
         {12, 3},
         36,
         -1,
         QColor(219, 219, 219),
         true,
         false,
         false},
        {"okragly wcisniety",
         okragly,
         {24, 24},
         {12, 3},
         56,
         -1,
         QColor(219, 219, 219),
         true,
         true,
         false},
        {"glowny", glowny, {30, 30}, {15, 3}, 255, 255, QColor(18, 18, 18), false, false, false},
        {"glowny najechany",
         glowny,
         {30, 30},
         {15, 3},
         255,
         235,
         QColor(18, 18, 18),
         true,
         false,
         false},
        {"glowny wcisniety",
         glowny,
         {30, 30},
         {15, 3},
         255,
         199,
         QColor(18, 18, 18),
         true,
         true,
         false},
        {"maly", maly, {22, 16}, {1, 1}, 0, -1, QColor(204, 204, 204), false, false, false},
        {"maly najechany",
         maly,
         {22, 16},
         {1, 1},
         0,
         -1,
         QColor(255, 255, 255),
         true,
         false,
         false},
        {"maly wlaczony", maly, {22, 16}, {1, 1}, 0, -1, kAkcent, false, false, true},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Przycisk b(p.rodzaj, p.rozmiar);
        if (p.najechany) {
            b.najedz();
        }
        if (p.wcisniety) {
            b.wcisnij();
        }
        b.p.setWlaczony(p.wlaczony);
        // Stops here if the events did not bring the button into the row's state, since its pixels
        // would then be judged against another state's numbers.
        ASSERT_EQ(b.p.najechany(), p.najechany);
        ASSERT_EQ(b.p.wcisniety(), p.wcisniety);
        const QImage obraz = b.obraz();
        const QColor tlo = pomoc::piksel(obraz, p.punktTla.x(), p.punktTla.y());
        EXPECT_NEAR(tlo.alpha(), p.alfaTla, 2);
        if (p.szaroscTla >= 0) {
            EXPECT_NEAR(tlo.red(), p.szaroscTla, 2);
        }
        const QColor srodek = pomoc::piksel(obraz, p.rozmiar.width() / 2, p.rozmiar.height() / 2);
        EXPECT_EQ(srodek.alpha(), 255);
        EXPECT_NEAR(srodek.red(), p.symbol.red(), 2);
        EXPECT_NEAR(srodek.green(), p.symbol.green(), 2);
        EXPECT_NEAR(srodek.blue(), p.symbol.blue(), 2);
    }
}

TEST(PrzyciskWidzetu, KropkaMalegoWidacPodPrzyciskiem) {
    Przycisk b(maly, {22, 16}, QStringLiteral("shuffle"));
    // The widget holds the 2 points of the dot below the frame.
    EXPECT_EQ(b.p.size(), QSize(22, 18));
    // granice() leaves the strip out. The strip is reserved while the button is still off, and
    // stays transparent until then.
    EXPECT_EQ(b.p.granice(), QRectF(0, 0, 22, 16));
    EXPECT_EQ(pomoc::piksel(b.obraz(2), 11, 16.5).alpha(), 0);
    b.p.setWlaczony(true);
    const QImage obraz = b.obraz(2);
    // The dot spans x 9.5 to 12.5 and y 15 to 18, so (11, 16.5) is its centre and (14, 16.5) lies
    // beside it.
    EXPECT_EQ(pomoc::piksel(obraz, 11, 16.5), kAkcent);
    EXPECT_EQ(pomoc::piksel(obraz, 14, 16.5).alpha(), 0);
}

TEST(PrzyciskWidzetu, NieznanySymbolRysujeSamoTlo) {
    Przycisk b(okragly, {24, 24}, QStringLiteral("no.such.symbol"));
    const QImage obraz = b.obraz();
    // The middle shows the same 0.07 × 255 ≈ 18 as the point near the rim, so an unknown name
    // leaves out the symbol and keeps the background.
    EXPECT_NEAR(pomoc::piksel(obraz, 12, 12).alpha(), 18, 2);
    EXPECT_NEAR(pomoc::piksel(obraz, 12, 3).alpha(), 18, 2);
}

TEST(PrzyciskWidzetu, ZmianaRownaNieRysujePonownie) {
    pomoc::Tlo tlo;
    auto* b = new PrzyciskWidzetu(&tlo);
    b->setSymbol(QStringLiteral("play.fill"));
    b->setGeometry(10, 10, 30, 30);
    tlo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tlo));
    pomoc::LicznikMalowan licznik(b);
    // The calls come in pairs: a value the button already has, which must cost no paint, then a
    // new one, which must cost exactly one. Off, white and okragly are what the button starts
    // with.
    EXPECT_EQ(licznik.po([&] { b->setSymbol(QStringLiteral("play.fill")); }), 0);
    EXPECT_EQ(licznik.po([&] { b->setSymbol(QStringLiteral("pause.fill")); }), 1);
    EXPECT_EQ(licznik.po([&] { b->setWlaczony(false); }), 0);
    // The button is still an okragly, whose look is the same on and off, yet one paint is
    // expected: the repaint follows the changed property, not a comparison of looks.
    EXPECT_EQ(licznik.po([&] { b->setWlaczony(true); }), 1);
    EXPECT_EQ(licznik.po([&] { b->setBarwaAkcentu(Qt::white); }), 0);
    EXPECT_EQ(licznik.po([&] { b->setBarwaAkcentu(Qt::red); }), 1);
    EXPECT_EQ(licznik.po([&] { b->setRodzaj(okragly); }), 0);
    EXPECT_EQ(licznik.po([&] { b->setRodzaj(glowny); }), 1);
}

// The press state machine, driven through the window as a pointer would.
struct Scena {
    // The order of these members matters: b takes tlo as its parent and licznik filters b. On
    // destruction the counter goes first, then tlo deletes b. The action captures this, so a scene
    // must not be copied or moved.
    pomoc::Tlo tlo;
    PrzyciskWidzetu* b = new PrzyciskWidzetu(&tlo);
    pomoc::LicznikMalowan licznik{b};
    int akcje = 0;
    // Paints counted when the action ran, and whether it saw the pressed state.
    int malowaniaPrzyAkcji = -1;
    bool wcisnietyPrzyAkcji = false;

    Scena() {
        b->setSymbol(QStringLiteral("play.fill"));
        b->ustawRamke(QRectF(100, 50, 30, 26));
        // The action notes the paint count and the pressed state while it runs, because after the
        // release has returned a test can no longer tell what happened before the action and what
        // after it.
        b->setAkcja([this] {
            ++akcje;
            malowaniaPrzyAkcji = licznik.ile;
            wcisnietyPrzyAkcji = b->wcisniety();
        });
        tlo.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&tlo));
        // Qt drops a move to where the pointer already is; one of two moves is a real one.
        ruch(QPoint(1, 1));
        ruch(QPoint(2, 2));
    }
    QWindow* okno() { return tlo.windowHandle(); }
    void ruch(QPoint p) { QTest::mouseMove(okno(), p); }
    void wcisnij(QPoint p) { QTest::mousePress(okno(), Qt::LeftButton, {}, p); }
    void pusc(QPoint p) { QTest::mouseRelease(okno(), Qt::LeftButton, {}, p); }
};

// The centre of the scene's frame, which runs from (100, 50) to (130, 76); kObok lies on the view
// outside it.
const QPoint kWSrodku(115, 63);
const QPoint kObok(20, 20);

TEST(PrzyciskWidzetu, KlikniecieWSrodkuUruchamiaAkcjeRazPoPrzerysowaniu) {
    Scena s;

    s.ruch(kWSrodku);
    EXPECT_TRUE(s.b->najechany());
    s.wcisnij(kWSrodku);
    EXPECT_TRUE(s.b->wcisniety());
    const int przedPuszczeniem = s.licznik.ile;
    s.pusc(kWSrodku);
    EXPECT_EQ(s.akcje, 1);
    EXPECT_FALSE(s.wcisnietyPrzyAkcji);
    // A higher count than before the release means the button had already repainted itself as
    // released when it called the action. Without that a slow action would leave the pressed look
    // on the screen while it runs.
    EXPECT_GT(s.malowaniaPrzyAkcji, przedPuszczeniem);
    EXPECT_FALSE(s.b->wcisniety());
    EXPECT_TRUE(s.b->najechany());
    // The press never reached the view behind (it would drag the window).
    EXPECT_EQ(s.tlo.klikniecia, 0);
}

TEST(PrzyciskWidzetu, WyjscieAnulujeNacisniecieNawetPoPowrocie) {
    Scena s;
    s.ruch(kWSrodku);
    s.wcisnij(kWSrodku);
    // The button took the press, so Qt keeps sending it the moves made outside its frame, and it
    // drops the press itself. Coming back restores the hover only, which leaves the later release
    // nothing to complete.
    s.ruch(kObok);
    EXPECT_FALSE(s.b->wcisniety());
    EXPECT_FALSE(s.b->najechany());
    s.ruch(kWSrodku);
    EXPECT_TRUE(s.b->najechany());
    EXPECT_FALSE(s.b->wcisniety());
    s.pusc(kWSrodku);
    EXPECT_EQ(s.akcje, 0);
}

TEST(PrzyciskWidzetu, PuszczenieNaZewnatrzNicNieRobi) {
    Scena s;
    s.ruch(kWSrodku);
    s.wcisnij(kWSrodku);
    // The right and bottom edges are outside.
    s.pusc(QPoint(130, 63));
    // The frame covers x from 100 up to but not including 130, so a release at 130 ends the press
    // without running the action.
    EXPECT_EQ(s.akcje, 0);
    EXPECT_FALSE(s.b->wcisniety());
}

TEST(PrzyciskWidzetu, PuszczenieBezNacisnieciaNicNieRobi) {
    Scena s;
    // A press that began on the view behind, released over the button.
    s.wcisnij(kObok);
    // The view took the press and keeps the pointer until the button is up, so this release goes
    // to the view although it happens over the button.
    s.ruch(kWSrodku);
    s.pusc(kWSrodku);
    EXPECT_EQ(s.akcje, 0);
    // Sent to the button itself, as the platform would after a lost press.
    QTest::mouseRelease(s.b, Qt::LeftButton, {}, QPoint(10, 10));
    // This release does reach the button, and (10, 10) is inside it, so position alone must not be
    // enough: the button has to remember a press of its own.
    EXPECT_EQ(s.akcje, 0);
}

TEST(PrzyciskWidzetu, PrawyPrzyciskTrafiaDoWidokuZaNim) {
    Scena s;
    QTest::mousePress(s.okno(), Qt::RightButton, {}, kWSrodku);
    EXPECT_FALSE(s.b->wcisniety());
    // The right press is left unaccepted by the button, so Qt hands it on to the parent, where it
    // is counted.
    EXPECT_EQ(s.tlo.klikniecia, 1);
    QTest::mouseRelease(s.okno(), Qt::RightButton, {}, kWSrodku);
    EXPECT_EQ(s.akcje, 0);
}

TEST(PrzyciskWidzetu, PasekPodMalymPrzyciskiemNalezyDoWidokuZaNim) {
    Scena s;
    s.b->setRodzaj(maly);
    // The frame now ends at y 66 and the widget at 68, so a press at y 67 hits the widget but not
    // its frame. It has to be passed on, or the strip would swallow clicks meant for the view.
    s.b->ustawRamke(QRectF(100, 50, 22, 16));
    s.wcisnij(QPoint(110, 67)); // one point below the frame, over the dot's strip
    EXPECT_FALSE(s.b->wcisniety());
    EXPECT_EQ(s.tlo.klikniecia, 1);
    s.pusc(QPoint(110, 67));
    EXPECT_EQ(s.akcje, 0);
}

TEST(PrzyciskWidzetu, DostepnoscToPrzyciskZAkcjaNacisniecia) {
    PrzyciskWidzetu b;
    b.setAccessibleName(QStringLiteral("Play"));
    QAccessibleInterface* d = QAccessible::queryAccessibleInterface(&b);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->role(), QAccessible::Button);
    EXPECT_EQ(d->text(QAccessible::Name), QStringLiteral("Play"));
    QAccessibleActionInterface* akcje = d->actionInterface();
    ASSERT_NE(akcje, nullptr);
    EXPECT_EQ(akcje->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // Without an action the press does nothing (and does not fail).
    akcje->doAction(QAccessibleActionInterface::pressAction());
    int ile = 0;
    b.setAkcja([&] { ++ile; });
    // A press from an assistive tool runs the same callback as a click, with no hover or pointer
    // position involved.
    akcje->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(ile, 1);
}

// Every look in every state at 2×, on the widget's dark glass, for a person to look at.
TEST(PrzyciskWidzetu, Arkusz) {
    struct Wiersz {
        const char* nazwa;
        RodzajPrzycisku rodzaj;
        QSizeF rozmiar;
        const char* symbol;
    };
    const Wiersz wiersze[] = {
        {"ikona", ikona, {30, 26}, "paintpalette.fill"},
        {"ikona", ikona, {30, 26}, "slider.vertical.3"},
        {"okragly", okragly, {24, 24}, "backward.end.fill"},
        {"glowny", glowny, {30, 30}, "play.fill"},
        {"maly", maly, {22, 16}, "shuffle"},
        {"pelny okragly", okragly, {42, 42}, "forward.end.fill"},
        {"pelny glowny", glowny, {52, 52}, "pause.fill"},
        {"pelny maly", maly, {30, 26}, "repeat"},
    };
    pomoc::Arkusz arkusz;
    for (const auto& w : wiersze) {
        // One picture for each state: plain, hovered, pressed, switched on. The pressed one is
        // hovered as well, as it is under a real pointer, and the last has neither.
        for (int stan = 0; stan < 4; ++stan) {
            Przycisk b(w.rodzaj, w.rozmiar, QString::fromLatin1(w.symbol));
            if (stan == 1 || stan == 2) {
                b.najedz();
            }
            if (stan == 2) {
                b.wcisnij();
            }
            b.p.setWlaczony(stan == 3);
            static const char* stany[] = {"", " najechany", " wcisniety", " wlaczony"};
            arkusz.dodaj(QString::fromLatin1(w.nazwa) + QLatin1String(stany[stan]),
                         b.obraz(2, pomoc::kTloWidzetu));
        }
    }
    // zapisz places four pictures in a row by default, which matches the four states, so each
    // entry of the table fills one row of the sheet. With another number of states the second
    // argument is needed to keep the rows aligned.
    arkusz.zapisz(QStringLiteral("przyciski"));
}

} // namespace
