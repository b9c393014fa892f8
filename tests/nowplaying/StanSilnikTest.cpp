/*
 * Checks when the state starts and stops the sound capture engine, when it counts the wave as
 * active, and how it reacts to silence. The decisions depend on the reading, the settings, the
 * test clock and what the engine double reports, so tests move zegar and poll again instead of
 * waiting in real time. In silnik.stan(), 1 is a running engine, 0 a stopped one and 2 a failed
 * start.
 */
#include "tests/nowplaying/StanFixture.h"

TEST_F(StanTest, PauzaTrzymaSilnik20Sekund) {
    gra(Zrodlo::spotify, utwor("a"));
    poll();
    EXPECT_EQ(silnik.stan(), 1);
    EXPECT_TRUE(stan->falaAktywna());

    gra(Zrodlo::spotify, utwor("a", 31, false));
    zegar.przesun(1);
    poll();
    EXPECT_EQ(silnik.stan(), 1);
    EXPECT_FALSE(stan->falaAktywna());
    // The pause was first seen by the previous poll, so this is 19.5 s into it and the engine is
    // still held. The next step makes 20.5 s and the engine stops.
    zegar.przesun(19.5);
    poll();
    EXPECT_EQ(silnik.stan(), 1);
    zegar.przesun(1);
    poll();
    EXPECT_EQ(silnik.stan(), 0);
    // Paused and stopped: not started again.
    zegar.przesun(30);
    poll();
    EXPECT_EQ(silnik.stan(), 0);

    // Play starts it at once, locally, before any script ran.
    stan->polecenie(Polecenie::grajPauza());
    EXPECT_EQ(silnik.stan(), 1);
}

TEST_F(StanTest, NieudanyStartPonawianyPo10Sekundach) {
    silnik.startUdaSie = false;
    gra(Zrodlo::spotify, utwor("a"));
    poll();
    EXPECT_EQ(silnik.stan(), 2);
    EXPECT_EQ(silnik.uruchomienia, 1);
    zegar.przesun(5);
    poll();
    EXPECT_EQ(silnik.uruchomienia, 1);
    zegar.przesun(5);
    silnik.startUdaSie = true;
    poll();
    EXPECT_EQ(silnik.uruchomienia, 2);
    EXPECT_EQ(silnik.stan(), 1);
}

TEST_F(StanTest, KtoPotrzebujeFali) {
    struct Przypadek {
        bool widoczny;
        Styl styl;
        const char* stylPaska;
        bool korektor;
        std::int64_t oczekiwany;
    };
    const Przypadek przypadki[] = {
        {false, Styl::wave, "none", false, 0},  // nothing shows the wave
        {false, Styl::wave, "none", true, 1},   // the equalizer needs the capture
        {false, Styl::wave, "bars", false, 1},  // the status-bar wave
        {true, Styl::none, "widzet", false, 0}, // "widzet" follows the widget's none
        {true, Styl::none, "line", false, 1},   {true, Styl::led, "none", false, 1},
    };
    // The track plays through all rows and the clock stands still. The engine therefore stops at
    // once when nothing needs the wave, as from the third row to the fourth; the 20 s hold of a
    // pause does not apply.
    gra(Zrodlo::spotify, utwor("a"));
    for (const auto& p : przypadki) {
        ustawienia.setWidoczny(p.widoczny);
        ustawienia.setStyl(p.styl);
        ustawienia.setStylPaska(QString::fromLatin1(p.stylPaska));
        ustawienia.setKorektor(p.korektor);
        poll();
        EXPECT_EQ(silnik.stan(), p.oczekiwany)
            << p.widoczny << " " << tekstWartosci(p.styl).toStdString() << " " << p.stylPaska;
    }
}

TEST_F(StanTest, DzwiekInnychProgramow) {
    // wyjscie stands for output by other programs and slychacDzwiek for sound in the captured
    // samples; the wave can start from these without a reading.
    silnik.wyjscie = true;
    silnik.slychacDzwiek = true;
    // Spotify runs but nothing plays; another program plays a video.
    odpowiada(Zrodlo::spotify, odpowiedzi::zatrzymany());
    poll();
    EXPECT_EQ(silnik.stan(), 1);
    EXPECT_TRUE(stan->falaAktywna());
    EXPECT_TRUE(dziennik.zawiera(QStringLiteral("Tandorn: fala z dźwięku innych programów: tak")));
    EXPECT_FALSE(silnik.korektor);

    // The first evaluation more than 3 s later logs what the samples hold, once.
    zegar.przesun(3.5);
    poll();
    poll();
    int wpisy = 0;
    for (const auto& l : dziennik.linie()) {
        wpisy +=
            l == QStringLiteral("Tandorn: fala z innych programów — w próbkach słychać dźwięk");
    }
    EXPECT_EQ(wpisy, 1);

    // The output goes quiet: back to a pause of 20 s.
    silnik.wyjscie = false;
    poll();
    EXPECT_TRUE(dziennik.zawiera(QStringLiteral("Tandorn: fala z dźwięku innych programów: nie")));
    EXPECT_FALSE(stan->falaAktywna());
}

