// The rules that need no bus: which names are which player, which texts are
// scripts, and which artwork files may be read.
#include "Tandorn/platform/mpris/BledyOdtwarzaczy.h"
#include "Tandorn/platform/mpris/KlientMpris.h"
#include "Tandorn/platform/mpris/OdpowiedzOdczytu.h"
#include "Tandorn/platform/mpris/PlikOkladki.h"
#include "Tandorn/platform/mpris/RegulyNazw.h"
#include "Tandorn/platform/mpris/RozpoznanieSkryptu.h"

#include <QDBusMessage>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <limits>

#include <sys/stat.h>

using namespace platforma::mpris;
using Rodzaj = OperacjaSkryptu::Rodzaj;

namespace {

// The rows sit on the edge of the matching rule. "spotify" alone, or followed by a dot and an
// instance, is the Spotify role. "spotify." with nothing after the dot and "spotifyd" with a
// longer word both fall to music, as other player names do. The MPRIS prefix with no player behind
// it has no role, and neither has a unique name such as ":1.42".
TEST(RegulyNazw, RolaNazwy) {
    const std::vector<std::pair<const char*, std::optional<Rola>>> przypadki{
        {"org.mpris.MediaPlayer2.spotify", Rola::spotify},
        {"org.mpris.MediaPlayer2.spotify.instance1234", Rola::spotify},
        {"org.mpris.MediaPlayer2.spotify.", Rola::music},
        {"org.mpris.MediaPlayer2.spotifyd", Rola::music},
        {"org.mpris.MediaPlayer2.vlc", Rola::music},
        {"org.mpris.MediaPlayer2.firefox.instance_1_23", Rola::music},
        {"org.mpris.MediaPlayer2.", std::nullopt},
        {"org.mpris.MediaPlayer2", std::nullopt},
        {"org.freedesktop.Notifications", std::nullopt},
        {":1.42", std::nullopt},
    };
    for (const auto& [nazwa, rola] : przypadki) {
        EXPECT_EQ(rolaNazwy(QString::fromLatin1(nazwa)), rola) << nazwa;
    }
}

// dodaj and usun return a role when the name addressed for that role has changed, and nullopt when
// it has not. Here vlc comes first and is addressed, elisa comes second and waits, and elisa takes
// over once vlc has gone.
TEST(RegulyNazw, WyborTrzymaSiePierwszejNazwy) {
    WyborNazw wybor;
    EXPECT_EQ(wybor.dodaj(QStringLiteral("org.mpris.MediaPlayer2.vlc")), Rola::music);
    EXPECT_EQ(wybor.dodaj(QStringLiteral("org.mpris.MediaPlayer2.elisa")), std::nullopt);
    EXPECT_EQ(wybor.adresowana(Rola::music), QStringLiteral("org.mpris.MediaPlayer2.vlc"));
    EXPECT_EQ(wybor.dodaj(QStringLiteral("org.mpris.MediaPlayer2.zzz")), std::nullopt);
    // A waiting name can leave without a change of address. zzz goes before vlc does, so elisa is
    // the one name left to take over.
    EXPECT_EQ(wybor.usun(QStringLiteral("org.mpris.MediaPlayer2.zzz")), std::nullopt);
    EXPECT_EQ(wybor.usun(QStringLiteral("org.mpris.MediaPlayer2.vlc")), Rola::music);
    EXPECT_EQ(wybor.adresowana(Rola::music), QStringLiteral("org.mpris.MediaPlayer2.elisa"));
    EXPECT_EQ(wybor.usun(QStringLiteral("org.mpris.MediaPlayer2.elisa")), Rola::music);
    // An empty string stands for no addressed name, both after the last player has left and for a
    // role that never had one.
    EXPECT_TRUE(wybor.adresowana(Rola::music).isEmpty());
    EXPECT_TRUE(wybor.adresowana(Rola::spotify).isEmpty());
}

TEST(RozpoznanieSkryptu, SkryptyOdczytuSaDokladnymiTekstami) {
    // The byte counts pin the length of the two texts. The round trips below take their input from
    // skryptOdczytu itself, so they would follow an edit of the text without noticing it.
    EXPECT_EQ(skryptOdczytu(Rola::spotify).toUtf8().size(), 294);
    EXPECT_EQ(skryptOdczytu(Rola::music).toUtf8().size(), 429);
    EXPECT_EQ(rozpoznajSkrypt(skryptOdczytu(Rola::spotify)),
              (OperacjaSkryptu{Rodzaj::odczyt, Rola::spotify}));
    EXPECT_EQ(rozpoznajSkrypt(skryptOdczytu(Rola::music)),
              (OperacjaSkryptu{Rodzaj::odczyt, Rola::music}));
    EXPECT_EQ(rozpoznajSkrypt(skryptOkladkiMusic()),
              (OperacjaSkryptu{Rodzaj::okladka, Rola::music}));
    // Not byte for byte: a line feed at the end, tabs for spaces.
    EXPECT_EQ(rozpoznajSkrypt(skryptOdczytu(Rola::spotify) + QLatin1Char('\n')), std::nullopt);
    // QString::replace edits in place, so it works on a copy of the script text.
    EXPECT_EQ(rozpoznajSkrypt(QString(skryptOdczytu(Rola::music))
                                  .replace(QStringLiteral("    "), QStringLiteral("\t"))),
              std::nullopt);
}

// The two prefixes choose the role, and the rest of the text chooses the operation with its number
// or flag. Rows leave out the number and the flag where the command carries none.
TEST(RozpoznanieSkryptu, Polecenia) {
    const QString s = QStringLiteral("tell application id \"com.spotify.client\" to ");
    const QString m = QStringLiteral("tell application id \"com.apple.Music\" to ");
    // The players word the same operation differently: "set shuffling" and "set shuffle enabled"
    // both become losowo, while "set repeating to true" and "set song repeat to all" both become
    // powtarzaj with true. A negative position such as -3 is recognised, unlike the negative
    // volume in the list further down.
    const std::vector<std::pair<QString, OperacjaSkryptu>> rozpoznane{
        {s + "playpause", {Rodzaj::grajPauza, Rola::spotify}},
        {m + "playpause", {Rodzaj::grajPauza, Rola::music}},
        {m + "next track", {Rodzaj::nastepny, Rola::music}},
        {s + "previous track", {Rodzaj::poprzedni, Rola::spotify}},
        {s + "set player position to 73", {Rodzaj::pozycja, Rola::spotify, 73}},
        {m + "set player position to 0", {Rodzaj::pozycja, Rola::music, 0}},
        {m + "set player position to -3", {Rodzaj::pozycja, Rola::music, -3}},
        {s + "set shuffling to true", {Rodzaj::losowo, Rola::spotify, 0, true}},
        {s + "set shuffling to false", {Rodzaj::losowo, Rola::spotify, 0, false}},
        {m + "set shuffle enabled to true", {Rodzaj::losowo, Rola::music, 0, true}},
        {s + "set repeating to true", {Rodzaj::powtarzaj, Rola::spotify, 0, true}},
        {m + "set song repeat to all", {Rodzaj::powtarzaj, Rola::music, 0, true}},
        {m + "set song repeat to off", {Rodzaj::powtarzaj, Rola::music, 0, false}},
        {s + "set sound volume to 100", {Rodzaj::glosnosc, Rola::spotify, 100}},
        {m + "set sound volume to 0", {Rodzaj::glosnosc, Rola::music, 0}},
    };
    for (const auto& [tekst, operacja] : rozpoznane) {
        EXPECT_EQ(rozpoznajSkrypt(tekst), operacja) << tekst.toStdString();
    }
    // Near misses, each wrong in one respect: the other player's wording, a repeat value without
    // an operation, a volume that is negative, fractional or absent, a position with an exponent
    // or too large for a 64-bit integer, a trailing space, and an unknown command or application.
    // None of them may be taken for its nearest valid command.
    const std::vector<QString> obce{
        s + "set shuffle enabled to true", // Music's wording for Spotify
        m + "set shuffling to true",
        m + "set song repeat to one",
        s + "set sound volume to -5",
        s + "set sound volume to 5.5",
        s + "set sound volume to ",
        s + "set player position to 1e3",
        s + "set player position to 99999999999999999999",
        s + "playpause ",
        s + "quit",
        QStringLiteral("tell application id \"com.example.Other\" to playpause"),
        QStringLiteral("do shell script \"rm -rf ~\""),
        QString(),
    };
    for (const auto& tekst : obce) {
        EXPECT_EQ(rozpoznajSkrypt(tekst), std::nullopt) << tekst.toStdString();
    }
}

// GoogleTest makes a new fixture object for each test, so each one starts with an empty folder,
// which QTemporaryDir removes at the end.
class PlikOkladkiTest : public ::testing::Test {
protected:
    // Writing to a name that exists truncates that file and fills it again, which the test of the
    // remembered cover uses to rewrite a file in place. The QFile closes as the function returns,
    // so the bytes are written out before the caller reads them.
    QString zapisz(const QString& nazwa, const QByteArray& dane) {
        const QString sciezka = katalog.filePath(nazwa);
        QFile f(sciezka);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dane);
        return sciezka;
    }
    // toString gives the readable form of the address, with spaces and non-ASCII letters left as
    // they are rather than percent-encoded.
    static QString adres(const QString& sciezka) { return QUrl::fromLocalFile(sciezka).toString(); }
    // Sets the file's modification time an hour back.
    static bool postarz(const QString& sciezka) {
        // setFileTime needs an open file, and ReadWrite does not truncate, so the contents stay
        // and just the time moves.
        QFile f(sciezka);
        return f.open(QIODevice::ReadWrite) &&
               f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                             QFileDevice::FileModificationTime);
    }

    QTemporaryDir katalog;
};

