/*
 * Exercises two things the state does with a reading: carrying out a command on it, and loading
 * its cover. A test sets the player's answer with gra, lets poll turn it into a reading, then
 * sends a command or changes the answer and polls again. A command changes the local reading
 * before polecenie returns, while its script reaches the runner later, so the reading is checked
 * at once and the scripts after a wait. Cover downloads are answered by hand, by index in
 * pobieracz.zadania, which lets a test choose when each one finishes.
 */
#include "tests/nowplaying/StanFixture.h"

namespace {
const QString playpauseSpotify =
    QStringLiteral("tell application id \"com.spotify.client\" to playpause");
const QString nextSpotify =
    QStringLiteral("tell application id \"com.spotify.client\" to next track");
} // namespace

TEST_F(StanTest, PolecenieBezOdczytuNicNieRobi) {
    rejestr.ustawDziala(QStringLiteral("com.spotify.client"), true);
    stan->polecenie(Polecenie::grajPauza());
    // A script would run later, so an immediate check would find nothing even if one had been
    // queued.
    chwila(30);
    EXPECT_TRUE(uruchamiacz.wykonane().empty());
    EXPECT_EQ(ogloszenia, 0);
}

TEST_F(StanTest, GrajPauzaZmieniaOdczytOdRazu) {
    gra(Zrodlo::spotify, utwor("a", 30));
    poll();
    zegar.przesun(5);
    uruchamiacz.wstrzymaj(); // no script has run yet when the reading changes
    ogloszenia = 0;
    stan->polecenie(Polecenie::grajPauza());
    ASSERT_TRUE(stan->odczyt());
    EXPECT_FALSE(stan->odczyt()->gra);
    // 30 s read plus 5 s on the clock: the pause stores the position reached by now and moves czas
    // along with it. Keeping 30 would make the paused reading jump back, since a paused position
    // no longer grows with time.
    EXPECT_DOUBLE_EQ(stan->odczyt()->pozycja, 35);
    EXPECT_EQ(stan->odczyt()->czas, zegar.teraz());
    EXPECT_GT(ogloszenia, 0);
    uruchamiacz.zwolnij();
    ASSERT_TRUE(QTest::qWaitFor([&] { return uruchamiacz.wykonane().size() == 2; }, 5000));
    EXPECT_EQ(uruchamiacz.wykonane().back(), playpauseSpotify);
}

TEST_F(StanTest, GrajPauzaPrzyKoncuNiePrzekraczaDlugosci) {
    gra(Zrodlo::spotify, utwor("a", 199));
    poll();
    zegar.przesun(5);
    stan->polecenie(Polecenie::grajPauza());
    // 199 + 5 is 204, which is cut to the track's length of 200.
    EXPECT_DOUBLE_EQ(stan->odczyt()->pozycja, 200);
}

TEST_F(StanTest, ZmianyLokalnePolecen) {
    gra(Zrodlo::spotify, utwor("a", 30));
    poll();
    stan->polecenie(Polecenie::glosnosc(150));
    EXPECT_EQ(stan->odczyt()->glosnosc, 150); // the script clamps, the local copy does not
    stan->polecenie(Polecenie::losowo(true));
    EXPECT_TRUE(stan->odczyt()->losowo);
    stan->polecenie(Polecenie::powtarzaj(true));
    EXPECT_TRUE(stan->odczyt()->powtarzaj);
    zegar.przesun(2);
    stan->polecenie(Polecenie::pozycja(100));
    EXPECT_EQ(stan->odczyt()->pozycja, 100);
    // czas has to move with the new position. With the old time, 2 s back, a playing reading would
    // already count as 102.
    EXPECT_EQ(stan->odczyt()->czas, zegar.teraz());
    // The read by the poll comes first, then the four commands in the order they were sent: index
    // 1 is the volume and index 4 the position. The check allows more than five because another
    // read may follow.
    ASSERT_TRUE(QTest::qWaitFor([&] { return uruchamiacz.wykonane().size() >= 5; }, 5000));
    const auto w = uruchamiacz.wykonane();
    EXPECT_EQ(w[1], QStringLiteral(
                        "tell application id \"com.spotify.client\" to set sound volume to 100"));
    EXPECT_EQ(
        w[4],
        QStringLiteral("tell application id \"com.spotify.client\" to set player position to 100"));
}

