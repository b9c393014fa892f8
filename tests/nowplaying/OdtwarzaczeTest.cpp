/*
 * Checks how players are read and controlled through scripts, in two layers. The first tests call
 * the functions in `skrypty` directly: they build script texts and turn a reply or an error number
 * into a result. The later ones run `Odtwarzacze` over a scripted runner, which must be given its
 * answer before the script executes, or it reports a time-out. Those results come back through
 * callbacks while the event loop runs, so the tests spin it with `qWaitFor` before they look.
 * Holding the runner keeps a request in flight for as long as a test needs.
 */
#include "Tandorn/nowplaying/Odtwarzacze.h"
#include "tests/nowplaying/Atrapy.h"
#include "tests/nowplaying/ObrazTestowy.h"
#include "tests/nowplaying/OdpowiedziOdtwarzaczy.h"
#include "tests/support/ZegarTestowy.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using platforma::WartoscSkryptu;
using platforma::WynikWykonania;

// The UTF-8 byte counts pin each reading script as a whole, so even one added space fails here. A
// deliberate change to a script needs new counts.
TEST(SkryptyOdtwarzaczy, TekstySaDokladne) {
    EXPECT_EQ(skrypty::odczytu(Zrodlo::spotify).toUtf8().size(), 294);
    EXPECT_EQ(skrypty::odczytu(Zrodlo::music).toUtf8().size(), 429);
    EXPECT_TRUE(skrypty::odczytu(Zrodlo::spotify)
                    .startsWith(QStringLiteral(
                        "tell application id \"com.spotify.client\"\n    set s to player state")));
    EXPECT_TRUE(skrypty::odczytu(Zrodlo::music)
                    .endsWith(QStringLiteral("(song repeat is not off), sound volume}\nend tell")));
    EXPECT_EQ(skrypty::okladkiMusic(),
              QStringLiteral("tell application id \"com.apple.Music\" to return data of artwork 1 "
                             "of current track"));
}

namespace {

// Passed in as the moment of reading and expected back unchanged in `czas`.
const QDateTime kiedy(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);

WynikOdczytu przetworz(const std::optional<WartoscSkryptu>& d, int blad = 0) {
    return skrypty::przetworz(Zrodlo::spotify, d, blad, kiedy);
}

// Each item says "playing", so a refusal can come from the number of items and not from the state.
WartoscSkryptu listaZ(int ile) {
    std::vector<WartoscSkryptu> e;
    for (int i = 0; i < ile; ++i) {
        e.push_back(WartoscSkryptu::tekst(QStringLiteral("playing")));
    }
    return WartoscSkryptu::lista(e);
}

// Answers to requests for Music's cover: none yet, nothing, or an image.
using OdpowiedziOkladek = std::vector<std::optional<std::optional<QImage>>>;

// Asks for Music's cover `ile` times in a row; the answers land in the result,
// which must live until they come.
void poprosOOkladki(Odtwarzacze& o, OdpowiedziOkladek& wyniki, int ile) {
    // Sized before the first request, since some answers arrive inside the `okladkaMusic` call
    // itself. The callbacks write by index into this vector.
    wyniki.assign(static_cast<std::size_t>(ile), std::nullopt);
    for (int i = 0; i < ile; ++i) {
        // The assignment fills the outer optional even when `obraz` is empty; that is what tells
        // "answered with nothing" from "not answered yet".
        o.okladkaMusic([&wyniki, i](std::optional<QImage> obraz) { wyniki[i] = obraz; });
    }
}

} // namespace

// With no value, the error number decides: -1743 means no consent, -1728 nothing playing, and the
// other numbers tried, 0 included, are kept in the result. With a value, a bare text or a list of
// ten items, one too few, counts as nothing playing rather than as an error.
TEST(SkryptyOdtwarzaczy, WynikiBezOdczytu) {
    struct Przypadek {
        std::optional<WartoscSkryptu> d;
        int blad;
        WynikOdczytu oczekiwany;
    };
    const Przypadek przypadki[] = {
        {std::nullopt, -1743, WynikOdczytu::brakZgody()},
        {std::nullopt, -1728, WynikOdczytu::nicNieGra()},
        {std::nullopt, -600, WynikOdczytu::blad(-600)},
        {std::nullopt, -1, WynikOdczytu::blad(-1)},
        {std::nullopt, 0, WynikOdczytu::blad(0)},
        {odpowiedzi::zatrzymany().odpowiedz, 0, WynikOdczytu::nicNieGra()},
        {listaZ(10), 0, WynikOdczytu::nicNieGra()},
        {WartoscSkryptu::tekst(QStringLiteral("playing")), 0, WynikOdczytu::nicNieGra()},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(przetworz(p.d, p.blad), p.oczekiwany) << p.blad;
    }
    // Eleven items whose state says stopped are still nothing playing.
    odpowiedzi::Utwor u;
    u.stan = QStringLiteral("stopped");
    EXPECT_EQ(przetworz(odpowiedzi::lista(u)), WynikOdczytu::nicNieGra());
}

