#include "tests/nowplaying/StanFixture.h"

using odpowiedzi::Utwor;

TEST_F(StanTest, PoczatkoweWartosci) {
    EXPECT_FALSE(stan->odczyt());
    EXPECT_FALSE(stan->bezczynne());
    EXPECT_EQ(stan->barwyOkladki(), Konfig::palety().front().barwy);
    EXPECT_FALSE(stan->okladka() || stan->tloOkladki() || stan->akcentOkladki());
    EXPECT_FALSE(stan->falaAktywna() || stan->brakDzwieku() || stan->korektorDziala());
    EXPECT_TRUE(uruchamiacz.wykonane().empty()); // nothing is polled before start
}

TEST_F(StanTest, OdczytJestPublikowanyAPrzesunieciePozycjiNie) {
    gra(Zrodlo::spotify, utwor("a", 30));
    poll();
    ASSERT_TRUE(stan->odczyt());
    EXPECT_EQ(stan->odczyt()->id, QStringLiteral("a"));
    const QDateTime czas = stan->odczyt()->czas;

    // 1 s later the player says 31.4 s: within 1.5 s of 30 + 1, held back.
    zegar.przesun(1);
    gra(Zrodlo::spotify, utwor("a", 31.4));
    ogloszenia = 0;
    poll();
    EXPECT_EQ(ogloszenia, 0);
    EXPECT_EQ(stan->odczyt()->pozycja, 30);
    EXPECT_EQ(stan->odczyt()->czas, czas);

    // A changed title with the same id is not compared either.
    Utwor inny = utwor("a", 31);
    inny.tytul = QStringLiteral("Inny tytuł");
    gra(Zrodlo::spotify, inny);
    poll();
    EXPECT_EQ(stan->odczyt()->tytul, QStringLiteral("Tytuł"));

    // A seek of 2 s is published.
    gra(Zrodlo::spotify, utwor("a", 33));
    poll();
    EXPECT_EQ(stan->odczyt()->pozycja, 33);
    EXPECT_GT(ogloszenia, 0);

    // So is a duration change with the position on time.
    Utwor dluzszy = utwor("a", 33);
    dluzszy.dlugoscMs = 250000;
    gra(Zrodlo::spotify, dluzszy);
    poll();
    EXPECT_EQ(stan->odczyt()->dlugosc, 250);
}

TEST_F(StanTest, ZmianaOdtwarzaczaWczytujeOkladkeIWolaHak) {
    std::vector<Odczyt> zmiany;
    stan->poZmianieUtworu = [&](const Odczyt& o) { zmiany.push_back(o); };
    gra(Zrodlo::spotify, utwor("a", 30));
    poll();
    EXPECT_TRUE(zmiany.empty()); // no reading before: no hook
    ASSERT_EQ(pobieracz.zadania.size(), 1u);
    EXPECT_EQ(pobieracz.zadania[0].adres, QUrl(QStringLiteral("https://i.example/1.jpg")));

    // Spotify pauses, Music starts playing: the playing reading wins.
    gra(Zrodlo::spotify, utwor("a", 30, false));
    Utwor m = utwor("m1", 10);
    m.okladka.clear();
    gra(Zrodlo::music, m);
    uruchamiacz.odpowiadaj(skrypty::okladkiMusic(), platforma::WynikWykonania::bladNr(-1728));
    poll();
    ASSERT_TRUE(stan->odczyt());
    EXPECT_EQ(stan->odczyt()->zrodlo, Zrodlo::music);
    ASSERT_EQ(zmiany.size(), 1u);
    EXPECT_EQ(zmiany[0].id, QStringLiteral("m1"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto w = uruchamiacz.wykonane();
            return std::count(w.begin(), w.end(), skrypty::okladkiMusic()) == 1;
        },
        5000));
}

TEST_F(StanTest, UtworKonczacySieSamNieWolaHaka) {
    int zmiany = 0;
    stan->poZmianieUtworu = [&](const Odczyt&) { ++zmiany; };
    gra(Zrodlo::spotify, utwor("a", 196));
    poll();
    zegar.przesun(2); // 198 of 200: 2 s left
    gra(Zrodlo::spotify, utwor("b", 0));
    poll();
    EXPECT_EQ(stan->odczyt()->id, QStringLiteral("b"));
    EXPECT_EQ(zmiany, 0);
    gra(Zrodlo::spotify, utwor("c", 0)); // "b" had 200 s left
    poll();
    EXPECT_EQ(zmiany, 1);
}

TEST_F(StanTest, BezOdtwarzaczaOdczytZnikaOkladkaZostaje) {
    gra(Zrodlo::spotify, utwor("a"));
    poll();
    QImage obraz(8, 8, QImage::Format_RGB32);
    obraz.fill(QColor(0, 0, 200));
    pobieracz.odpowiedz(0, obraz);
    ASSERT_TRUE(stan->okladka());
    const auto barwy = stan->barwyOkladki();

    konczy(Zrodlo::spotify);
    uruchamiacz.wyczysc();
    poll();
    EXPECT_FALSE(stan->odczyt());
    EXPECT_TRUE(stan->okladka());
    EXPECT_TRUE(stan->tloOkladki());
    EXPECT_EQ(stan->barwyOkladki(), barwy);
    EXPECT_TRUE(uruchamiacz.wykonane().empty()); // a player that does not run is never asked
}

