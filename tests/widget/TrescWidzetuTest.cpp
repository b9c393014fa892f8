/*
 * Checks the functions that turn a player's reading into what the widget shows (text lines,
 * progress, time labels, the hint) and the throttle that turns slider values into volume commands.
 * Time is passed in throughout: postep compares the reading's stamp with `teraz`, and
 * DlawikGlosnosci gets seconds, so nothing depends on the real clock. Calls to the throttle build
 * on one another through the time of its last command, so their order is part of the test.
 */
#include "Tandorn/widget/TrescWidzetu.h"
#include "Tandorn/platform/Teksty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace widzet;

namespace {

const QDateTime teraz(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);

// sekundTemu is the age of the reading: 12.5 stamps it 12,500 ms before `teraz`. It affects the
// result only when `gra` is true, because a paused position is not carried forward.
Odczyt odczyt(double pozycja, double dlugosc, bool gra, double sekundTemu = 0) {
    Odczyt o;
    o.tytul = QStringLiteral("Tytuł");
    o.wykonawca = QStringLiteral("Wykonawca");
    o.album = QStringLiteral("Album");
    o.pozycja = pozycja;
    o.dlugosc = dlugosc;
    o.gra = gra;
    o.czas = teraz.addMSecs(static_cast<qint64>(-sekundTemu * 1000));
    return o;
}

TEST(CzasTekst, MinutesAndTwoDigitSeconds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Seconds are cut, not rounded (59.9 gives 0:59), and minutes are not carried into hours (3665
    // s gives 61:05). Negative and non-finite input gives 0:00. 1e300 ends at the largest signed
    // 64-bit number, 9223372036854775807 = 153722867280912930 * 60 + 7; converting a double beyond
    // that range to an integer is undefined, so it has to be limited first.
    const struct {
        double s;
        const char* tekst;
    } przypadki[] = {
        {0, "0:00"},
        {59.9, "0:59"},
        {60, "1:00"},
        {599, "9:59"},
        {600, "10:00"},
        {-5, "0:00"},
        {nan, "0:00"},
        {61 * 60 + 5, "61:05"},
        {inf, "0:00"},
        {-inf, "0:00"},
        {-0.5, "0:00"},
        {3599.999, "59:59"},
        {1e300, "153722867280912930:07"},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(czasTekst(p.s), QString::fromUtf8(p.tekst)) << p.s;
    }
}

TEST(TrescWidzetu, LayoutKeyAndStyleNumbers) {
    EXPECT_EQ(kluczUkladu(false, false), QStringLiteral("false|false"));
    EXPECT_EQ(kluczUkladu(true, false), QStringLiteral("true|false"));
    EXPECT_EQ(kluczUkladu(false, true), QStringLiteral("false|true"));
    EXPECT_EQ(numerStylu(Styl::wave), 0);
    EXPECT_EQ(numerStylu(Styl::bars), 1);
    EXPECT_EQ(numerStylu(Styl::retro), 2);
    EXPECT_EQ(numerStylu(Styl::line), 3);
    EXPECT_EQ(numerStylu(Styl::led), 4);
    // none shares 0 with wave, so the number alone cannot tell the two apart.
    EXPECT_EQ(numerStylu(Styl::none), 0);
}

TEST(TrescWidzetu, TextLinesWithAndWithoutAReading) {
    const auto z = tekstyOdczytu(odczyt(0, 0, false), std::nullopt);
    EXPECT_EQ(z.tytul, QStringLiteral("Tytuł"));
    EXPECT_EQ(z.album, QStringLiteral("Album"));
    // Without a reading the title falls back to a name, the source's when one is given and
    // otherwise Tandorn. Expected texts go through the same lookup as the code, so the checks hold
    // in any language.
    const auto nic = tekstyOdczytu(std::nullopt, std::nullopt);
    EXPECT_EQ(nic.tytul, QStringLiteral("Tandorn"));
    EXPECT_EQ(nic.wykonawca, platforma::tekst(QStringLiteral("widzet.nicNieGra")));
    EXPECT_TRUE(nic.album.isEmpty());
    EXPECT_EQ(tekstyOdczytu(std::nullopt, Zrodlo::spotify).tytul, QStringLiteral("Spotify"));
    EXPECT_EQ(tekstyOdczytu(std::nullopt, Zrodlo::music).tytul,
              platforma::tekst(QStringLiteral("zrodlo.music")));
}

TEST(TrescWidzetu, ProgressAndTimeLabels) {
    const QString nieznany = QStringLiteral("\u2013:\u2013\u2013");
    struct Przypadek {
        const char* nazwa;
        std::optional<Odczyt> r;
        std::optional<double> podglad;
        bool krotki;
        Postep wynik;
    };
    // While playing, the age is added: 30 + 12.5 = 42.5 s, which gives 42.5 / 200 and the label
    // 0:42. A length of 0 means unknown: the progress stays 0 instead of dividing by zero, and
    // dashes replace the total. Positions are limited to the track, so 250 of 200 shows 3:20. A
    // preview is in seconds and replaces the position outright: 100 of 200 gives 0.5, without the
    // 5 s of age.
    const Przypadek przypadki[] = {
        {"nothing", std::nullopt, std::nullopt, false, {0, "", "", ""}},
        {"3:25 at 61.9 s",
         odczyt(61.9, 205, false),
         {},
         false,
         {61.9 / 205, "1:01 / 3:25", "1:01", "3:25"}},
        {"short label", odczyt(61.9, 205, false), {}, true, {61.9 / 205, "1:01", "1:01", "3:25"}},
        {"playing: extrapolated",
         odczyt(30, 200, true, 12.5),
         {},
         false,
         {42.5 / 200, "0:42 / 3:20", "0:42", "3:20"}},
        {"paused: not extrapolated",
         odczyt(30, 200, false, 12.5),
         {},
         false,
         {0.15, "0:30 / 3:20", "0:30", "3:20"}},
        {"stream at 42 s",
         odczyt(42, 0, false),
         {},
         false,
         {0, QStringLiteral("0:42 / ") + nieznany, "0:42", nieznany}},
        {"past the end", odczyt(250, 200, false), {}, false, {1, "3:20 / 3:20", "3:20", "3:20"}},
        {"negative", odczyt(-4, 200, false), {}, false, {0, "0:00 / 3:20", "0:00", "3:20"}},
        {"dragged to the middle",
         odczyt(30, 200, true, 5),
         100.0,
         false,
         {0.5, "1:40 / 3:20", "1:40", "3:20"}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const Postep w = postep(p.r, p.podglad, p.krotki, teraz);
        EXPECT_DOUBLE_EQ(w.wartosc, p.wynik.wartosc);
        EXPECT_EQ(w.czas, p.wynik.czas);
        EXPECT_EQ(w.czasL, p.wynik.czasL);
        EXPECT_EQ(w.czasP, p.wynik.czasP);
    }
}

TEST(TrescWidzetu, AutomationHintWinsOverTheSoundHint) {
    EXPECT_FALSE(tekstPodpowiedzi(std::nullopt, false));
    const auto automatyzacja = tekstPodpowiedzi(Zrodlo::spotify, true);
    ASSERT_TRUE(automatyzacja);
    EXPECT_EQ(*automatyzacja,
              platforma::tekst(QStringLiteral("podpowiedz.automatyzacja")).arg("Spotify"));
    // Needed beside the comparison: if the text had no place for the name, arg would leave it
    // unchanged on both sides and they would still match.
    EXPECT_TRUE(automatyzacja->contains(QStringLiteral("Spotify")));
    EXPECT_EQ(tekstPodpowiedzi(std::nullopt, true),
              platforma::tekst(QStringLiteral("podpowiedz.dzwiek")));
}

TEST(DlawikGlosnosci, OneCommandPer80MsWhileDraggingAndAlwaysTheFinalOne) {
    // The stamp moves only when a value is sent. The refused calls at 0.05 and 0.08 leave it at
    // 0.0, which is why 0.0801 passes; counted from 0.05 it would be too soon. A slow but steady
    // drag would otherwise never get a command through.
    DlawikGlosnosci d;
    EXPECT_EQ(d.wartosc(0.5, false, 0.0), 50) << "the first goes at once";
    EXPECT_EQ(d.wartosc(0.52, false, 0.05), std::nullopt);
    EXPECT_EQ(d.wartosc(0.53, false, 0.08), std::nullopt) << "exactly 0.08 s is too soon";
    EXPECT_EQ(d.wartosc(0.54, false, 0.0801), 54);
    EXPECT_EQ(d.wartosc(0.734, true, 0.09), 73) << "the final value always goes";
    // 0.125 is exact in binary, so 12.5 is a true tie and really tests the rounding.
    EXPECT_EQ(d.wartosc(0.125, true, 0.10), 13) << "12.5 rounds away from zero";
    EXPECT_EQ(d.wartosc(0.6, false, 0.15), std::nullopt) << "the final value set the stamp";
}

} // namespace