// A paused player still yields a track, with `gra` false, whereas a stopped one yields no reading.
// Shuffle and repeat are given opposite values so that swapping them would show. The length goes
// from 200000 ms to 200.0 s, and the position stays 30.0 as sent.
TEST(SkryptyOdtwarzaczy, PelnaOdpowiedzDajeOdczyt) {
    odpowiedzi::Utwor u;
    u.stan = QStringLiteral("paused");
    u.losowo = true;
    const WynikOdczytu w = przetworz(odpowiedzi::lista(u));
    ASSERT_EQ(w.rodzaj, WynikOdczytu::Rodzaj::utwor);
    const Odczyt& o = w.odczyt;
    EXPECT_FALSE(o.gra);
    EXPECT_EQ(o.id, u.id);
    EXPECT_EQ(o.tytul, u.tytul);
    EXPECT_EQ(o.wykonawca, u.wykonawca);
    EXPECT_EQ(o.album, u.album);
    EXPECT_EQ(o.okladkaURL, u.okladka);
    EXPECT_DOUBLE_EQ(o.dlugosc, 200.0);
    EXPECT_DOUBLE_EQ(o.pozycja, 30.0);
    EXPECT_TRUE(o.losowo);
    EXPECT_FALSE(o.powtarzaj);
    EXPECT_EQ(o.glosnosc, 70);
    EXPECT_EQ(o.czas, kiedy);
    // Nothing but the state differs from the reply above, so `gra` has to follow it.
    u.stan = QStringLiteral("playing");
    EXPECT_TRUE(przetworz(odpowiedzi::lista(u)).odczyt.gra);
}

TEST(SkryptyOdtwarzaczy, PusteIdentyfikatoryIBrakujaceWartosci) {
    odpowiedzi::Utwor u;
    u.id.clear();
    const Odczyt o = przetworz(odpowiedzi::lista(u)).odczyt;
    // An empty id is replaced by title and artist joined with a bar, which keeps tracks without an
    // id distinguishable.
    EXPECT_EQ(o.id, QStringLiteral("Tytuł|Wykonawca"));

    // Music's reply for a track without persistent id and duration, with
    // unreadable items and more than eleven items.
    std::vector<WartoscSkryptu> e{WartoscSkryptu::tekst(QStringLiteral("playing")),
                                  WartoscSkryptu::tekst(QString()),
                                  WartoscSkryptu::tekst(QStringLiteral("T")),
                                  WartoscSkryptu::dane(QByteArray("?")),
                                  WartoscSkryptu::lista({}),
                                  WartoscSkryptu::tekst(QString()),
                                  WartoscSkryptu::calkowita(0),
                                  WartoscSkryptu::dane(QByteArray()),
                                  WartoscSkryptu::tekst(QStringLiteral("?")),
                                  WartoscSkryptu::logiczna(true),
                                  WartoscSkryptu::calkowita(40),
                                  WartoscSkryptu::tekst(QStringLiteral("dodatkowy"))};
    // An item of the wrong kind gives a neutral value and does not shift its neighbours: data as
    // the artist and a list as the album become empty texts, data as the position becomes 0, and
    // text as the shuffle flag becomes false. The id is built from the cleaned values, hence "T|"
    // with nothing after the bar. The twelfth item is ignored.
    const WynikOdczytu w = skrypty::przetworz(Zrodlo::music, WartoscSkryptu::lista(e), 0, kiedy);
    ASSERT_EQ(w.rodzaj, WynikOdczytu::Rodzaj::utwor);
    EXPECT_EQ(w.odczyt.zrodlo, Zrodlo::music);
    EXPECT_EQ(w.odczyt.id, QStringLiteral("T|"));
    EXPECT_EQ(w.odczyt.wykonawca, QString());
    EXPECT_EQ(w.odczyt.album, QString());
    EXPECT_EQ(w.odczyt.dlugosc, 0.0);
    EXPECT_EQ(w.odczyt.pozycja, 0.0);
    EXPECT_FALSE(w.odczyt.losowo);
    EXPECT_TRUE(w.odczyt.powtarzaj);
    EXPECT_EQ(w.odczyt.glosnosc, 40);
}

