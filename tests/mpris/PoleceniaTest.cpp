// Commands and the Music artwork script carried out on test players.
#include "Tandorn/platform/mpris/RozpoznanieSkryptu.h"
#include "tests/mpris/SrodowiskoMpris.h"

#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

using namespace platforma;
using namespace platforma::mpris;

namespace {

QVariantMap odtwarzacz(const QVariant& utwor) {
    return {
        {QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")},
        {QStringLiteral("LoopStatus"), QStringLiteral("None")},
        {QStringLiteral("Shuffle"), false},
        {QStringLiteral("Volume"), 0.5},
        {QStringLiteral("Position"), qlonglong(10'000'000)},
        {QStringLiteral("Metadata"),
         QVariantMap{{QStringLiteral("mpris:trackid"), utwor},
                     {QStringLiteral("xesam:title"), QStringLiteral("T")}}},
    };
}

// Wrapped as an object path, the type SetPosition needs; a plain string here would send position
// commands down the Seek route instead.
const QVariant sciezkaUtworu =
    QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/tandorn/utwor/7")));

using Polecenia = SrodowiskoMpris;

TEST_F(Polecenia, DocierajaDoOdtwarzacza) {
    const auto music =
        uruchom(QStringLiteral("org.mpris.MediaPlayer2.polecenia"), odtwarzacz(sciezkaUtworu));
    // Both players run at once, so a command delivered to the wrong one shows up as a missing call
    // or an unchanged property on the right one.
    const auto spotify =
        uruchom(QStringLiteral("org.mpris.MediaPlayer2.spotify"), odtwarzacz(sciezkaUtworu));
    struct Przypadek {
        const char* bundle;
        const char* czesc;
        const char* wywolanie;  // the call the player received, or nothing
        const char* wlasciwosc; // or the property written
        QVariant wartosc;
    };
    // Order matters: a property that starts as false or "None" is first switched on and then off,
    // since the "off" case alone would pass without any write. Seconds become microseconds (42
    // gives 42000000), and volume percent becomes a fraction capped at 1.0 (37 gives 0.37, 150
    // gives 1.0).
    const std::vector<Przypadek> przypadki{
        {idMusic, "playpause", "PlayPause", nullptr, {}},
        {idMusic, "next track", "Next", nullptr, {}},
        {idMusic, "previous track", "Previous", nullptr, {}},
        {idMusic,
         "set player position to 42",
         "SetPosition /org/tandorn/utwor/7 42000000",
         nullptr,
         {}},
        {idMusic, "set shuffle enabled to true", nullptr, "Shuffle", true},
        {idMusic, "set shuffle enabled to false", nullptr, "Shuffle", false},
        {idMusic, "set song repeat to all", nullptr, "LoopStatus", QStringLiteral("Playlist")},
        {idMusic, "set song repeat to off", nullptr, "LoopStatus", QStringLiteral("None")},
        {idMusic, "set sound volume to 37", nullptr, "Volume", 0.37},
        {idMusic, "set sound volume to 150", nullptr, "Volume", 1.0},
        {idMusic, "set sound volume to 0", nullptr, "Volume", 0.0},
        {idSpotify, "playpause", "PlayPause", nullptr, {}},
        {idSpotify,
         "set player position to 7",
         "SetPosition /org/tandorn/utwor/7 7000000",
         nullptr,
         {}},
        {idSpotify, "set shuffling to true", nullptr, "Shuffle", true},
        {idSpotify, "set repeating to true", nullptr, "LoopStatus", QStringLiteral("Playlist")},
        {idSpotify, "set repeating to false", nullptr, "LoopStatus", QStringLiteral("None")},
        {idSpotify, "set sound volume to 64", nullptr, "Volume", 0.64},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.bundle) + " " + p.czesc);
        auto& gracz = QLatin1String(p.bundle) == QLatin1String(idMusic) ? *music : *spotify;
        // Calls pile up over the cases, so each case is measured against the count just before it.
        const auto przed = gracz.wywolania().size();
        EXPECT_EQ(opisOdpowiedzi(wykonaj(polecenie(p.bundle, QString::fromLatin1(p.czesc)))),
                  QStringLiteral("nothing"));
        if (p.wywolanie) {
            // Must stop the test on failure, because constLast() on an empty list is invalid.
            ASSERT_EQ(gracz.wywolania().size(), przed + 1);
            EXPECT_EQ(gracz.wywolania().constLast().toStdString(), p.wywolanie);
        } else {
            // A property write must not be accompanied by a player method call.
            EXPECT_EQ(gracz.wywolania().size(), przed);
            EXPECT_EQ(gracz.wartosc(p.wlasciwosc), p.wartosc);
        }
    }
}

