/*
 * Exercises a script value that can hold text, a number, a truth value, raw bytes or a list, and
 * that is read through conversions to the other kinds. A conversion that makes no sense gives an
 * empty, zero or false result instead of an error.
 */
#include "Tandorn/platform/WartoscSkryptu.h"

#include <gtest/gtest.h>

#include <cmath>

using platforma::WartoscSkryptu;

TEST(WartoscSkryptu, ListaPodajeElementyOdJedynki) {
    const auto l = WartoscSkryptu::lista(
        {WartoscSkryptu::tekst(QStringLiteral("a")), WartoscSkryptu::calkowita(7)});
    EXPECT_EQ(l.numberOfItems(), 2);
    EXPECT_EQ(l.descriptorAtIndex(1)->stringValue(), QStringLiteral("a"));
    EXPECT_EQ(l.descriptorAtIndex(2)->int32Value(), 7);
    // Indexes start at 1, so both 0 and one past the end give nothing. A value that is not a list
    // has no items, not one.
    EXPECT_FALSE(l.descriptorAtIndex(0));
    EXPECT_FALSE(l.descriptorAtIndex(3));
    EXPECT_EQ(WartoscSkryptu::tekst(QStringLiteral("x")).numberOfItems(), 0);
    EXPECT_FALSE(WartoscSkryptu::tekst(QStringLiteral("x")).descriptorAtIndex(1));
}

TEST(WartoscSkryptu, Koercje) {
    struct Przypadek {
        WartoscSkryptu d;
        std::optional<QString> tekst;
        double liczba;
        bool logiczna;
        std::int32_t calkowita;
    };
    // Halves round away from zero: 12.5 gives 13 and -2.5 gives -3. A number outside the 32-bit
    // range, such as 1e12, and NaN give the integer 0. Only 1 counts as true among the numbers
    // here, so 57 is false, and the text "TRUE" is accepted in capitals.
    const Przypadek przypadki[] = {
        {WartoscSkryptu::tekst(QStringLiteral("playing")), QStringLiteral("playing"), 0, false, 0},
        {WartoscSkryptu::tekst(QStringLiteral(" 12.5 ")), QStringLiteral(" 12.5 "), 12.5, false,
         13},
        {WartoscSkryptu::tekst(QStringLiteral("TRUE")), QStringLiteral("TRUE"), 0, true, 0},
        {WartoscSkryptu::calkowita(57), QStringLiteral("57"), 57, false, 57},
        {WartoscSkryptu::calkowita(1), QStringLiteral("1"), 1, true, 1},
        {WartoscSkryptu::rzeczywista(72.5), QStringLiteral("72.5"), 72.5, false, 73},
        {WartoscSkryptu::rzeczywista(-2.5), QStringLiteral("-2.5"), -2.5, false, -3},
        {WartoscSkryptu::rzeczywista(1e12), QStringLiteral("1e+12"), 1e12, false, 0},
        {WartoscSkryptu::rzeczywista(NAN), std::nullopt, NAN, false, 0},
        {WartoscSkryptu::logiczna(true), QStringLiteral("true"), 1, true, 1},
        {WartoscSkryptu::logiczna(false), QStringLiteral("false"), 0, false, 0},
        {WartoscSkryptu::dane(QByteArray("\x89PNG")), std::nullopt, 0, false, 0},
        {WartoscSkryptu::lista({}), std::nullopt, 0, false, 0},
    };
    for (const auto& p : przypadki) {
        // Values without a text form are labelled <brak> in the failure message.
        SCOPED_TRACE(p.d.stringValue().value_or(QStringLiteral("<brak>")).toStdString());
        if (p.tekst) {
            EXPECT_EQ(p.d.stringValue(), p.tekst);
        }
        // NaN is not equal to itself, so it needs a check of its own.
        if (std::isnan(p.liczba)) {
            EXPECT_TRUE(std::isnan(p.d.doubleValue()));
        } else {
            EXPECT_DOUBLE_EQ(p.d.doubleValue(), p.liczba);
        }
        EXPECT_EQ(p.d.booleanValue(), p.logiczna);
        EXPECT_EQ(p.d.int32Value(), p.calkowita);
    }
}

TEST(WartoscSkryptu, DaneSurowe) {
    EXPECT_EQ(WartoscSkryptu::dane(QByteArray("abc")).data(), QByteArray("abc"));
    // Text gives its UTF-8 bytes, two for this letter, while a number has no raw bytes at all.
    EXPECT_EQ(WartoscSkryptu::tekst(QStringLiteral("ż")).data(), QStringLiteral("ż").toUtf8());
    EXPECT_TRUE(WartoscSkryptu::calkowita(3).data().isEmpty());
}
