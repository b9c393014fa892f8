/*
 * Checks the texts of the equalizer panel: band names, gains, grid labels and the captions built
 * from them. Numbers follow the default locale, so the cases run under US English and Polish,
 * switched by a scoped Lokalny that restores the previous locale when its block ends. The fixture
 * tests then read the same texts through the panel and its model.
 */
#include "Tandorn/panels/TekstyKorektora.h"
#include "Tandorn/panels/GeometriaKorektora.h"
#include "tests/panels/korektor/KorektorFixture.h"

using korektor::podpisPasma;
using korektor::tekstWzmocnienia;

// The unrounded frequency decides on the "k": 999.5 rounds to 1000 but stays without it. Whole
// thousands show no decimals, while 1999.9 is not whole and so reads 2.0k rather than 2k.
TEST(PodpisPasma, PrzykladyWKropceIPrzecinku) {
    struct Przypadek {
        double hz;
        const char* kropka;
        const char* przecinek;
    } przypadki[] = {
        {60, "60", "60"},       {170, "170", "170"},      {310.4, "310", "310"},
        {999.4, "999", "999"},  {999.5, "1000", "1000"},  {1000, "1k", "1k"},
        {1500, "1.5k", "1,5k"}, {1999.9, "2.0k", "2,0k"}, {3000, "3k", "3k"},
        {12000, "12k", "12k"},  {16000, "16k", "16k"},    {22050, "22.1k", "22,1k"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.hz);
        {
            Lokalny l(QLocale(QLocale::English, QLocale::UnitedStates));
            EXPECT_EQ(podpisPasma(p.hz), QString::fromUtf8(p.kropka));
        }
        {
            Lokalny l(QLocale(QLocale::Polish, QLocale::Poland));
            EXPECT_EQ(podpisPasma(p.hz), QString::fromUtf8(p.przecinek));
        }
    }
    // Not a number has no name, so the text is empty.
    EXPECT_EQ(podpisPasma(std::nan("")), QString());
}

TEST(TekstWzmocnienia, ZnakIJednoMiejscePoPrzecinku) {
    struct Przypadek {
        double db;
        const char* kropka;
        const char* przecinek;
    } przypadki[] = {
        {3.5, "+3.5 dB", "+3,5 dB"},   {-12, "-12.0 dB", "-12,0 dB"}, {0, "+0.0 dB", "+0,0 dB"},
        {-0.0, "+0.0 dB", "+0,0 dB"},  {12, "+12.0 dB", "+12,0 dB"},  {-0.5, "-0.5 dB", "-0,5 dB"},
        {-0.04, "+0.0 dB", "+0,0 dB"}, {1.25, "+1.3 dB", "+1,3 dB"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.db);
        {
            Lokalny l(QLocale(QLocale::English, QLocale::UnitedStates));
            EXPECT_EQ(tekstWzmocnienia(p.db), QString::fromUtf8(p.kropka));
        }
        {
            Lokalny l(QLocale(QLocale::Polish, QLocale::Poland));
            EXPECT_EQ(tekstWzmocnienia(p.db), QString::fromUtf8(p.przecinek));
        }
    }
    // A locale whose own minus is U+2212 still gets the ASCII hyphen.
    Lokalny l(QLocale(QLocale::Swedish, QLocale::Sweden));
    EXPECT_EQ(tekstWzmocnienia(-3), QStringLiteral("-3,0 dB"));
}

// Unlike the gain texts, the grid labels use the true minus sign U+2212, and zero has no sign.
TEST(EtykietySiatki, PlusZeroIZnakMinus) {
    EXPECT_EQ(etykietaSiatki(12), QStringLiteral("+12"));
    EXPECT_EQ(etykietaSiatki(0), QStringLiteral("0"));
    EXPECT_EQ(etykietaSiatki(-12), QString(QChar(0x2212)) + QStringLiteral("12"));
}

// Index 0 is the preamp and 1 to 10 are the bands; an index past the last gives an empty label.
TEST_F(KorektorTest, EtykietySuwakow) {
    QStringList etykiety;
    for (int i = 0; i <= 10; ++i) {
        etykiety << panel.etykieta(i);
    }
    EXPECT_EQ(etykiety, QStringList({"Pre", "60", "170", "310", "600", "1k", "3k", "6k", "12k",
                                     "14k", "16k"}));
    EXPECT_EQ(panel.etykieta(11), QString());
}

TEST_F(KorektorTest, PodpisPoPolsku) {
    // Replaces the fixture's US English for this test and is destroyed before the fixture, so the
    // locales are restored in reverse order.
    Lokalny l(QLocale(QLocale::Polish, QLocale::Poland));
    panel.ustaw(0, 2.5, true);
    EXPECT_EQ(model.podpis(), QStringLiteral("Wzmocnienie wstępne: +2,5 dB"));
    panel.ustaw(6, -1, true);
    EXPECT_EQ(model.podpis(), QStringLiteral("3k Hz: -1,0 dB"));
    EXPECT_EQ(panel.tytulMenu(), QStringLiteral("Własne"));
}