// A track id sent as a text cannot be handed to SetPosition (it takes an
// object path), so the player is moved by the distance from where it is.
TEST_F(Polecenia, PrzewijaOdtwarzaczZIdentyfikatoremTekstowym) {
    const auto spotify =
        uruchom(QStringLiteral("org.mpris.MediaPlayer2.spotify"),
                odtwarzacz(QStringLiteral("spotify:track:4uLU6hMCjMI75M1A2tKUQC")));
    EXPECT_EQ(
        opisOdpowiedzi(wykonaj(polecenie(idSpotify, QStringLiteral("set player position to 42")))),
        QStringLiteral("nothing"));
    // Target 42 s minus the current 10 s leaves an offset of 32000000 microseconds.
    EXPECT_EQ(spotify->wywolania(), QStringList{QStringLiteral("Seek 32000000")});
}

TEST_F(Polecenia, PrzewijanieBezUtworuDaje1728) {
    auto bezUtworu = odtwarzacz({});
    // Replaces the whole map, so the track id is absent rather than present with an invalid value.
    bezUtworu.insert(QStringLiteral("Metadata"), QVariantMap());
    const auto music = uruchom(QStringLiteral("org.mpris.MediaPlayer2.pusty"), bezUtworu);
    EXPECT_EQ(
        opisOdpowiedzi(wykonaj(polecenie(idMusic, QStringLiteral("set player position to 5")))),
        QStringLiteral("error -1728"));
    // With no track there is no fallback to Seek either: the player receives nothing.
    EXPECT_TRUE(music->wywolania().isEmpty());
}

TEST_F(Polecenia, OkladkaMusicToBajtyPlikuLokalnego) {
    QTemporaryDir katalog;
    ASSERT_TRUE(katalog.isValid());
    // The space and the non-ASCII letter check that such names survive the trip from path to
    // address and back.
    const QString plik = katalog.filePath(QStringLiteral("okładka 1.png"));
    // The explicit length must match the literal, 8 leading bytes plus 28 of text; a larger number
    // would read past its end.
    const QByteArray dane("\x89PNG\r\n\x1a\n-to-nie-jest-prawdziwy-obraz", 36);
    {
        // The inner scope closes the file, so its bytes are written out before the script reads
        // them.
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dane);
    }
    const QString dowiazanie = katalog.filePath(QStringLiteral("dowiazanie.png"));
    ASSERT_TRUE(QFile::link(plik, dowiazanie));

    auto wlasciwosci = odtwarzacz(sciezkaUtworu);
    const auto music = uruchom(QStringLiteral("org.mpris.MediaPlayer2.okladki"), wlasciwosci);
    // Replaces the metadata on each call, so no address carries over from the previous one; an
    // invalid QVariant leaves the artUrl key out altogether.
    const auto zAdresem = [&](const QVariant& adres) {
        QVariantMap metadane{{QStringLiteral("mpris:trackid"), sciezkaUtworu}};
        if (adres.isValid()) {
            metadane.insert(QStringLiteral("mpris:artUrl"), adres);
        }
        music->ustaw("Metadata", metadane);
        return wykonaj(skryptOkladkiMusic());
    };

    const auto wynik = zAdresem(QUrl::fromLocalFile(plik).toString());
    // Checked first because the reply is dereferenced on the next line.
    ASSERT_FALSE(wynik.blad);
    EXPECT_EQ(wynik.odpowiedz->data(), dane);
    // The link leads to the very file that was just read successfully, so the error comes from its
    // being a link.
    EXPECT_EQ(opisOdpowiedzi(zAdresem(QUrl::fromLocalFile(dowiazanie).toString())),
              QStringLiteral("error -1728"));
    EXPECT_EQ(opisOdpowiedzi(zAdresem(QStringLiteral("https://i.example/a.png"))),
              QStringLiteral("error -1728"));
    EXPECT_EQ(opisOdpowiedzi(zAdresem(QVariant())), QStringLiteral("error -1728"));
    // Here even the track id is gone, and the answer is the same error as for a track without
    // artwork.
    music->ustaw("Metadata", QVariantMap());
    EXPECT_EQ(opisOdpowiedzi(wykonaj(skryptOkladkiMusic())), QStringLiteral("error -1728"));
}

} // namespace