TEST_F(StanTest, OdtwarzaczKtoryZniknalTrzymaOdczytDoWynikuInnego) {
    gra(Zrodlo::spotify, utwor("a"));
    gra(Zrodlo::music, utwor("m", 10, false));
    poll();
    EXPECT_EQ(stan->odczyt()->zrodlo, Zrodlo::spotify);
    // Spotify quits between polls: its reading stays until a result arrives.
    konczy(Zrodlo::spotify);
    uruchamiacz.wstrzymaj();
    stan->takt();
    ASSERT_TRUE(stan->odczyt());
    EXPECT_EQ(stan->odczyt()->zrodlo, Zrodlo::spotify);
    uruchamiacz.zwolnij();
    czekajNaOdczyty();
    EXPECT_EQ(stan->odczyt()->zrodlo, Zrodlo::music);
}

TEST_F(StanTest, OdmowaJednegoPrzyGrajacymDrugim) {
    gra(Zrodlo::spotify, utwor("a"));
    odpowiada(Zrodlo::music, platforma::WynikWykonania::bladNr(-1743));
    poll();
    EXPECT_EQ(stan->brakZgodySkryptow(), Zrodlo::music);
    EXPECT_FALSE(stan->bezczynne());
    ASSERT_TRUE(stan->odczyt());
    EXPECT_EQ(stan->odczyt()->zrodlo, Zrodlo::spotify);

    // The refusal stays until Music reads or quits.
    poll();
    EXPECT_EQ(stan->brakZgodySkryptow(), Zrodlo::music);
    konczy(Zrodlo::music);
    poll();
    EXPECT_FALSE(stan->brakZgodySkryptow());
}

TEST_F(StanTest, WynikiBezOdczytu) {
    // Nothing playing with no reading left: the player is idle.
    odpowiada(Zrodlo::spotify, odpowiedzi::zatrzymany());
    poll();
    EXPECT_EQ(stan->bezczynne(), Zrodlo::spotify);
    EXPECT_FALSE(stan->odczyt());
    EXPECT_TRUE(stan->jestCoPokazac());

    // A reading clears the idle mark; a script failure drops the reading silently.
    gra(Zrodlo::spotify, utwor("a"));
    poll();
    EXPECT_FALSE(stan->bezczynne());
    ASSERT_TRUE(stan->odczyt());
    odpowiada(Zrodlo::spotify, platforma::WynikWykonania::bladNr(-1712));
    poll();
    EXPECT_FALSE(stan->odczyt());
    EXPECT_FALSE(stan->bezczynne());
    EXPECT_FALSE(stan->jestCoPokazac());
    EXPECT_TRUE(dziennik.linie().isEmpty());
}

TEST_F(StanTest, TrybSamejFaliNieCzytaOdtwarzaczy) {
    gra(Zrodlo::spotify, utwor("a"));
    poll();
    ustawienia.setTryb(Tryb::samaFala);
    uruchamiacz.wyczysc();
    gra(Zrodlo::spotify, utwor("b"));
    poll();
    EXPECT_TRUE(uruchamiacz.wykonane().empty());
    ASSERT_TRUE(stan->odczyt());
    EXPECT_EQ(stan->odczyt()->id, QStringLiteral("a"));
    konczy(Zrodlo::spotify);
    poll();
    EXPECT_FALSE(stan->odczyt());
}

TEST_F(StanTest, StartSluchaPowiadomienIUstawien) {
    gra(Zrodlo::spotify, utwor("a"));
    stan->start();
    czekajNaOdczyty();
    ASSERT_TRUE(stan->odczyt()); // the first poll runs at once

    const auto ile = uruchamiacz.wykonane().size();
    Q_EMIT rejestr.powiadomienie(QString::fromLatin1(platforma::powiadomienieSpotify));
    // Well inside the first second, so the poll timer cannot stand in for the notification.
    ASSERT_TRUE(QTest::qWaitFor([&] { return uruchamiacz.wykonane().size() >= ile + 1; }, 400));
    czekajNaOdczyty();
    Q_EMIT rejestr.zakonczona(QStringLiteral("org.example.inny"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return uruchamiacz.wykonane().size() >= ile + 2; }, 400));
    czekajNaOdczyty();

    // A settings change is announced as the state's own, after the setting changed.
    bool widzialNowy = false;
    QObject::connect(stan.get(), &Stan::objectWillChange,
                     [&] { widzialNowy = widzialNowy || stan->styl() == Styl::bars; });
    ustawienia.setStyl(Styl::bars);
    chwila(10);
    EXPECT_TRUE(widzialNowy);

    // Without any notification the timer polls once a second.
    const auto poNotyfikacjach = uruchamiacz.wykonane().size();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return uruchamiacz.wykonane().size() > poNotyfikacjach; }, 1500));
}