// The size limit is inclusive: the file of 1000 bytes is read with a limit of 1000 and refused
// with 999.
TEST_F(PlikOkladkiTest, CzytaTylkoZwyklePlikiDoLimitu) {
    // The space and the non-ASCII letter in the name make the address differ between its readable
    // and its encoded form. Both forms must lead to the file.
    const QString plik = zapisz(QStringLiteral("ok ładka.jpg"), QByteArray(1000, 'x'));
    EXPECT_EQ(wczytajOkladke(adres(plik)), QByteArray(1000, 'x'));
    // The host "localhost" counts as this machine. The path is fully encoded here, so the name
    // arrives as "ok%20%C5%82adka.jpg" and has to be decoded.
    EXPECT_EQ(wczytajOkladke(QStringLiteral("file://localhost") +
                             QUrl::fromLocalFile(plik).path(QUrl::FullyEncoded)),
              QByteArray(1000, 'x'));
    EXPECT_EQ(wczytajOkladke(adres(plik), 1000), QByteArray(1000, 'x'));
    EXPECT_EQ(wczytajOkladke(adres(plik), 999), std::nullopt);

    // The link points at the file that was just read successfully, so the refusal can only come
    // from its being a link.
    const QString dowiazanie = katalog.filePath(QStringLiteral("link.jpg"));
    ASSERT_TRUE(QFile::link(plik, dowiazanie));
    EXPECT_EQ(wczytajOkladke(adres(dowiazanie)), std::nullopt);

    // A plain blocking open of a FIFO for reading waits until a writer appears. No writer ever
    // comes here, so a reader that opened it that way would stop the whole test run.
    const QString fifo = katalog.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(wczytajOkladke(adres(fifo)), std::nullopt); // and does not hang

    EXPECT_EQ(wczytajOkladke(adres(katalog.path())), std::nullopt);
    EXPECT_EQ(wczytajOkladke(adres(katalog.filePath(QStringLiteral("brak.jpg")))), std::nullopt);
    // The path is that of the readable file above, so the foreign host alone decides the refusal.
    EXPECT_EQ(wczytajOkladke(QStringLiteral("file://inny.host") + plik), std::nullopt);
    EXPECT_EQ(wczytajOkladke(QStringLiteral("https://i.example/a.jpg")), std::nullopt);
    EXPECT_EQ(wczytajOkladke(plik), std::nullopt); // a path is not an address
    EXPECT_EQ(wczytajOkladke(QString()), std::nullopt);
}