TEST_F(StanTest, StartDlaInnychProgramowPowtarzaOcenePo400ms) {
    silnik.wyjscie = true;
    silnik.slychacDzwiek = false;
    odpowiada(Zrodlo::spotify, odpowiedzi::zatrzymany());
    poll();
    EXPECT_FALSE(stan->falaAktywna()); // the fresh capture hears nothing yet
    silnik.slychacDzwiek = true;
    // The test does not poll again, so the wave can only come on through an evaluation the state
    // scheduled itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stan->falaAktywna(); }, 1000));
}

TEST_F(StanTest, DzialajacyKorektorNieOddajeFaliInnymProgramom) {
    ustawienia.setKorektor(true);
    gra(Zrodlo::spotify, utwor("a"));
    poll();
    poll();
    ASSERT_TRUE(stan->korektorDziala());
    EXPECT_EQ(silnik.wzmocnienia.size(), 11);
    EXPECT_EQ(silnik.czestotliwosci, Konfig::korektorPasma());
    EXPECT_DOUBLE_EQ(silnik.dobroc, 1.1);
    // A pause with other output would otherwise hand the wave to other programs; the working
    // equalizer prevents that and stays on.
    silnik.wyjscie = true;
    gra(Zrodlo::spotify, utwor("a", 30, false));
    poll();
    EXPECT_FALSE(dziennik.zawiera(QStringLiteral("innych programów: tak")));
    EXPECT_TRUE(silnik.korektor);
}

TEST_F(StanTest, BrakDzwiekuPoPonad4Sekundach) {
    silnik.slychacDzwiek = false;
    gra(Zrodlo::spotify, utwor("a"));
    poll();
    zegar.przesun(4);
    // Exactly 4 s is not yet a lack of sound; the check 0.5 s later is past the limit.
    poll();
    EXPECT_FALSE(stan->brakDzwieku());
    zegar.przesun(0.5);
    poll();
    EXPECT_TRUE(stan->brakDzwieku());
    EXPECT_FALSE(stan->falaPaskaGra());

    // A pause clears it and starts the 4 s over.
    gra(Zrodlo::spotify, utwor("a", 40, false));
    poll();
    EXPECT_FALSE(stan->brakDzwieku());
    gra(Zrodlo::spotify, utwor("a", 40));
    poll();
    // This is 7.5 s after the first silent reading but 3 s after the resume, so a count that ran
    // on through the pause would show here.
    zegar.przesun(3);
    poll();
    EXPECT_FALSE(stan->brakDzwieku());
}

TEST_F(StanTest, GlosnoscZeroNieDajeBrakuDzwieku) {
    silnik.slychacDzwiek = false;
    odpowiedzi::Utwor u = utwor("a");
    u.glosnosc = 0;
    gra(Zrodlo::spotify, u);
    poll();
    zegar.przesun(10);
    poll();
    EXPECT_FALSE(stan->brakDzwieku());
}

TEST_F(StanTest, CiszaWstrzymujeKorektorIRestartujeTap) {
    ustawienia.setKorektor(true);
    silnik.slychacDzwiek = false;
    gra(Zrodlo::spotify, utwor("a"));
    poll();
    ASSERT_TRUE(stan->korektorDziala());
    zegar.przesun(5);
    const int zatrzymania = silnik.zatrzymania;
    poll();
    ASSERT_TRUE(stan->brakDzwieku());
    EXPECT_TRUE(stan->korektorWstrzymany());
    EXPECT_FALSE(stan->korektorWlaczony());
    EXPECT_FALSE(silnik.korektor);
    EXPECT_FALSE(stan->korektorDziala());
    EXPECT_TRUE(dziennik.zawiera(QStringLiteral("korektor wstrzymany do ponownego włączenia")));
    EXPECT_EQ(silnik.zatrzymania, zatrzymania + 1); // one restart

    // At most one restart every 15 s.
    zegar.przesun(10);
    poll();
    EXPECT_EQ(silnik.zatrzymania, zatrzymania + 1);
    // 10 + 6 makes 16 s since the first restart, past the 15 s, while the sound is still missing.
    zegar.przesun(6);
    poll();
    EXPECT_EQ(silnik.zatrzymania, zatrzymania + 2);

    // Only the equalizer panel ends the suspension.
    stan->ustawKorektorWstrzymany(false);
    silnik.slychacDzwiek = true;
    poll();
    EXPECT_TRUE(silnik.korektor);
}

TEST_F(StanTest, CiszaSamejFali) {
    ustawienia.setTryb(Tryb::samaFala);
    silnik.slychacDzwiek = false;
    poll();
    EXPECT_EQ(silnik.stan(), 1);
    // With no player and no reading, silence is reported separately here: the wave stays active,
    // but the status-bar wave does not play.
    EXPECT_TRUE(stan->ciszaSamejFali());
    EXPECT_TRUE(stan->falaAktywna());
    EXPECT_FALSE(stan->falaPaskaGra());
}
