#include "Tandorn/platform/Teksty.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace platforma;

namespace {

// Sets the locale the texts follow for one test and restores it afterwards.
class Teksty : public ::testing::Test {
protected:
    ~Teksty() override { QLocale::setDefault(QLocale::system()); }
    static void jezyk(QLocale::Language j, QLocale::Territory t) {
        QLocale::setDefault(QLocale(j, t));
    }
};

TEST_F(Teksty, FollowTheUserLocale) {
    jezyk(QLocale::Polish, QLocale::Poland);
    EXPECT_EQ(jezykTekstow(), QStringLiteral("pl"));
    EXPECT_EQ(tekst(QStringLiteral("styl.wave")), QStringLiteral("Fala"));
    EXPECT_EQ(tekst(QStringLiteral("korektor.ustawienie.na-zywo")), QStringLiteral("Na żywo"));

    jezyk(QLocale::English, QLocale::UnitedKingdom);
    EXPECT_EQ(jezykTekstow(), QStringLiteral("en"));
    EXPECT_EQ(tekst(QStringLiteral("styl.wave")), QStringLiteral("Wave"));
}

TEST_F(Teksty, OtherLanguagesReadEnglish) {
    jezyk(QLocale::German, QLocale::Germany);
    EXPECT_EQ(jezykTekstow(), QStringLiteral("en"));
    EXPECT_EQ(tekst(QStringLiteral("styl.bars")), QStringLiteral("Bars"));
}

TEST_F(Teksty, AKeyNoTableHasReadsAsItself) {
    jezyk(QLocale::Polish, QLocale::Poland);
    EXPECT_EQ(tekst(QStringLiteral("nie.ma.takiego")), QStringLiteral("nie.ma.takiego"));
}

TEST_F(Teksty, BothTablesHaveTheSameKeysAndNoEmptyText) {
    QStringList en = kluczeTekstow(QStringLiteral("en"));
    QStringList pl = kluczeTekstow(QStringLiteral("pl"));
    en.sort();
    pl.sort();
    EXPECT_FALSE(en.isEmpty());
    EXPECT_EQ(en, pl);
    for (const char* j : {"en", "pl"}) {
        jezyk(j == std::string_view("pl") ? QLocale::Polish : QLocale::English,
              QLocale::AnyTerritory);
        for (const QString& klucz : en) {
            EXPECT_FALSE(tekst(klucz).isEmpty()) << j << " " << klucz.toStdString();
        }
    }
}

TEST_F(Teksty, NumbersUseTheLocaleDecimalSignWithoutGrouping) {
    jezyk(QLocale::Polish, QLocale::Poland);
    EXPECT_EQ(liczbaLokalna(2.5, 1), QStringLiteral("2,5"));
    EXPECT_EQ(liczbaLokalna(1234.56, 1), QStringLiteral("1234,6"));
    jezyk(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(liczbaLokalna(2.5, 1), QStringLiteral("2.5"));
    EXPECT_EQ(liczbaLokalna(1234.56, 1), QStringLiteral("1234.6"));
}

} // namespace