// Equal bytes cannot show whether the file was read again. isSharedWith can: it is true when two
// QByteArray objects use one buffer, so a remembered cover shares with the earlier result and a
// fresh read does not.
TEST_F(PlikOkladkiTest, TenSamNiezmienionyPlikNieJestCzytanyPonownie) {
    const QString plik = zapisz(QStringLiteral("a.png"), QByteArray(1000, 'a'));
    OstatniaOkladka ostatnia;
    // A file written a moment ago is read each time: its times could repeat.
    const auto swiezy = ostatnia.wczytaj(adres(plik));
    ASSERT_EQ(swiezy, QByteArray(1000, 'a'));
    EXPECT_FALSE(ostatnia.wczytaj(adres(plik))->isSharedWith(*swiezy));

    // With a modification time an hour back, the file is old enough to be remembered. The next
    // call reads it and the one after that gets the same buffer.
    ASSERT_TRUE(postarz(plik));
    const auto pierwsze = ostatnia.wczytaj(adres(plik));
    ASSERT_EQ(pierwsze, QByteArray(1000, 'a'));
    const auto drugie = ostatnia.wczytaj(adres(plik));
    ASSERT_TRUE(drugie);
    EXPECT_TRUE(drugie->isSharedWith(*pierwsze)); // handed out again, not read

    // Rewritten in place, replaced by another file, another address: read afresh.
    zapisz(QStringLiteral("a.png"), QByteArray(1000, 'b'));
    // Old and new contents are both 1000 bytes long, so the size cannot reveal the rewrite. The
    // modification time does, having moved from an hour ago to now.
    EXPECT_EQ(ostatnia.wczytaj(adres(plik)), QByteArray(1000, 'b'));
    // Made old again so that the file with 'b' is a remembered one when another file takes its
    // place.
    ASSERT_TRUE(postarz(plik));
    EXPECT_EQ(ostatnia.wczytaj(adres(plik)), QByteArray(1000, 'b'));
    const QString inny = zapisz(QStringLiteral("b.png"), QByteArray(500, 'c'));
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    ASSERT_TRUE(QFile::remove(plik));
    ASSERT_TRUE(QFile::rename(inny, plik));
    EXPECT_EQ(ostatnia.wczytaj(adres(plik)), QByteArray(500, 'c'));
    const QString trzeci = zapisz(QStringLiteral("c.png"), QByteArray(10, 'd'));
    EXPECT_EQ(ostatnia.wczytaj(adres(trzeci)), QByteArray(10, 'd'));
    // The checks of a first read hold for a remembered file too.
    EXPECT_EQ(ostatnia.wczytaj(adres(trzeci), 9), std::nullopt);
    ASSERT_TRUE(QFile::remove(trzeci));
    EXPECT_EQ(ostatnia.wczytaj(adres(trzeci)), std::nullopt);
}