TEST(SkryptyOdtwarzaczy, TekstyPolecen) {
    struct Przypadek {
        Zrodlo z;
        Polecenie p;
        const char* tekst; // nullptr: nothing is sent
        bool zapamietaj;
    };
    // Volume is clamped to 0..100, so 150 gives 100 and -5 gives 0. A position is rounded to whole
    // seconds with halves away from zero: 72.5 gives 73, 72.4 gives 72, and -0.5 gives -1, not
    // clamped to 0. NaN, infinity and 1e19, which is beyond a 64-bit integer, give no text. Music
    // takes `all` or `off` for repeat where Spotify takes true or false. `zapamietaj` is false for
    // the texts that carry a number.
    const Przypadek przypadki[] = {
        {Zrodlo::spotify, Polecenie::grajPauza(),
         "tell application id \"com.spotify.client\" to playpause", true},
        {Zrodlo::music, Polecenie::nastepny(),
         "tell application id \"com.apple.Music\" to next track", true},
        {Zrodlo::music, Polecenie::poprzedni(),
         "tell application id \"com.apple.Music\" to previous track", true},
        {Zrodlo::spotify, Polecenie::losowo(true),
         "tell application id \"com.spotify.client\" to set shuffling to true", true},
        {Zrodlo::music, Polecenie::losowo(false),
         "tell application id \"com.apple.Music\" to set shuffle enabled to false", true},
        {Zrodlo::spotify, Polecenie::powtarzaj(false),
         "tell application id \"com.spotify.client\" to set repeating to false", true},
        {Zrodlo::music, Polecenie::powtarzaj(true),
         "tell application id \"com.apple.Music\" to set song repeat to all", true},
        {Zrodlo::music, Polecenie::powtarzaj(false),
         "tell application id \"com.apple.Music\" to set song repeat to off", true},
        {Zrodlo::spotify, Polecenie::glosnosc(150),
         "tell application id \"com.spotify.client\" to set sound volume to 100", false},
        {Zrodlo::music, Polecenie::glosnosc(-5),
         "tell application id \"com.apple.Music\" to set sound volume to 0", false},
        {Zrodlo::spotify, Polecenie::pozycja(72.5),
         "tell application id \"com.spotify.client\" to set player position to 73", false},
        {Zrodlo::spotify, Polecenie::pozycja(0.5),
         "tell application id \"com.spotify.client\" to set player position to 1", false},
        {Zrodlo::spotify, Polecenie::pozycja(72.4),
         "tell application id \"com.spotify.client\" to set player position to 72", false},
        {Zrodlo::music, Polecenie::pozycja(-0.5),
         "tell application id \"com.apple.Music\" to set player position to -1", false},
        {Zrodlo::spotify, Polecenie::pozycja(NAN), nullptr, false},
        {Zrodlo::spotify, Polecenie::pozycja(INFINITY), nullptr, false},
        {Zrodlo::spotify, Polecenie::pozycja(1e19), nullptr, false},
    };
    for (const auto& p : przypadki) {
        const auto t = skrypty::polecenia(p.z, p.p);
        if (!p.tekst) {
            EXPECT_FALSE(t) << p.p.sekundy;
            continue;
        }
        // Must stop the test here, because `t` is dereferenced next.
        ASSERT_TRUE(t) << p.tekst;
        EXPECT_EQ(t->tekst, QString::fromUtf8(p.tekst));
        EXPECT_EQ(t->zapamietaj, p.zapamietaj) << p.tekst;
    }
}