TEST_F(StanTest, NastepnyPotemPollPo200ms) {
    std::vector<Odczyt> zmiany;
    stan->poZmianieUtworu = [&](const Odczyt& o) { zmiany.push_back(o); };
    gra(Zrodlo::spotify, utwor("a", 30));
    poll();
    const Odczyt przed = *stan->odczyt();
    ogloszenia = 0;
    uruchamiacz.odpowiadaj(nextSpotify, platforma::WynikWykonania::sukces());
    odpowiedzi::Utwor b = utwor("b", 0);
    b.okladka = QStringLiteral("https://i.example/b.jpg");
    gra(Zrodlo::spotify, b);
    stan->polecenie(Polecenie::nastepny());
    EXPECT_EQ(*stan->odczyt(), przed); // republished unchanged
    EXPECT_GT(ogloszenia, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stan->odczyt()->id == QStringLiteral("b"); }, 2000));
    const auto w = uruchamiacz.wykonane();
    EXPECT_EQ(w[w.size() - 2], nextSpotify);
    // Track a was at 30 of 200 s and the clock did not move, so b cuts it short and the hook
    // fires, unlike for a track that reaches its end.
    ASSERT_EQ(zmiany.size(), 1u);
    EXPECT_EQ(pobieracz.zadania.size(), 2u); // the new track's cover
}

TEST_F(StanTest, PolecenieDlaNiedzialajacegoZmieniaTylkoOdczyt) {
    gra(Zrodlo::spotify, utwor("a", 30));
    poll();
    // The player quits with no poll in between, so the state still holds a reading to change.
    konczy(Zrodlo::spotify);
    uruchamiacz.wyczysc();
    stan->polecenie(Polecenie::grajPauza());
    EXPECT_FALSE(stan->odczyt()->gra);
    chwila(300);
    EXPECT_TRUE(uruchamiacz.wykonane().empty());
    EXPECT_TRUE(stan->odczyt()); // no poll follows: the local change stays
}

TEST_F(StanTest, OkladkaSpozaHttpsDajeSzareOdRazu) {
    QImage obraz(8, 8, QImage::Format_RGB32);
    obraz.fill(Qt::red);
    // Addresses that must not be fetched. The scheme is matched in lower case only, so HTTPS is
    // turned down like http, ftp, an empty address and a bare path.
    const char* okladki[] = {"http://i.example/1.jpg", "HTTPS://i.example/1.jpg",
                             "ftp://i.example/1.jpg", "", "/1.jpg"};
    int nr = 0;
    for (const char* adres : okladki) {
        // A track with a cover first, so the greys below are this address's doing.
        gra(Zrodlo::spotify, utwor(QByteArray::number(++nr).constData()));
        poll();
        ASSERT_FALSE(pobieracz.zadania.empty());
        // The good address is the same in each round, but from the second round on the refused one
        // before it has changed the key, so a new download waits as the last entry.
        pobieracz.odpowiedz(pobieracz.zadania.size() - 1, obraz);
        ASSERT_TRUE(stan->akcentOkladki());

        const auto pobrania = pobieracz.zadania.size();
        odpowiedzi::Utwor u = utwor(QByteArray::number(++nr).constData());
        u.okladka = QString::fromLatin1(adres);
        gra(Zrodlo::spotify, u);
        poll();
        EXPECT_EQ(pobieracz.zadania.size(), pobrania) << adres;
        EXPECT_FALSE(stan->okladka()) << adres;
        EXPECT_FALSE(stan->tloOkladki()) << adres;
        EXPECT_FALSE(stan->akcentOkladki()) << adres;
        EXPECT_EQ(stan->barwyOkladki(), okladka::szare()) << adres;
    }
}