// A file of exactly najwiekszaOkladka bytes is still read, and one byte more is refused. This uses
// the default limit, as no limit is passed.
TEST_F(PlikOkladkiTest, LimitDwudziestuMegabajtow) {
    const QString plik = katalog.filePath(QStringLiteral("duza.png"));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // resize brings the file to its full size without a buffer of that size having to be written.
    ASSERT_TRUE(f.resize(najwiekszaOkladka));
    f.close();
    const auto dane = wczytajOkladke(adres(plik));
    ASSERT_TRUE(dane);
    EXPECT_EQ(dane->size(), najwiekszaOkladka);
    ASSERT_TRUE(QFile::resize(plik, najwiekszaOkladka + 1));
    EXPECT_EQ(wczytajOkladke(adres(plik)), std::nullopt);
}

} // namespace

namespace {

// What the bus test player cannot leave out: properties a player does not give at all.
TEST(OdpowiedzOdczytu, BrakujaceWlasciwosciDajaWartosciDomyslne) {
    // A title alone is enough to count as a current track. Position holds text that is no number,
    // and both real items, 7 and 8, are expected to read 0.0.
    const QVariantMap metadane{{QStringLiteral("xesam:title"), QStringLiteral("T")}};
    const auto wynik =
        odpowiedzOdczytu(Rola::music, {{QStringLiteral("PlaybackStatus"), QStringLiteral("Paused")},
                                       {QStringLiteral("Metadata"), metadane},
                                       {QStringLiteral("Position"), QStringLiteral("nie liczba")}});
    // Stops the test before the reply is dereferenced, since an error comes without one.
    ASSERT_FALSE(wynik.blad);
    const auto& d = *wynik.odpowiedz;
    // Items count from 1, so a full reply runs from 1 to 11. The assertion ends the test before an
    // index could pass the end.
    ASSERT_EQ(d.numberOfItems(), 11);
    EXPECT_EQ(d.descriptorAtIndex(1)->stringValue(), QStringLiteral("paused"));
    EXPECT_EQ(d.descriptorAtIndex(7)->doubleValue(), 0.0);
    EXPECT_EQ(d.descriptorAtIndex(8)->doubleValue(), 0.0);
    EXPECT_FALSE(d.descriptorAtIndex(9)->booleanValue());
    EXPECT_FALSE(d.descriptorAtIndex(10)->booleanValue());
    // Of the defaults checked here this is the one number that is not zero: 50.
    EXPECT_EQ(d.descriptorAtIndex(11)->int32Value(), 50);

    // No status at all reads as stopped; no metadata is no current track.
    const auto bezStanu = odpowiedzOdczytu(Rola::music, {{QStringLiteral("Metadata"), metadane}});
    ASSERT_TRUE(bezStanu.odpowiedz);
    // A stopped player gives a list of one item even though metadata was supplied.
    EXPECT_EQ(bezStanu.odpowiedz->numberOfItems(), 1);
    // A playing state does not help without metadata: the outcome is an error number, not a
    // shorter list.
    const auto bezMetadanych = odpowiedzOdczytu(
        Rola::spotify, {{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")}});
    EXPECT_EQ(bezMetadanych.numerBledu, std::optional<int>(platforma::bladBrakObiektu));
}

// Shuffle and LoopStatus as players should never send them: of another D-Bus type or with
// a value the protocol does not name. Each reads as off, as a missing one does.
TEST(OdpowiedzOdczytu, LosowoIPowtarzanieInnegoTypuToWylaczone) {
    // One property to add to an otherwise valid reply, and whether its flag should then read as
    // on.
    struct Przypadek {
        const char* nazwa;
        const char* klucz;
        QVariant wartosc;
        bool wlaczone;
    };
    // The C++ type of each value becomes the type stored in the QVariant. QVariant::toBool would
    // turn the int 1 and the text "true" into true, so those rows hold only if the stored type is
    // examined before the value.
    const Przypadek przypadki[] = {
        {"shuffle true", "Shuffle", true, true},
        {"shuffle false", "Shuffle", false, false},
        {"shuffle as NaN", "Shuffle", std::numeric_limits<double>::quiet_NaN(), false},
        {"shuffle as int32 1", "Shuffle", 1, false},
        {"shuffle as text", "Shuffle", QStringLiteral("true"), false},
        {"loop Track", "LoopStatus", QStringLiteral("Track"), true},
        {"loop Playlist", "LoopStatus", QStringLiteral("Playlist"), true},
        {"loop None", "LoopStatus", QStringLiteral("None"), false},
        {"loop as int32", "LoopStatus", 2, false},
        {"loop as unknown text", "LoopStatus", QStringLiteral("Forever"), false},
        {"loop as Boolean", "LoopStatus", true, false},
    };
    const QVariantMap metadane{{QStringLiteral("xesam:title"), QStringLiteral("T")}};
    for (const Przypadek& p : przypadki) {
        // The rows share the assertions below, so the trace tells which one failed.
        SCOPED_TRACE(p.nazwa);
        const QString klucz = QString::fromLatin1(p.klucz);
        const auto wynik = odpowiedzOdczytu(
            Rola::music, {{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")},
                          {QStringLiteral("Metadata"), metadane},
                          {klucz, p.wartosc}});
        ASSERT_TRUE(wynik.odpowiedz);
        // Shuffle is item 9 and repeat is item 10. Track and Playlist both end as the same true,
        // since the reply has just one flag for repeating.
        const int pozycja = klucz == QLatin1String("Shuffle") ? 9 : 10;
        EXPECT_EQ(wynik.odpowiedz->descriptorAtIndex(pozycja)->booleanValue(), p.wlaczone);
    }
}

// Bus errors fall into groups: nobody behind the name, no answer in time, and a member the player
// does not support. Errors outside these groups, such as AccessDenied, get the general
// bladOdtwarzacza.
TEST(NumerBledu, BledyBusaNaNumerySkryptow) {
    const std::vector<std::pair<QDBusError::ErrorType, int>> przypadki{
        {QDBusError::ServiceUnknown, platforma::bladAplikacjaNieDziala},
        {QDBusError::Disconnected, platforma::bladAplikacjaNieDziala},
        {QDBusError::NoReply, platforma::bladCzasMinal},
        {QDBusError::Timeout, platforma::bladCzasMinal},
        {QDBusError::UnknownMethod, platforma::bladNieobslugiwane},
        {QDBusError::PropertyReadOnly, platforma::bladNieobslugiwane},
        {QDBusError::AccessDenied, bladOdtwarzacza},
        {QDBusError::Failed, bladOdtwarzacza},
    };
    for (const auto& [typ, numer] : przypadki) {
        EXPECT_EQ(numerBledu(QDBusError(typ, QStringLiteral("x"))), numer)
            << QDBusError::errorString(typ).toStdString();
    }
    // QDBusError has no type of its own for this error, so it cannot join the table above. Built
    // from a message, the error keeps its D-Bus name, and that name has to decide the number.
    const QDBusMessage bezWlasciciela = QDBusMessage::createError(
        QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"), QStringLiteral("x"));
    EXPECT_EQ(numerBledu(QDBusError(bezWlasciciela)), platforma::bladAplikacjaNieDziala);
}

} // namespace
