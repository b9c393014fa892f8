#include "Tandorn/platform/Deskryptor.h"

#include <gtest/gtest.h>

#include <cmath>

using platforma::Deskryptor;

TEST(Deskryptor, ListaPodajeElementyOdJedynki) {
    const auto l =
        Deskryptor::lista({Deskryptor::tekst(QStringLiteral("a")), Deskryptor::calkowita(7)});
    EXPECT_EQ(l.numberOfItems(), 2);
    EXPECT_EQ(l.descriptorAtIndex(1)->stringValue(), QStringLiteral("a"));
    EXPECT_EQ(l.descriptorAtIndex(2)->int32Value(), 7);
    EXPECT_FALSE(l.descriptorAtIndex(0));
    EXPECT_FALSE(l.descriptorAtIndex(3));
    EXPECT_EQ(Deskryptor::tekst(QStringLiteral("x")).numberOfItems(), 0);
    EXPECT_FALSE(Deskryptor::tekst(QStringLiteral("x")).descriptorAtIndex(1));
}

TEST(Deskryptor, Koercje) {
    struct Przypadek {
        Deskryptor d;
        std::optional<QString> tekst;
        double liczba;
        bool logiczna;
        std::int32_t calkowita;
    };
    const Przypadek przypadki[] = {
        {Deskryptor::tekst(QStringLiteral("playing")), QStringLiteral("playing"), 0, false, 0},
        {Deskryptor::tekst(QStringLiteral(" 12.5 ")), QStringLiteral(" 12.5 "), 12.5, false, 13},
        {Deskryptor::tekst(QStringLiteral("TRUE")), QStringLiteral("TRUE"), 0, true, 0},
        {Deskryptor::calkowita(57), QStringLiteral("57"), 57, false, 57},
        {Deskryptor::calkowita(1), QStringLiteral("1"), 1, true, 1},
        {Deskryptor::rzeczywista(72.5), QStringLiteral("72.5"), 72.5, false, 73},
        {Deskryptor::rzeczywista(-2.5), QStringLiteral("-2.5"), -2.5, false, -3},
        {Deskryptor::rzeczywista(1e12), QStringLiteral("1e+12"), 1e12, false, 0},
        {Deskryptor::rzeczywista(NAN), std::nullopt, NAN, false, 0},
        {Deskryptor::logiczna(true), QStringLiteral("true"), 1, true, 1},
        {Deskryptor::logiczna(false), QStringLiteral("false"), 0, false, 0},
        {Deskryptor::dane(QByteArray("\x89PNG")), std::nullopt, 0, false, 0},
        {Deskryptor::lista({}), std::nullopt, 0, false, 0},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.d.stringValue().value_or(QStringLiteral("<brak>")).toStdString());
        if (p.tekst) {
            EXPECT_EQ(p.d.stringValue(), p.tekst);
        }
        if (std::isnan(p.liczba)) {
            EXPECT_TRUE(std::isnan(p.d.doubleValue()));
        } else {
            EXPECT_DOUBLE_EQ(p.d.doubleValue(), p.liczba);
        }
        EXPECT_EQ(p.d.booleanValue(), p.logiczna);
        EXPECT_EQ(p.d.int32Value(), p.calkowita);
    }
}

TEST(Deskryptor, DaneSurowe) {
    EXPECT_EQ(Deskryptor::dane(QByteArray("abc")).data(), QByteArray("abc"));
    EXPECT_EQ(Deskryptor::tekst(QStringLiteral("ż")).data(), QStringLiteral("ż").toUtf8());
    EXPECT_TRUE(Deskryptor::calkowita(3).data().isEmpty());
}
