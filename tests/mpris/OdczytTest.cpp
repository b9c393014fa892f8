// Reading scripts carried out on test players: the mapping from the MPRIS
// properties to the eleven-item reply, and the reading's error numbers.
#include "Tandorn/platform/mpris/RozpoznanieSkryptu.h"
#include "tests/mpris/SrodowiskoMpris.h"

#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <limits>
#include <thread>

using namespace platforma;
using namespace platforma::mpris;

namespace {

// The bus name decides the role: this one is read as Spotify, the one below as Music.
const QString nazwaSpotify = QStringLiteral("org.mpris.MediaPlayer2.spotify");
const QString nazwaMusic = QStringLiteral("org.mpris.MediaPlayer2.testowy");

// The length is in microseconds, as MPRIS defines it; the reply gives milliseconds, so 215'250'000
// is expected as 215250.
QVariantMap metadanePodstawowe() {
    return {
        {QStringLiteral("mpris:trackid"),
         QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/tandorn/utwor/7")))},
        {QStringLiteral("xesam:title"), QStringLiteral("Tytuł")},
        {QStringLiteral("xesam:artist"), QStringList{QStringLiteral("Ala"), QStringLiteral("Ola")}},
        {QStringLiteral("xesam:album"), QStringLiteral("Album")},
        {QStringLiteral("mpris:length"), qlonglong(215'250'000)},
        {QStringLiteral("mpris:artUrl"), QStringLiteral("https://i.example/okladka.jpg")},
    };
}

QVariantMap wlasciwosciPodstawowe() {
    return {
        {QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")},
        {QStringLiteral("LoopStatus"), QStringLiteral("Track")},
        {QStringLiteral("Shuffle"), true},
        {QStringLiteral("Volume"), 0.456},
        {QStringLiteral("Position"), qlonglong(83'500'000)},
        {QStringLiteral("Metadata"), metadanePodstawowe()},
    };
}

struct Przypadek {
    const char* nazwa;
    Rola rola;
    QVariantMap wlasciwosci; // over the base properties; an invalid value removes one
    QVariantMap metadane;    // over the base metadata; an invalid value removes one
    // In the notation of opisOdpowiedzi: items with a type letter joined by " | ", or "error" and
    // a number.
    QString oczekiwane;
};

// The expected reply to the base properties. Only the artwork address depends on the role: Spotify
// gives it, Music leaves the item empty.
QString zwykly(Rola rola, const QString& zmiana = {}) {
    QStringList p{QStringLiteral("t:playing"),
                  QStringLiteral("t:/org/tandorn/utwor/7"),
                  QStringLiteral("t:Tytuł"),
                  QStringLiteral("t:Ala, Ola"),
                  QStringLiteral("t:Album"),
                  rola == Rola::spotify ? QStringLiteral("t:https://i.example/okladka.jpg")
                                        : QStringLiteral("t:"),
                  QStringLiteral("r:215250"),
                  QStringLiteral("r:83.5"),
                  QStringLiteral("b:true"),
                  QStringLiteral("b:true"),
                  QStringLiteral("i:46")};
    // "index=item" replaces one item of the usual reply.
    if (!zmiana.isEmpty()) {
        // Indexes here count from 0, while descriptorAtIndex counts from 1: "6=r:0" replaces the
        // length, item 7 of the reply. The index must be 0 to 10, as it is used unchecked.
        const auto czesci = zmiana.split(QLatin1Char('='));
        // Only the first "=" separates; the rest are put back, so a value may contain the sign
        // itself.
        p[czesci[0].toInt()] = czesci.mid(1).join(QLatin1Char('='));
    }
    return p.join(QStringLiteral(" | "));
}

// Keeps one player in each role with the same properties, so a test can read either or remove one
// and watch the role change. The players are destroyed before the base TearDown, while the
// environment they were started in still stands.
class Odczyt : public SrodowiskoMpris {
protected:
    void SetUp() override {
        SrodowiskoMpris::SetUp();
        spotify = uruchom(nazwaSpotify, wlasciwosciPodstawowe());
        music = uruchom(nazwaMusic, wlasciwosciPodstawowe());
    }
    void TearDown() override {
        spotify.reset();
        music.reset();
        SrodowiskoMpris::TearDown();
    }

    std::unique_ptr<GospodarzOdtwarzacza> spotify;
    std::unique_ptr<GospodarzOdtwarzacza> music;
};

// Runs each case on the two players the fixture started, changing their properties in place. The
// limits are tested from both sides: 360'000'000'000 µs is exactly 100 hours and gives 360000000
// ms, while one microsecond more gives 0. Volume 0.005 is half a percent and is expected as 1, and
// 1.5 is capped at 100.
TEST_F(Odczyt, MapujeWlasciwosciNaOdpowiedzSkryptu) {
    // An invalid QVariant, which marks a metadata key to be left out.
    const QVariant brak;
    const std::vector<Przypadek> przypadki{
        {"Spotify, all properties", Rola::spotify, {}, {}, zwykly(Rola::spotify)},
        {"Music gives no artwork address", Rola::music, {}, {}, zwykly(Rola::music)},
        {"paused",
         Rola::music,
         {{"PlaybackStatus", "Paused"}},
         {},
         zwykly(Rola::music, "0=t:paused")},
        {"stopped: one item", Rola::spotify, {{"PlaybackStatus", "Stopped"}}, {}, "t:stopped"},
        {"track id as text",
         Rola::spotify,
         {},
         {{"mpris:trackid", "spotify:track:4uLU6hMCjMI75M1A2tKUQC"}},
         zwykly(Rola::spotify, "1=t:spotify:track:4uLU6hMCjMI75M1A2tKUQC")},
        {"unsigned length",
         Rola::music,
         {},
         {{"mpris:length", qulonglong(180'000'000)}},
         zwykly(Rola::music, "6=r:180000")},
        {"no length", Rola::music, {}, {{"mpris:length", brak}}, zwykly(Rola::music, "6=r:0")},
        {"100 hours is a length",
         Rola::music,
         {},
         {{"mpris:length", qlonglong(360'000'000'000)}},
         zwykly(Rola::music, "6=r:360000000")},
        {"past 100 hours: no length",
         Rola::music,
         {},
         {{"mpris:length", qlonglong(360'000'000'001)}},
         zwykly(Rola::music, "6=r:0")},
        {"largest signed length: no length",
         Rola::music,
         {},
         {{"mpris:length", std::numeric_limits<qlonglong>::max()}},
         zwykly(Rola::music, "6=r:0")},
        {"largest unsigned length: no length",
         Rola::music,
         {},
         {{"mpris:length", std::numeric_limits<qulonglong>::max()}},
         zwykly(Rola::music, "6=r:0")},
        {"length not a number",
         Rola::music,
         {},
         {{"mpris:length", std::numeric_limits<double>::quiet_NaN()}},
         zwykly(Rola::music, "6=r:0")},
        {"negative length",
         Rola::music,
         {},
         {{"mpris:length", qlonglong(-5'000'000)}},
         zwykly(Rola::music, "6=r:0")},
        {"no track id", Rola::music, {}, {{"mpris:trackid", brak}}, zwykly(Rola::music, "1=t:")},
        {"one artist as text",
         Rola::music,
         {},
         {{"xesam:artist", "Solo"}},
         zwykly(Rola::music, "3=t:Solo")},
        {"no repeat", Rola::music, {{"LoopStatus", "None"}}, {}, zwykly(Rola::music, "9=b:false")},
        {"playlist repeat",
         Rola::music,
         {{"LoopStatus", "Playlist"}},
         {},
         zwykly(Rola::music, "9=b:true")},
        {"no shuffle", Rola::spotify, {{"Shuffle", false}}, {}, zwykly(Rola::spotify, "8=b:false")},
        {"volume above 1", Rola::music, {{"Volume", 1.5}}, {}, zwykly(Rola::music, "10=i:100")},
        {"half a percent rounds up",
         Rola::music,
         {{"Volume", 0.005}},
         {},
         zwykly(Rola::music, "10=i:1")},
        {"silent", Rola::music, {{"Volume", 0.0}}, {}, zwykly(Rola::music, "10=i:0")},
        {"empty metadata", Rola::music, {{"Metadata", QVariantMap()}}, {}, "error -1728"},
        {"the protocol's no-track id",
         Rola::spotify,
         {{"Metadata",
           QVariantMap{{"mpris:trackid", QVariant::fromValue(QDBusObjectPath(
                                             "/org/mpris/MediaPlayer2/TrackList/NoTrack"))}}}},
         {},
         "error -1728"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Starting again from the full base and setting every property undoes what the previous
        // case changed on the same player.
        QVariantMap wlasciwosci = wlasciwosciPodstawowe();
        QVariantMap metadane = metadanePodstawowe();
        for (auto it = p.metadane.begin(); it != p.metadane.end(); ++it) {
            if (it.value().isValid()) {
                metadane.insert(it.key(), it.value());
            } else {
                metadane.remove(it.key());
            }
        }
        // Goes in before the case's own properties, so a case that gives a whole Metadata map
        // replaces this one. The empty-metadata and no-track cases depend on that order.
        wlasciwosci.insert(QStringLiteral("Metadata"), metadane);
        for (auto it = p.wlasciwosci.begin(); it != p.wlasciwosci.end(); ++it) {
            wlasciwosci.insert(it.key(), it.value());
        }
        auto& gracz = p.rola == Rola::spotify ? *spotify : *music;
        // ustaw waits for the player's thread, so the new values are in place before the script
        // runs. No change signal is sent.
        for (auto it = wlasciwosci.begin(); it != wlasciwosci.end(); ++it) {
            gracz.ustaw(it.key().toUtf8().constData(), it.value());
        }
        EXPECT_EQ(opisOdpowiedzi(wykonaj(skryptOdczytu(p.rola))).toStdString(),
                  p.oczekiwane.toStdString());
    }
}

TEST_F(Odczyt, OdtwarzaczBezPozycjiDajeZero) {
    // The registry must have dropped the old player first; an empty address means that nobody
    // holds the role. The new player can then take it.
    music.reset();
    ASSERT_TRUE(czekajNaAdres(Rola::music, QString()));
    const auto bezPozycji =
        uruchom(QStringLiteral("org.mpris.MediaPlayer2.bezpozycji"), wlasciwosciPodstawowe(),
                GospodarzOdtwarzacza::Opis::bezPozycji);
    // Only the position falls back to 0; the other ten items are still expected as usual.
    EXPECT_EQ(opisOdpowiedzi(wykonaj(skryptOdczytu(Rola::music))).toStdString(),
              zwykly(Rola::music, "7=r:0").toStdString());
}

TEST_F(Odczyt, OdtwarzaczKtoryNieDzialaDaje600) {
    spotify.reset();
    ASSERT_TRUE(czekajNaAdres(Rola::spotify, QString()));
    // A reading and a command must both report the missing application with the same number.
    EXPECT_EQ(opisOdpowiedzi(wykonaj(skryptOdczytu(Rola::spotify))), QStringLiteral("error -600"));
    EXPECT_EQ(opisOdpowiedzi(wykonaj(polecenie(idSpotify, QStringLiteral("playpause")))),
              QStringLiteral("error -600"));
}

TEST_F(Odczyt, NazwaZSufiksemInstancjiToSpotify) {
    spotify.reset();
    ASSERT_TRUE(czekajNaAdres(Rola::spotify, QString()));
    // An instance suffix after the Spotify name must still lead to the Spotify role, both for
    // dziala and for the script's address.
    const auto instancja = uruchom(QStringLiteral("org.mpris.MediaPlayer2.spotify.instance4242"),
                                   wlasciwosciPodstawowe());
    EXPECT_TRUE(rejestr->dziala(QString::fromLatin1(idSpotify)));
    EXPECT_EQ(opisOdpowiedzi(wykonaj(skryptOdczytu(Rola::spotify))).toStdString(),
              zwykly(Rola::spotify).toStdString());
}

// A player that stops answering costs the script thread two seconds and
// gives -1712; the main thread keeps handling the bus meanwhile.
TEST_F(Odczyt, OdtwarzaczKtoryNieOdpowiadaDaje1712BezBlokowaniaWatkuGlownego) {
    // Created before the player is held, so only the execution below meets the silent player.
    auto skrypt = uruchamiacz->utworz(skryptOdczytu(Rola::music));
    ASSERT_TRUE(skrypt);
    music->wstrzymaj();
    std::optional<WynikWykonania> wynik;
    std::atomic<bool> gotowe{false};
    QElapsedTimer zegar;
    zegar.start();
    // The result is written before the flag is set, and the main thread reads it only after join,
    // so the two threads do not touch it at once.
    std::thread watekSkryptow([&] {
        wynik = skrypt->wykonaj();
        gotowe = true;
    });
    // While the script waits, the registry on the main thread takes in a new
    // player (paused, so the held one keeps the music role).
    QSignalSpy uruchomione(rejestr.get(), &RejestrAplikacji::uruchomiona);
    auto wstrzymany = wlasciwosciPodstawowe();
    wstrzymany.insert(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused"));
    // Has its own thread and connection, so holding the first player does not stop it from
    // starting.
    GospodarzOdtwarzacza drugi(QStringLiteral("org.mpris.MediaPlayer2.zzdrugi"), wstrzymany);
    // 1500 ms is less than the script's two-second wait, so the launch has to be noticed while the
    // script is still blocked. The next check confirms that it was.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !uruchomione.isEmpty(); }, 1500));
    EXPECT_FALSE(gotowe.load()) << "the script did not wait for the player";
    // Waiting with the event loop running, and not in join, keeps the main thread handling the bus
    // until the script ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return gotowe.load(); }, 10000));
    watekSkryptow.join();
    // Qt's coarse timers may end the two seconds up to 5 % early.
    EXPECT_GE(zegar.elapsed(), 1800) << zegar.elapsed();
    EXPECT_EQ(opisOdpowiedzi(*wynik), QStringLiteral("error -1712"));

    // Once released, the same player must give a full reading again: the timeout leaves no lasting
    // error behind.
    music->wznow();
    EXPECT_EQ(opisOdpowiedzi(wykonaj(skryptOdczytu(Rola::music))).toStdString(),
              zwykly(Rola::music).toStdString());
}

} // namespace
