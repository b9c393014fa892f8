/*
 * Works the appearance panel from the keyboard and reads it as an assistive tool would. The tests
 * set palette, style and model state before otworz(), so the editors they need already show, and
 * then act through key events or through QAccessible interfaces. Outcomes are read from the shared
 * ustawienia and model objects after przetworz(), because the panel refreshes on a later turn of
 * the event loop.
 */
#include "Tandorn/panels/PrzyciskPanelu.h"
#include "Tandorn/panels/SegmentyPanelu.h"
#include "Tandorn/panels/SuwakPanelu.h"
#include "Tandorn/panels/WygladEdytorBarw.h"
#include "Tandorn/panels/WygladEdytorOpcji.h"
#include "Tandorn/panels/WygladPunktBarwy.h"
#include "Tandorn/platform/Teksty.h"
#include "tests/panels/wyglad/PanelFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QSet>

#include <limits>

// Every control is reached with Tab and works from the keyboard; assistive
// tools see what the panel shows.

TEST_F(PanelTest, KazdaKontrolkaOsiagalnaTabulatorem) {
    // The custom palette brings up the colour editor and the open block shows the options of bars,
    // so the Tab walk meets slider rows as well as tiles. Controls left hidden would drop out of
    // the count below instead of failing.
    ustawienia.setPaleta(QStringLiteral("custom"));
    ustawienia.setStyl(Styl::bars);
    ustawienia.setDostosowanie({{QStringLiteral("bars"), {{QStringLiteral("gestosc"), 1.5}}}});
    model.setDostosujOtwarte(true);
    otworz();
    // Keyboard focus exists only in the active window. Without this wait focusWidget() could stay
    // null and the walk would gather nothing.
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));

    QSet<QWidget*> osiagniete;
    // Tab wraps round at the end and the set absorbs the repeats. The fixed bound ends the loop
    // even when focus sticks on one widget.
    for (int i = 0; i < 300; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : panel.get(),
                        Qt::Key_Tab);
        if (QWidget* f = QApplication::focusWidget()) {
            osiagniete.insert(f);
        }
    }
    int kontrolki = 0;
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        // Only these three classes and those derived from them count as controls; other child
        // widgets need not take focus.
        const bool kontrolka = dynamic_cast<PrzyciskPanelu*>(w) || dynamic_cast<SuwakPanelu*>(w) ||
                               dynamic_cast<SegmentyPanelu*>(w);
        // Qt's Tab order passes over hidden and disabled widgets, so they cannot be expected in
        // the set.
        if (kontrolka && w->isVisible() && w->isEnabled()) {
            ++kontrolki;
            EXPECT_TRUE(osiagniete.contains(w))
                << w->objectName().toStdString() << " " << w->accessibleName().toStdString();
        }
    }
    // Keeps the loop from passing on nothing: if a section stayed closed, fewer controls would
    // have been checked.
    EXPECT_GT(kontrolki, 60);

    // Space and Return act on the focused control.
    QWidget* led = element(QStringLiteral("styl.led"));
    led->setFocus(Qt::TabFocusReason);
    QTest::keyClick(led, Qt::Key_Space);
    przetworz();
    EXPECT_EQ(ustawienia.styl(), Styl::led);
    QWidget* ikona = element(QStringLiteral("pasek.1"));
    ikona->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ikona, Qt::Key_Return);
    przetworz();
    EXPECT_EQ(ustawienia.stylPaska(), QStringLiteral("none"));
}

