#include "Tandorn/panels/PrzyciskPanelu.h"
#include "Tandorn/panels/SegmentyPanelu.h"
#include "Tandorn/panels/SuwakPanelu.h"
#include "Tandorn/panels/WygladEdytorBarw.h"
#include "Tandorn/panels/WygladPunktBarwy.h"
#include "Tandorn/platform/Teksty.h"
#include "tests/panels/wyglad/PanelFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QSet>

// Every control is reached with Tab and works from the keyboard; assistive
// tools see what the panel shows.

TEST_F(PanelTest, KazdaKontrolkaOsiagalnaTabulatorem) {
    ustawienia.setPaleta(QStringLiteral("custom"));
    ustawienia.setStyl(Styl::bars);
    ustawienia.setDostosowanie({{QStringLiteral("bars"), {{QStringLiteral("gestosc"), 1.5}}}});
    model.setDostosujOtwarte(true);
    otworz();
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));

    QSet<QWidget*> osiagniete;
    for (int i = 0; i < 300; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : panel.get(),
                        Qt::Key_Tab);
        if (QWidget* f = QApplication::focusWidget()) {
            osiagniete.insert(f);
        }
    }
    int kontrolki = 0;
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        const bool kontrolka = dynamic_cast<PrzyciskPanelu*>(w) || dynamic_cast<SuwakPanelu*>(w) ||
                               dynamic_cast<SegmentyPanelu*>(w);
        if (kontrolka && w->isVisible() && w->isEnabled()) {
            ++kontrolki;
            EXPECT_TRUE(osiagniete.contains(w))
                << w->objectName().toStdString() << " " << w->accessibleName().toStdString();
        }
    }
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
    otworz();
    QAccessibleInterface* probka =
        QAccessible::queryAccessibleInterface(element(QStringLiteral("paleta.custom")));
    ASSERT_NE(probka, nullptr);
    EXPECT_EQ(probka->text(QAccessible::Name), platforma::tekst(QStringLiteral("paleta.custom")));
    EXPECT_TRUE(probka->state().checked);

    auto* edytor = element<WygladEdytorBarw>(QStringLiteral("edytorBarw"));
    QAccessibleInterface* odcien =
        QAccessible::queryAccessibleInterface(edytor->wiersze()[0].suwak);
    ASSERT_NE(odcien, nullptr);
    EXPECT_EQ(odcien->role(), QAccessible::Slider);
    QAccessibleValueInterface* wartosc = odcien->valueInterface();
    ASSERT_NE(wartosc, nullptr);
    EXPECT_EQ(wartosc->maximumValue().toDouble(), 360);
    EXPECT_EQ(wartosc->currentValue().toDouble(), ustawienia.barwyWlasne()[0][0]);
    wartosc->setCurrentValue(100.4);
    przetworz();
    EXPECT_EQ(ustawienia.barwyWlasne()[0][0], 100);

    QAccessibleInterface* punkt = QAccessible::queryAccessibleInterface(edytor->punkt(1));
    ASSERT_NE(punkt, nullptr);
    EXPECT_EQ(punkt->text(QAccessible::Name),
              platforma::tekst(QStringLiteral("panel.barwa")).arg(QLatin1Char('2')));
}