TEST_F(StanTest, OkladkaWspolnaDlaUtworowNieJestPobieranaAniPrzetwarzanaPonownie) {
    QImage obraz(8, 8, QImage::Format_RGB32);
    obraz.fill(Qt::red);
    gra(Zrodlo::spotify, utwor("a"));
    poll();
    ASSERT_EQ(pobieracz.zadania.size(), 1u);
    pobieracz.odpowiedz(0, obraz);
    ASSERT_TRUE(stan->okladka());

    // Another track of the same album: the same address, nothing fetched.
    gra(Zrodlo::spotify, utwor("b"));
    poll();
    EXPECT_EQ(stan->odczyt()->id, QStringLiteral("b"));
    EXPECT_EQ(pobieracz.zadania.size(), 1u);
    EXPECT_EQ(stan->okladka()->cacheKey(), obraz.cacheKey());

    // Another address that gives the picture shown already: nothing is redone or announced.
    odpowiedzi::Utwor c = utwor("c");
    c.okladka = QStringLiteral("https://i.example/c.jpg");
    gra(Zrodlo::spotify, c);
    poll();
    ASSERT_EQ(pobieracz.zadania.size(), 2u);
    ogloszenia = 0;
    pobieracz.odpowiedz(1, obraz);
    EXPECT_EQ(ogloszenia, 0);
    EXPECT_EQ(stan->okladka()->cacheKey(), obraz.cacheKey());
}

TEST_F(StanTest, SpoznionaOkladkaPoprzedniegoUtworuJestPomijana) {
    odpowiedzi::Utwor a = utwor("a");
    gra(Zrodlo::spotify, a);
    poll();
    odpowiedzi::Utwor b = utwor("b");
    b.okladka = QStringLiteral("https://i.example/b.jpg");
    gra(Zrodlo::spotify, b);
    poll();
    ASSERT_EQ(pobieracz.zadania.size(), 2u);
    QImage obraz(8, 8, QImage::Format_RGB32);
    obraz.fill(Qt::red);
    pobieracz.odpowiedz(0, obraz); // A's cover arrives after B's key was stored
    EXPECT_FALSE(stan->okladka());
    pobieracz.odpowiedz(1, std::nullopt); // B's download failed: greys
    EXPECT_FALSE(stan->okladka());
    EXPECT_EQ(stan->barwyOkladki(), okladka::szare());

    // A again: its key changed in between, so its cover is fetched again.
    gra(Zrodlo::spotify, a);
    poll();
    ASSERT_EQ(pobieracz.zadania.size(), 3u);
    pobieracz.odpowiedz(2, obraz);
    ASSERT_TRUE(stan->okladka());
    EXPECT_TRUE(stan->tloOkladki());
    ASSERT_TRUE(stan->akcentOkladki());
    EXPECT_EQ(stan->barwyOkladki().size(), 2);
}

TEST_F(StanTest, TenSamUtworPoPauzieNieWczytujeOkladkiPonownie) {
    gra(Zrodlo::spotify, utwor("a"));
    poll();
    gra(Zrodlo::spotify, utwor("a", 30, false));
    poll();
    // The cover key does not depend on whether the track is playing, so a pause asks for nothing
    // new.
    EXPECT_EQ(pobieracz.zadania.size(), 1u);
}

TEST_F(StanTest, NowyKluczPorzucaPobieranaOkladke) {
    gra(Zrodlo::spotify, utwor("a"));
    poll();
    ASSERT_EQ(pobieracz.zadania.size(), 1u);
    // Taken as a baseline because loading the first cover may itself have counted an abort; the
    // checks below look at the difference.
    const int przedPauza = pobieracz.przerwania;
    // The same track again: its download goes on.
    gra(Zrodlo::spotify, utwor("a", 30, false));
    poll();
    EXPECT_EQ(pobieracz.przerwania, przedPauza);
    // A new track whose cover is not fetched at all still ends a's download.
    odpowiedzi::Utwor b = utwor("b");
    b.okladka = QStringLiteral("http://i.example/b.jpg");
    gra(Zrodlo::spotify, b);
    poll();
    EXPECT_EQ(pobieracz.przerwania, przedPauza + 1);
    EXPECT_EQ(pobieracz.zadania.size(), 1u);
}

TEST_F(StanTest, OtwarcieUstawienZgody) {
    // The argument becomes the part after the question mark; adresy records the address it is
    // asked to open.
    stan->otworzUstawieniaZgody(QStringLiteral("Privacy_Automation"));
    ASSERT_EQ(adresy.otwarte.size(), 1u);
    EXPECT_EQ(adresy.otwarte[0].toString(),
              QStringLiteral(
                  "x-apple.systempreferences:com.apple.preference.security?Privacy_Automation"));
}
