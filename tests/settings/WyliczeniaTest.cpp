/*
 * Checks how the settings enums turn into text and back, how their cases are listed, and how they
 * are named for the user and hashed. The tests share no fixture, but the one on names changes the
 * default locale of the whole process and sets the system locale at its end.
 */
#include "Tandorn/settings/Wyliczenia.h"

#include <QHash>
#include <QLocale>

#include <gtest/gtest.h>

TEST(Wyliczenia, ParsingTakesOnlyTheExactWholeText) {
    EXPECT_EQ(zTekstu<Styl>(QStringLiteral("wave")), Styl::wave);
    EXPECT_EQ(zTekstu<Styl>(QStringLiteral("none")), Styl::none);
    EXPECT_EQ(zTekstu<Tryb>(QStringLiteral("samaFala")), Tryb::samaFala);
    EXPECT_EQ(zTekstu<Przygaszanie>(QStringLiteral("auto")), Przygaszanie::auto_);
    EXPECT_EQ(zTekstu<BarwyPaska>(QStringLiteral("jednobarwna")), BarwyPaska::jednobarwna);
    EXPECT_EQ(zTekstu<SzerokoscPaska>(QStringLiteral("szeroka")), SzerokoscPaska::szeroka);
    for (const char* zly : {"Wave", " wave", "wave ", "", "samafala", "WAVE"}) {
        SCOPED_TRACE(zly);
        EXPECT_FALSE(zTekstu<Styl>(QString::fromLatin1(zly)));
    }
    // The loop above parses this text as Styl, which has no such value in either case; only Tryb
    // shows that the capital F matters.
    EXPECT_FALSE(zTekstu<Tryb>(QStringLiteral("samafala")));
}

TEST(Wyliczenia, TextValuesRoundTripAndKeepTheirCase) {
    EXPECT_EQ(tekstWartosci(Tryb::samaFala), QStringLiteral("samaFala"));
    // The enumerator ends in an underscore because auto is a C++ keyword; the text does not carry
    // it.
    EXPECT_EQ(tekstWartosci(Przygaszanie::auto_), QStringLiteral("auto"));
    for (Styl s : wszystkie<Styl>()) {
        EXPECT_EQ(zTekstu<Styl>(tekstWartosci(s)), s);
    }
    for (SzerokoscPaska s : wszystkie<SzerokoscPaska>()) {
        EXPECT_EQ(zTekstu<SzerokoscPaska>(tekstWartosci(s)), s);
    }
}

TEST(Wyliczenia, AllCasesInTableOrderNumberedFromZero) {
    const auto style = wszystkie<Styl>();
    ASSERT_EQ(style.size(), 6u);
    EXPECT_EQ(style.front(), Styl::wave);
    EXPECT_EQ(style.back(), Styl::none);
    EXPECT_EQ(static_cast<int>(Styl::led), 4);
    const auto szerokosci = wszystkie<SzerokoscPaska>();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(
        (std::vector(szerokosci.begin(), szerokosci.end())),
        (std::vector{SzerokoscPaska::waska, SzerokoscPaska::zwykla, SzerokoscPaska::szeroka}));
}

TEST(Wyliczenia, NamesAreTheLocalizedTextsOfTheirKeys) {
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    EXPECT_EQ(nazwa(Styl::none), QStringLiteral("Brak"));
    EXPECT_EQ(nazwa(SzerokoscPaska::waska), QStringLiteral("Wąska"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(nazwa(Styl::bars), QStringLiteral("Bars"));
    QLocale::setDefault(QLocale::system());
}

TEST(Wyliczenia, HashingFeedsTheTextValue) {
    // Both sides need the same seed, here 7, for the hashes to be comparable.
    EXPECT_EQ(qHash(Styl::retro, 7), qHash(QStringLiteral("retro"), 7));
    QHash<Styl, int> mapa{{Styl::wave, 1}, {Styl::none, 2}};
    EXPECT_EQ(mapa.value(Styl::none), 2);
}
