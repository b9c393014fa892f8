// The real thing: mpv with its MPRIS plugin plays a short generated file
// (null audio output), read and commanded in the Music role.
#include "Tandorn/platform/mpris/RozpoznanieSkryptu.h"
#include "tests/mpris/SrodowiskoMpris.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace platforma;
using namespace platforma::mpris;

namespace {

const QString wtyczkaMpris = QStringLiteral("/usr/lib/mpv-mpris/mpris.so");

class Mpv : public SrodowiskoMpris {
protected:
    void SetUp() override {
        SrodowiskoMpris::SetUp();
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(QFile::exists(wtyczkaMpris)) << "mpv-mpris is not installed";
        plik = katalog.filePath(QStringLiteral("sinus.ogg"));
        // 30 s of a quiet 440 Hz tone with title, artist and album tags.
        const int sox = QProcess::execute(
            QStringLiteral("sox"),
            {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
             QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("--comment"),
             QStringLiteral("TITLE=Sinus testowy"), QStringLiteral("--add-comment"),
             QStringLiteral("ARTIST=Tandorn"), QStringLiteral("--add-comment"),
             QStringLiteral("ALBUM=Próby"), plik, QStringLiteral("synth"), QStringLiteral("30"),
             QStringLiteral("sine"), QStringLiteral("440"), QStringLiteral("vol"),
             QStringLiteral("0.1")});
        ASSERT_EQ(sox, 0) << "sox could not write the test file";

        mpv.setProgram(QStringLiteral("mpv"));
        mpv.setArguments({QStringLiteral("--no-config"), QStringLiteral("--script=") + wtyczkaMpris,
                          QStringLiteral("--ao=null"), QStringLiteral("--no-video"),
                          QStringLiteral("--no-terminal"), QStringLiteral("--keep-open=yes"),
                          plik});
        mpv.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mpv.start();
        ASSERT_TRUE(mpv.waitForStarted(5000)) << "mpv did not start";
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                return rejestr->adresy()
                    ->nazwa(Rola::music)
                    .startsWith(QStringLiteral("org.mpris.MediaPlayer2.mpv"));
            },
            10000))
            << "mpv did not appear on the bus";
    }
    void TearDown() override {
        mpv.terminate();
        if (!mpv.waitForFinished(5000)) {
            mpv.kill();
            mpv.waitForFinished(5000);
        }
        SrodowiskoMpris::TearDown();
    }

    // Reads Music until `warunek` holds for the reply's items (1-based), or 5 s pass.
    std::optional<Deskryptor>
    czekajNaOdczyt(const std::function<bool(const Deskryptor&)>& warunek) {
        std::optional<Deskryptor> ostatni;
        // The last reading is returned either way; the caller's checks say what was wrong.
        [[maybe_unused]] const bool spelniony = QTest::qWaitFor(
            [&] {
                const auto wynik = wykonaj(skryptOdczytu(Rola::music));
                if (wynik.blad || !wynik.odpowiedz || wynik.odpowiedz->numberOfItems() != 11) {
                    return false;
                }
                ostatni = wynik.odpowiedz;
                return warunek(*ostatni);
            },
            5000);
        return ostatni;
    }
    static QString tekst(const Deskryptor& d, int i) {
        return d.descriptorAtIndex(i)->stringValue().value_or(QString());
    }
    static double liczba(const Deskryptor& d, int i) {
        return d.descriptorAtIndex(i)->doubleValue();
    }

    QTemporaryDir katalog;
    QString plik;
    QProcess mpv;
};

TEST_F(Mpv, OdczytIPoleceniaDocierajaDoOdtwarzacza) {
    const QString music = QString::fromLatin1(idMusic);
    EXPECT_TRUE(rejestr->dziala(music));

    // mpv is on the bus before its file is loaded; the file's tags come a moment later.
    auto odczyt = czekajNaOdczyt([](const Deskryptor& d) {
        return tekst(d, 1) == QLatin1String("playing") &&
               tekst(d, 3) == QLatin1String("Sinus testowy");
    });
    ASSERT_TRUE(odczyt);
    EXPECT_EQ(tekst(*odczyt, 1), QStringLiteral("playing"));
    EXPECT_FALSE(tekst(*odczyt, 2).isEmpty());
    EXPECT_EQ(tekst(*odczyt, 3), QStringLiteral("Sinus testowy"));
    EXPECT_EQ(tekst(*odczyt, 4), QStringLiteral("Tandorn"));
    EXPECT_EQ(tekst(*odczyt, 5), QStringLiteral("Próby"));
    EXPECT_EQ(tekst(*odczyt, 6), QString());
    EXPECT_NEAR(liczba(*odczyt, 7), 30000.0, 50.0);
    EXPECT_GE(liczba(*odczyt, 8), 0.0);
    EXPECT_EQ(odczyt->descriptorAtIndex(11)->int32Value(), 100);

    // Play/pause, both ways.
    EXPECT_FALSE(wykonaj(polecenie(idMusic, QStringLiteral("playpause"))).blad);
    odczyt =
        czekajNaOdczyt([](const Deskryptor& d) { return tekst(d, 1) == QLatin1String("paused"); });
    ASSERT_TRUE(odczyt);
    EXPECT_EQ(tekst(*odczyt, 1), QStringLiteral("paused"));
    EXPECT_FALSE(wykonaj(polecenie(idMusic, QStringLiteral("playpause"))).blad);
    odczyt =
        czekajNaOdczyt([](const Deskryptor& d) { return tekst(d, 1) == QLatin1String("playing"); });
    EXPECT_EQ(tekst(*odczyt, 1), QStringLiteral("playing"));

    // Seek.
    EXPECT_FALSE(wykonaj(polecenie(idMusic, QStringLiteral("set player position to 20"))).blad);
    odczyt = czekajNaOdczyt([](const Deskryptor& d) { return liczba(d, 8) >= 19.5; });
    EXPECT_NEAR(liczba(*odczyt, 8), 20.0, 2.0);

    // Volume.
    EXPECT_FALSE(wykonaj(polecenie(idMusic, QStringLiteral("set sound volume to 40"))).blad);
    odczyt = czekajNaOdczyt(
        [](const Deskryptor& d) { return d.descriptorAtIndex(11)->int32Value() == 40; });
    EXPECT_EQ(odczyt->descriptorAtIndex(11)->int32Value(), 40);

    // Repeat.
    EXPECT_FALSE(wykonaj(polecenie(idMusic, QStringLiteral("set song repeat to all"))).blad);
    odczyt =
        czekajNaOdczyt([](const Deskryptor& d) { return d.descriptorAtIndex(10)->booleanValue(); });
    EXPECT_TRUE(odczyt->descriptorAtIndex(10)->booleanValue());

    // No artwork in the file: nothing to give.
    EXPECT_EQ(opisOdpowiedzi(wykonaj(skryptOkladkiMusic())), QStringLiteral("error -1728"));

    // Quitting is the registry's quit notification.
    QSignalSpy zakonczone(rejestr.get(), &RejestrAplikacji::zakonczona);
    mpv.terminate();
    ASSERT_TRUE(mpv.waitForFinished(5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rejestr->dziala(music); }, 5000));
    EXPECT_FALSE(zakonczone.isEmpty());
    EXPECT_EQ(opisOdpowiedzi(wykonaj(skryptOdczytu(Rola::music))), QStringLiteral("error -600"));
}

} // namespace