// The registry starts empty, so no player counts as running until a test says so. Each test
// creates its `Odtwarzacze` as a local, which is therefore destroyed before these doubles.
class OdtwarzaczeTest : public ::testing::Test {
protected:
    AtrapaUruchamiacza uruchamiacz;
    AtrapaRejestru rejestr;
    ZegarTestowy zegar;
};

TEST_F(OdtwarzaczeTest, DrugiOdczytWTokuJestPomijany) {
    uruchamiacz.odpowiadaj(skrypty::odczytu(Zrodlo::spotify), odpowiedzi::wynik({}));
    // Held before the first request, so that it is certainly still in flight when the second one
    // comes.
    uruchamiacz.wstrzymaj();
    Odtwarzacze o(uruchamiacz, rejestr, zegar);
    std::vector<WynikOdczytu> wyniki;
    // Reading does not depend on the registry: Spotify is not marked as running here and is read
    // all the same.
    o.odczytaj(Zrodlo::spotify, [&](WynikOdczytu w) { wyniki.push_back(w); });
    EXPECT_TRUE(o.wToku(Zrodlo::spotify));
    // Dropped together with its callback, not queued: one result and one execution are expected at
    // the end.
    o.odczytaj(Zrodlo::spotify, [&](WynikOdczytu w) { wyniki.push_back(w); });
    // The in-flight mark is kept per player, so a slow Spotify does not block Music.
    EXPECT_FALSE(o.wToku(Zrodlo::music));
    uruchamiacz.zwolnij();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wyniki.empty(); }, 5000));
    // Gives a wrongly delivered second result time to arrive; without this pause the count below
    // could be checked too early.
    QTest::qWait(20);
    EXPECT_EQ(wyniki.size(), 1u);
    EXPECT_EQ(wyniki[0].rodzaj, WynikOdczytu::Rodzaj::utwor);
    EXPECT_FALSE(o.wToku(Zrodlo::spotify));
    EXPECT_EQ(uruchamiacz.wykonane().size(), 1u);
}

TEST_F(OdtwarzaczeTest, PolecenieTylkoDlaDzialajacego) {
    Odtwarzacze o(uruchamiacz, rejestr, zegar);
    int po = 0;
    o.polecenie(Zrodlo::music, Polecenie::grajPauza(), [&] { ++po; });
    // Nothing is expected to happen, so there is no condition to wait for, just a span in which a
    // stray script or callback would show up.
    QTest::qWait(30);
    EXPECT_TRUE(uruchamiacz.wykonane().empty());
    EXPECT_EQ(po, 0);

    // A running player gets the command; the callback runs although the script failed.
    rejestr.ustawDziala(QStringLiteral("com.apple.Music"), true);
    // The key has to equal the generated command exactly, otherwise the runner would answer with
    // its time-out error instead of this one.
    uruchamiacz.odpowiadaj(QStringLiteral("tell application id \"com.apple.Music\" to playpause"),
                           WynikWykonania::bladNr(-1708));
    o.polecenie(Zrodlo::music, Polecenie::grajPauza(), [&] { ++po; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return po == 1; }, 5000));
    EXPECT_EQ(uruchamiacz.wykonane(),
              std::vector<QString>{"tell application id \"com.apple.Music\" to playpause"});
    // A seek that cannot be written sends nothing and calls nothing.
    o.polecenie(Zrodlo::music, Polecenie::pozycja(NAN), [&] { ++po; });
    // The player is still marked as running, so here it is the unwritable position that stops the
    // command.
    QTest::qWait(30);
    EXPECT_EQ(po, 1);
}

TEST_F(OdtwarzaczeTest, OkladkaMusic) {
    const QByteArray png = pngJednolity(4, 4, Qt::red);
    uruchamiacz.odpowiadaj(skrypty::okladkiMusic(),
                           WynikWykonania::sukces(WartoscSkryptu::dane(png)));
    Odtwarzacze o(uruchamiacz, rejestr, zegar);
    std::vector<std::optional<QImage>> wyniki;
    o.okladkaMusic([&](std::optional<QImage> i) { wyniki.push_back(i); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return wyniki.size() == 1; }, 5000));
    ASSERT_TRUE(wyniki[0]);
    EXPECT_EQ(wyniki[0]->size(), QSize(4, 4));

    for (auto w : {WynikWykonania::bladNr(-1728),
                   WynikWykonania::sukces(WartoscSkryptu::dane("xx")), WynikWykonania::sukces()}) {
        uruchamiacz.odpowiadaj(skrypty::okladkiMusic(), w);
        // Answers are stored in order of arrival. A request replaced by a newer one is answered at
        // once, possibly ahead of one still loading, so these three are checked together and not
        // matched to their replies.
        o.okladkaMusic([&](std::optional<QImage> i) { wyniki.push_back(i); });
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return wyniki.size() == 4; }, 5000));
    EXPECT_FALSE(wyniki[1] || wyniki[2] || wyniki[3]);
}

