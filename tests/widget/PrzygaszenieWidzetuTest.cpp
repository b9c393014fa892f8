/*
 * Covers the widget's dimming in two halves: alfaDocelowa picks the opacity to aim for from the
 * mode, the dim level and three flags that hold it at full, and AnimacjaKrycia moves from its
 * current value to such a target. The animation is handed the time in seconds with each call, so
 * the cases step an invented clock and need no waiting.
 */
#include "Tandorn/widget/PrzygaszenieWidzetu.h"

#include <gtest/gtest.h>

using namespace widzet;

namespace {

TEST(PrzygaszenieWidzetu, FullOpacityUnlessAutoWithNothingHoldingIt) {
    using enum Przygaszanie;
    EXPECT_EQ(alfaDocelowa(auto_, 0.55, false, false, false), 0.55);
    EXPECT_EQ(alfaDocelowa(nigdy, 0.55, false, false, false), 1.0);
    EXPECT_EQ(alfaDocelowa(auto_, 0.55, true, false, false), 1.0) << "pointer over it";
    EXPECT_EQ(alfaDocelowa(auto_, 0.55, false, true, false), 1.0) << "a panel is open";
    EXPECT_EQ(alfaDocelowa(auto_, 0.55, false, false, true), 1.0) << "a resize runs";
    EXPECT_EQ(alfaDocelowa(auto_, 0.3, false, false, false), 0.3);
}

TEST(PrzygaszenieWidzetu, TheFadeTakesAQuarterOfASecond) {
    AnimacjaKrycia a;
    EXPECT_EQ(a.wartosc(100), 1.0);
    a.start(0.55, czasPrzygaszania, 100);
    EXPECT_EQ(a.wartosc(100), 1.0);
    EXPECT_TRUE(a.trwa(100.2));
    // Half of the time gives half of the way: 0.125 s in, the value is (1.0 + 0.55) / 2 = 0.775.
    const double polowa = a.wartosc(100.125);
    EXPECT_NEAR(polowa, (1.0 + 0.55) / 2, 1e-9);
    EXPECT_GT(a.wartosc(100.05), polowa);
    EXPECT_LT(a.wartosc(100.2), polowa);
    EXPECT_FALSE(a.trwa(100.25));
    EXPECT_EQ(a.wartosc(100.25), 0.55);
    EXPECT_EQ(a.wartosc(500), 0.55);
    // Reversed midway: from where it stands, not from the old target.
    a.start(0.55, czasPrzygaszania, 200);
    a.start(1.0, czasPrzygaszania, 200.0); // no time passed: starts from 0.55
    EXPECT_EQ(a.wartosc(200), 0.55);
    EXPECT_EQ(a.wartosc(200.25), 1.0);
    // Without animation the value is there at once.
    a.start(0.4, 0, 300);
    EXPECT_EQ(a.wartosc(300), 0.4);
}

} // namespace
