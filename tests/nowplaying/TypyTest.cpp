/*
 * Tests the player source names and the reading as plain values, without the state or a player.
 * Readings are built with a fixed time and asked for their position at a later or earlier one, so
 * the results do not depend on the real clock.
 */
#include "Tandorn/nowplaying/Odczyt.h"
#include "Tandorn/platform/Teksty.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Zrodlo, TylkoMaleTekstyToZrodla) {
    EXPECT_EQ(zrodlo::zTekstu(QStringLiteral("spotify")), Zrodlo::spotify);
    EXPECT_EQ(zrodlo::zTekstu(QStringLiteral("music")), Zrodlo::music);
    for (const char* t : {"Spotify", "MUSIC", "", " spotify"}) {
        EXPECT_FALSE(zrodlo::zTekstu(QString::fromUtf8(t))) << t;
    }
    EXPECT_EQ(zrodlo::nazwa(Zrodlo::spotify), QStringLiteral("Spotify"));
    EXPECT_EQ(zrodlo::nazwa(Zrodlo::music), platforma::tekst(QStringLiteral("zrodlo.music")));
    // Catches a text lookup that returns the key itself, which the comparison above would let
    // through.
    EXPECT_NE(zrodlo::nazwa(Zrodlo::music), QStringLiteral("zrodlo.music"));
    EXPECT_EQ(zrodlo::identyfikator(Zrodlo::music), QStringLiteral("com.apple.Music"));
}

namespace {

Odczyt odczytW(const QDateTime& czas, bool gra, double pozycja, double dlugosc) {
    Odczyt o;
    o.id = QStringLiteral("t1");
    o.gra = gra;
    o.pozycja = pozycja;
    o.dlugosc = dlugosc;
    o.czas = czas;
    return o;
}

} // namespace

TEST(Odczyt, PozycjaTeraz) {
    const QDateTime t0(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    struct Przypadek {
        bool gra;
        double pozycja, dlugosc, poSekundach, oczekiwana;
    };
    // For a playing reading the elapsed time is added and the sum kept between 0 and the length:
    // 190 + 60 gives 250, cut to 200, and 10 - 20 gives -10, raised to 0. A position that is not a
    // number also comes out as 0.
    const Przypadek przypadki[] = {
        {true, 30, 200, 5, 35},    {false, 30, 200, 500, 30}, // a paused reading stands still
        {true, 190, 200, 60, 200}, {true, 10, 0, 1000, 1010}, // no duration, no upper bound
        {true, 10, 200, -20, 0},   {false, -3, 0, 0, 0},      // never negative
        {true, NAN, 200, 1, 0},
    };
    for (const auto& p : przypadki) {
        const Odczyt o = odczytW(t0, p.gra, p.pozycja, p.dlugosc);
        EXPECT_DOUBLE_EQ(o.pozycjaTeraz(t0.addMSecs(static_cast<qint64>(p.poSekundach * 1000))),
                         p.oczekiwana)
            << p.pozycja << " +" << p.poSekundach;
    }
}

TEST(Odczyt, RownoscPorownujeWszystkiePola) {
    const QDateTime t0(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    const Odczyt a = odczytW(t0, true, 10, 100);
    EXPECT_EQ(a, a);
    Odczyt b = a;
    b.czas = t0.addMSecs(1);
    EXPECT_NE(a, b);
    b = a;
    b.album = QStringLiteral("x");
    EXPECT_NE(a, b);
    b = a;
    b.pozycja = NAN;
    EXPECT_NE(b, b); // not-a-number equals nothing
}
