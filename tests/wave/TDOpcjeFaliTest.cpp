/*
 * Checks the options record: its defaults, setting fields by text key, the whole-number anchor and
 * equality. Tests of the setter compare entire records, so they rely on the equality operator and
 * on a fresh record starting from the defaults.
 */
#include "Tandorn/wave/TDOpcjeFali.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(TDOpcjeFali, DomyslneWartosci) {
    const TDOpcjeFali o;
    EXPECT_EQ(o.gestosc, 1);
    EXPECT_EQ(o.czulosc, 1);
    EXPECT_EQ(o.przerwa, 1);
    EXPECT_EQ(o.grubosc, 2);
    EXPECT_EQ(o.opadanie, 1);
    EXPECT_EQ(o.os, 0);
    EXPECT_EQ(o.kierunek, 0);
    EXPECT_EQ(o.zaokraglenie, 1);
    EXPECT_EQ(o.szczyty, 0);
    EXPECT_EQ(o.wypelnienie, 1);
    EXPECT_EQ(o.obrys, 1);
    EXPECT_EQ(o.poswiata, 0);
}

TEST(TDOpcjeFali, UstawKazdePolePoNazwie) {
    struct Przypadek {
        const char16_t* klucz;
        double TDOpcjeFali::*pole;
    };
    const Przypadek przypadki[] = {
        {u"gestosc", &TDOpcjeFali::gestosc},   {u"czulosc", &TDOpcjeFali::czulosc},
        {u"przerwa", &TDOpcjeFali::przerwa},   {u"grubosc", &TDOpcjeFali::grubosc},
        {u"opadanie", &TDOpcjeFali::opadanie}, {u"os", &TDOpcjeFali::os},
        {u"kierunek", &TDOpcjeFali::kierunek}, {u"zaokraglenie", &TDOpcjeFali::zaokraglenie},
        {u"szczyty", &TDOpcjeFali::szczyty},   {u"wypelnienie", &TDOpcjeFali::wypelnienie},
        {u"obrys", &TDOpcjeFali::obrys},       {u"poswiata", &TDOpcjeFali::poswiata},
    };
    for (const auto& p : przypadki) {
        TDOpcjeFali o;
        TDOpcjeFali oczekiwane;
        // 7.25 is no field's default and is exact in binary. Comparing the whole record also
        // catches a key that writes to a second field.
        oczekiwane.*(p.pole) = 7.25;
        o.ustaw(p.klucz, 7.25);
        EXPECT_TRUE(o == oczekiwane) << QStringView(p.klucz).toString().toStdString();
    }
}

TEST(TDOpcjeFali, ObcyKluczNicNieZmienia) {
    // Keys must match exactly: a change of case, a trailing space, a shortened or lengthened name
    // and an empty key are ignored without an error.
    for (const char16_t* klucz : {u"Os", u"OS", u"os ", u"o", u"oss", u"", u"gestosc2"}) {
        TDOpcjeFali o;
        o.ustaw(klucz, 2);
        EXPECT_TRUE(o == TDOpcjeFali{}) << QStringView(klucz).toString().toStdString();
    }
}

TEST(TDOpcjeFali, KotwicaToCzescCalkowita) {
    TDOpcjeFali o;
    o.ustaw(u"os", 2);
    EXPECT_EQ(o.kotwica(), 2);
    // The fraction is dropped, not rounded, so 1.7 gives 1.
    o.os = 1.7;
    EXPECT_EQ(o.kotwica(), 1);
}

TEST(TDOpcjeFali, RownoscBitowa) {
    TDOpcjeFali a;
    TDOpcjeFali b;
    EXPECT_TRUE(a == b);
    // Ordinary comparison of doubles would give the opposite answer in both cases: 0 equals -0,
    // and NaN differs even from itself.
    b.poswiata = -0.0;
    EXPECT_FALSE(a == b); // 0 and -0 differ bit for bit
    a.poswiata = std::numeric_limits<double>::quiet_NaN();
    b.poswiata = a.poswiata;
    EXPECT_TRUE(a == b); // the same NaN is the same record
    // The next double above the default of 2, so a difference in the last bit alone must count.
    b.grubosc = std::nextafter(2.0, 3.0);
    EXPECT_FALSE(a == b);
}
