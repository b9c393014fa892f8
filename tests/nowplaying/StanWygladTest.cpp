/*
 * Checks how settings, palette and cover turn into the style, colours and wave options that the
 * state hands out. Values are read right after a setting changes, with no poll in between; the
 * greys of a cover do need one, because the cover comes with a reading.
 */
#include "tests/nowplaying/StanFixture.h"

TEST_F(StanTest, StylPaska) {
    struct Przypadek {
        const char* stylPaska;
        Styl styl;
        Tryb tryb;
        Styl oczekiwany;
    };
    // The second and third rows differ only in the mode: samaFala turns a followed none into wave.
    // A style named outright, none included, wins over the widget's.
    const Przypadek przypadki[] = {
        {"widzet", Styl::bars, Tryb::odtwarzacz, Styl::bars},
        {"widzet", Styl::none, Tryb::odtwarzacz, Styl::none},
        {"widzet", Styl::none, Tryb::samaFala, Styl::wave},
        {"led", Styl::bars, Tryb::odtwarzacz, Styl::led},
        {"none", Styl::bars, Tryb::odtwarzacz, Styl::none},
    };
    for (const auto& p : przypadki) {
        ustawienia.setStylPaska(QString::fromLatin1(p.stylPaska));
        ustawienia.setStyl(p.styl);
        ustawienia.setTryb(p.tryb);
        EXPECT_EQ(stan->stylPaska(), p.oczekiwany) << p.stylPaska;
    }
}

TEST_F(StanTest, BarwyWedlugPalety) {
    const Paleta& okladkowa = Konfig::palety().back();
    ASSERT_TRUE(okladkowa.dynamiczna);
    ustawienia.setPaleta(okladkowa.id);
    EXPECT_EQ(stan->barwy(), Konfig::palety().front().barwy); // no cover yet

    odpowiedzi::Utwor u = utwor("a");
    // A refused address gives the greys at once, with no download to answer.
    u.okladka = QStringLiteral("ftp://x");
    gra(Zrodlo::spotify, u);
    poll();
    EXPECT_EQ(stan->barwy(), okladka::szare());
    EXPECT_EQ(stan->barwyPaska(), okladka::szare());

    ustawienia.setPaleta(QStringLiteral("custom"));
    EXPECT_EQ(stan->barwy(), ustawienia.barwyWlasneKolory());
    ustawienia.setPaleta(QStringLiteral("ice"));
    EXPECT_EQ(stan->barwy(), Konfig::palety()[1].barwy);
    ustawienia.setBarwyPaska(BarwyPaska::jednobarwna);
    // Here the result holds no colours at all, although the palette is still set.
    EXPECT_FALSE(stan->barwyPaska());
}

TEST_F(StanTest, KorektorWlaczonyIWstrzymany) {
    ustawienia.setKorektor(true);
    EXPECT_TRUE(stan->korektorWlaczony());
    stan->ustawKorektorWstrzymany(true);
    EXPECT_FALSE(stan->korektorWlaczony());
}

TEST_F(StanTest, OpcjeDlaStylu) {
    EXPECT_EQ(stan->opcjeDla(Styl::none), TDOpcjeFali{});
    const TDOpcjeFali retro = stan->opcjeDla(Styl::retro);
    EXPECT_EQ(retro.os, 1);
    EXPECT_EQ(retro.kierunek, 1);
    EXPECT_EQ(retro.szczyty, 1);
    EXPECT_EQ(retro.grubosc, 2); // no default for retro: the record's own
}