TEST_F(PanelTest, DostepnoscKontrolek) {
    ustawienia.setPaleta(QStringLiteral("custom"));
    ustawienia.setStyl(Styl::bars);
    // Stops count from zero, so this edits the middle one: punkt(1) must report selected and
    // punkt(2) must not.
    model.setPunkt(1);
    otworz();
    auto* edytor = element<WygladEdytorBarw>(QStringLiteral("edytorBarw"));

    // Tiles, swatches and stops are buttons that can be selected, the chosen
    // one selected; a switch is a checked check box; the header a plain button.
    struct Przypadek {
        QWidget* w;
        QAccessible::Role rola;
        bool wybieralny;
        bool wybrany;
        // One flag serves for both checkable and checked below, so a switch that starts off would
        // need a field of its own.
        bool przelacznik;
    };
    // Built after otworz() because element() searches the open panel. The size tile is selectable
    // yet never selected: it triggers a call and marks no current choice.
    const std::vector<Przypadek> przypadki{
        {element(QStringLiteral("styl.bars")), QAccessible::Button, true, true, false},
        {element(QStringLiteral("styl.wave")), QAccessible::Button, true, false, false},
        {element(QStringLiteral("rozmiar.mini")), QAccessible::Button, true, false, false},
        {element(QStringLiteral("sila.1")), QAccessible::Button, true, true, false},
        {element(QStringLiteral("paleta.custom")), QAccessible::Button, true, true, false},
        {element(QStringLiteral("paleta.ice")), QAccessible::Button, true, false, false},
        {edytor->punkt(1), QAccessible::Button, true, true, false},
        {edytor->punkt(2), QAccessible::Button, true, false, false},
        {element(QStringLiteral("przygaszanie")), QAccessible::CheckBox, false, false, true},
        {element(QStringLiteral("dostosuj")), QAccessible::Button, false, false, false},
    };
    for (const auto& p : przypadki) {
        QAccessibleInterface* d = QAccessible::queryAccessibleInterface(p.w);
        ASSERT_NE(d, nullptr);
        const std::string nazwa = d->text(QAccessible::Name).toStdString();
        EXPECT_EQ(d->role(), p.rola) << nazwa;
        EXPECT_EQ(d->state().selectable, p.wybieralny) << nazwa;
        EXPECT_EQ(d->state().selected, p.wybrany) << nazwa;
        EXPECT_EQ(d->state().checkable, p.przelacznik) << nazwa;
        EXPECT_EQ(d->state().checked, p.przelacznik) << nazwa; // the switch starts on
    }
    QAccessibleInterface* probka =
        QAccessible::queryAccessibleInterface(element(QStringLiteral("paleta.custom")));
    EXPECT_EQ(probka->text(QAccessible::Name), platforma::tekst(QStringLiteral("paleta.custom")));
    QAccessibleInterface* punkt = QAccessible::queryAccessibleInterface(edytor->punkt(1));
    // The spoken number is one higher than the index: punkt(1) is announced with 2.
    EXPECT_EQ(punkt->text(QAccessible::Name),
              platforma::tekst(QStringLiteral("panel.barwa")).arg(QLatin1Char('2')));

    // The header's value tells whether the block is open; pressing it opens it.
    QAccessibleInterface* naglowek =
        QAccessible::queryAccessibleInterface(element(QStringLiteral("dostosuj")));
    EXPECT_EQ(naglowek->text(QAccessible::Value),
              platforma::tekst(QStringLiteral("panel.zwiniete")));
    naglowek->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    przetworz();
    EXPECT_TRUE(model.dostosujOtwarte());
    // Read through the interface fetched before the press, so the value has to follow the present
    // state and not the one at the time of the query.
    EXPECT_EQ(naglowek->text(QAccessible::Value),
              platforma::tekst(QStringLiteral("panel.rozwiniete")));
}

// A value set by an assistive tool is clamped into the range; one that is no
// finite number is ignored.
TEST_F(PanelTest, WartosciSuwakowZDostepnosci) {
    ustawienia.setPaleta(QStringLiteral("custom"));
    ustawienia.setStyl(Styl::bars);
    model.setDostosujOtwarte(true);
    otworz();
    auto* edytor = element<WygladEdytorBarw>(QStringLiteral("edytorBarw"));
    // Row 0 is the hue; with no stop chosen in this test it edits the first one, hence the
    // comparison with barwyWlasne()[0][0].
    QAccessibleInterface* odcien =
        QAccessible::queryAccessibleInterface(edytor->wiersze()[0].suwak);
    ASSERT_NE(odcien, nullptr);
    EXPECT_EQ(odcien->role(), QAccessible::Slider);
    QAccessibleValueInterface* barwa = odcien->valueInterface();
    ASSERT_NE(barwa, nullptr);
    EXPECT_EQ(barwa->maximumValue().toDouble(), 360);
    EXPECT_EQ(barwa->currentValue().toDouble(), ustawienia.barwyWlasne()[0][0]);

    auto* opcje = element<WygladEdytorOpcji>(QStringLiteral("opcje.bars"));
    QAccessibleValueInterface* gestosc =
        QAccessible::queryAccessibleInterface(opcje->suwaki()[0].suwak)->valueInterface();
    ASSERT_NE(gestosc, nullptr);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Przypadek {
        QVariant wartosc;
        double odcien;  // stored hue afterwards
        double gestosc; // stored density afterwards
    };
    // The rows run in order on the same two sliders. The first stores 100 (100.4 rounded) and 2.0
    // (clamped), and the five ignored values after it expect exactly those left in place, so they
    // must stay behind it. The text "1.5" converts to a number: hue rounds to 2, density keeps
    // 1.5. The last two hit the ends, 360 and 2.0, then 0 and 0.5.
    const std::vector<Przypadek> przypadki{
        {100.4, 100, 2.0},
        {QVariant(nan), 100, 2.0},
        {QStringLiteral("abc"), 100, 2.0},
        {QVariant(inf), 100, 2.0},
        {QVariant(-inf), 100, 2.0},
        {QVariant(), 100, 2.0},
        {QStringLiteral("1.5"), 2, 1.5},
        {500, 360, 2.0},
        {-3, 0, 0.5},
    };
    for (const auto& p : przypadki) {
        // Both sliders get the same value, so one row covers a whole-number range and a fractional
        // one.
        barwa->setCurrentValue(p.wartosc);
        gestosc->setCurrentValue(p.wartosc);
        przetworz();
        EXPECT_EQ(ustawienia.barwyWlasne()[0][0], p.odcien) << p.wartosc.toString().toStdString();
        EXPECT_EQ(ustawienia.wartosc(*opcje->suwaki()[0].opcja, Styl::bars), p.gestosc)
            << p.wartosc.toString().toStdString();
    }
}