TEST_F(OdtwarzaczeTest, OkladkiWczytujaSieNajwyzejRazNaOdstepATeSameBajtyDajaTenSamObraz) {
    const QByteArray png = pngJednolity(4, 4, Qt::red);
    uruchamiacz.odpowiadaj(skrypty::okladkiMusic(),
                           WynikWykonania::sukces(WartoscSkryptu::dane(png)));
    // A spacing no test outlasts: it ends when the test says so.
    Odtwarzacze o(uruchamiacz, rejestr, zegar, 60.0);
    // The outer optional says whether the answer has come, the inner one whether it holds an
    // image.
    std::optional<std::optional<QImage>> pierwsza;
    o.okladkaMusic([&](std::optional<QImage> i) { pierwsza = i; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return pierwsza.has_value(); }, 5000));
    ASSERT_TRUE(*pierwsza);

    // Loaded already, so nothing holds the next request back but the spacing.
    constexpr int ile = 50;
    OdpowiedziOkladek wyniki;
    // Of the 50 requests, each new one replaces the one waiting, which is answered with nothing
    // during the call. The loop below can therefore check 0 to 48 without running the event loop,
    // while 49 keeps waiting for the spacing to end.
    poprosOOkladki(o, wyniki, ile);
    for (int i = 0; i < ile - 1; ++i) {
        ASSERT_TRUE(wyniki[i]) << i;
        EXPECT_FALSE(*wyniki[i]) << i;
    }
    EXPECT_FALSE(wyniki[ile - 1]);
    o.zakonczOdstepOkladekTeraz();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wyniki[ile - 1].has_value(); }, 5000));
    // One execution for the first cover and one for the last of the 50.
    EXPECT_EQ(uruchamiacz.wykonane().size(), 2u);
    // The same bytes as before: the image decoded the first time, not a new one.
    ASSERT_TRUE(*wyniki[ile - 1]);
    // Copies of a `QImage` share their cache key and a separately decoded image gets another, so
    // equal keys prove reuse. Comparing pixels would pass in both cases.
    EXPECT_EQ((*wyniki[ile - 1])->cacheKey(), (*pierwsza)->cacheKey());
}

TEST_F(OdtwarzaczeTest, OkladkiProszoneSzybciejNizSieWczytujaWczytujaSieJednaNaRaz) {
    const QByteArray png = pngJednolity(4, 4, Qt::red);
    uruchamiacz.odpowiadaj(skrypty::okladkiMusic(),
                           WynikWykonania::sukces(WartoscSkryptu::dane(png)));
    // Here it is the load in progress that holds later requests back: request 0 cannot finish
    // until the runner is released.
    uruchamiacz.wstrzymaj();
    Odtwarzacze o(uruchamiacz, rejestr, zegar);
    constexpr int ile = 10;
    OdpowiedziOkladek wyniki;
    poprosOOkladki(o, wyniki, ile);
    // The ones replaced while the first loads are answered with nothing at once.
    for (int i = 1; i < ile - 1; ++i) {
        ASSERT_TRUE(wyniki[i]) << i;
        EXPECT_FALSE(*wyniki[i]) << i;
    }
    // Request 0 is still executing and request 9 is the one left waiting.
    EXPECT_FALSE(wyniki[0] || wyniki[ile - 1]);
    uruchamiacz.zwolnij();
    // Loads run one at a time, so once the last answer is in, the first has been delivered too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wyniki[ile - 1].has_value(); }, 5000));
    // The first and the last asked for are loaded, nothing in between.
    ASSERT_TRUE(wyniki[0] && *wyniki[0]);
    ASSERT_TRUE(*wyniki[ile - 1]);
    EXPECT_EQ(uruchamiacz.wykonane().size(), 2u);
}
