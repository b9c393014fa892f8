// The platform of the application put together: a player on the session bus
// that plays into the sound server is the Music application for the sound
// layer, and the engine's equalizer takes exactly that player's stream.
#include "Tandorn/app/PlatformaLinux.h"
#include "Tandorn/app/KorzenAplikacji.h"
#include "Tandorn/engine/RdzenSilnika.h"
#include "Tandorn/engine/SilnikFali.h"
#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/platform/RejestrAplikacji.h"
#include "Tandorn/platform/SprzetAudio.h"
#include "Tandorn/platform/mpris/OdtwarzaczeMpris.h"
#include "Tandorn/platform/pulse/SprzetPulse.h"
#include "Tandorn/settings/Ustawienia.h"
#include "tests/mpris/BusSesji.h"
#include "tests/pulse/Pomiary.h"
#include "tests/pulse/SerwerDzwiekuTestowy.h"
#include "tests/support/KoniecZRodzicem.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>

using namespace platforma;

// QString in test failures as text.
void PrintTo(const QString& tekst, std::ostream* os) {
    *os << '"' << tekst.toStdString() << '"';
}

namespace {

const QString wtyczkaMpris = QStringLiteral("/usr/lib/mpv-mpris/mpris.so");
const QString domyslny = QStringLiteral("proba");

class PlatformaLinuxTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString powod;
        ASSERT_TRUE(serwer.uruchom(&powod)) << powod.toStdString();
        ASSERT_FALSE(bus_sesji::adres().isEmpty()) << "no private session bus";
        ASSERT_TRUE(QFile::exists(wtyczkaMpris)) << "mpv-mpris is not installed";
        ASSERT_EQ(kontrola.polacz(), 0);
        auto linux = std::make_unique<PlatformaLinux>();
        platforma = linux.get();
        korzen = std::make_unique<KorzenAplikacji>(
            std::move(linux), katalog.filePath(QStringLiteral("ustawienia.json")));
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return platforma->odtwarzacze().rejestr().gotowy(); }, 10000));
    }
    void TearDown() override {
        mpv.kill();
        mpv.waitForFinished(5000);
        korzen.reset();
    }

    // mpv playing an endless quiet tone into the test server, not yet on
    // the bus: its MPRIS plugin is loaded later through its command socket.
    void uruchomMpv() {
        mpv.setProcessEnvironment(serwer.srodowisko());
        mpv.setProgram(QStringLiteral("mpv"));
        mpv.setArguments({QStringLiteral("--no-config"), QStringLiteral("--ao=pulse"),
                          QStringLiteral("--no-video"), QStringLiteral("--no-terminal"),
                          QStringLiteral("--input-ipc-server=") + gniazdo(),
                          QStringLiteral("av://lavfi:sine=frequency=440")});
        mpv.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        konczZRodzicem(mpv);
        mpv.start();
        ASSERT_TRUE(mpv.waitForStarted(5000)) << "mpv did not start";
    }
    // The player takes its name on the bus.
    bool wczytajWtyczkeMpris() {
        QLocalSocket polaczenie;
        const bool polaczone = QTest::qWaitFor(
            [&] {
                polaczenie.connectToServer(gniazdo());
                return polaczenie.waitForConnected(1000);
            },
            10000);
        if (!polaczone) {
            return false;
        }
        polaczenie.write(R"({"command":["load-script",")" + wtyczkaMpris.toUtf8() + "\"]}\n");
        while (!polaczenie.canReadLine() && polaczenie.waitForReadyRead(5000)) {
        }
        return polaczenie.readLine().contains(R"("error":"success")");
    }
    QString gniazdo() const { return katalog.filePath(QStringLiteral("mpv")); }

    // The sound layer's identifier of a process; "none" when it has no
    // stream on the server.
    std::optional<QString> identyfikator(qint64 pid) {
        std::optional<QString> id;
        if (platforma->sprzetPulse().identyfikatorPakietu(static_cast<IdObiektuAudio>(pid), &id) !=
            0) {
            return QStringLiteral("none");
        }
        return id;
    }

    SerwerDzwiekuTestowy serwer;
    pulse::PetlaPulse kontrola;
    QTemporaryDir katalog;
    PlatformaLinux* platforma = nullptr; // owned by the root
    std::unique_ptr<KorzenAplikacji> korzen;
    QProcess mpv;
};

TEST_F(PlatformaLinuxTest, OdtwarzaczZBusaJestMusicIKorektorBierzeTylkoJegoStrumien) {
    // The root hands the platform's services to the objects it makes.
    EXPECT_EQ(&korzen->uslugi().rejestr, &platforma->odtwarzacze().rejestr());
    EXPECT_EQ(&korzen->uslugi().skrypty, &platforma->odtwarzacze().uruchamiacz());
    EXPECT_EQ(platforma->sprzet(), &platforma->sprzetPulse());

    // Another program plays; it is no player, so the equalizer has nothing
    // to take and the engine captures everything.
    GraczTestowy inny(serwer, QStringLiteral("inny"), 1000, 0.1);
    ASSERT_TRUE(inny.czekajNaStrumien());
    TDSilnik& silnik = korzen->silnik();
    silnik.setKorektor(true);
    silnik.uruchom();
    ASSERT_EQ(silnik.stan(), 1);
    EXPECT_FALSE(silnik.korektorDziala());

    // The player's stream reaches the server before its name reaches the
    // bus. Its stream says only "mpv", so it is nobody yet.
    uruchomMpv();
    const auto pid = mpv.processId();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wszystkieNa(kontrola, pid, domyslny, 1); }, 10000));
    // The sound layer learns of the stream from the server's event, a moment
    // after the test's own connection saw it.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return identyfikator(pid) != QStringLiteral("none"); }, 2000));
    EXPECT_EQ(identyfikator(pid), std::nullopt);
    EXPECT_FALSE(QTest::qWaitFor([&] { return silnik.korektorDziala(); }, 500));

    // Once the bus says which process owns the player's name, the stream is
    // the Music application's and the engine moves to the equalizer tap.
    ASSERT_TRUE(wczytajWtyczkeMpris());
    EXPECT_TRUE(QTest::qWaitFor([&] { return silnik.korektorDziala(); }, 20000))
        << "the engine never took the player's stream";
    EXPECT_EQ(identyfikator(pid), QStringLiteral("com.apple.Music"));
    EXPECT_EQ(identyfikator(inny.pid()), std::nullopt);
    EXPECT_EQ(silnik.rdzen().tapniete, silnik::ZbiorProcesow{static_cast<IdObiektuAudio>(pid)});

    const QString prywatny = platforma->sprzetPulse().odbiornikTapu(silnik.rdzen().tapID);
    ASSERT_TRUE(prywatny.startsWith(QStringLiteral("Tandorn-"))) << prywatny.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return wszystkieNa(kontrola, pid, prywatny, 1); }, 10000));
    EXPECT_TRUE(wszystkieNa(kontrola, inny.pid(), domyslny, 1));

    // Gone with the root: the player plays on its own sink again.
    korzen.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return wszystkieNa(kontrola, pid, domyslny, 1); }, 10000));
}

// The equalizer switched on while a track plays, as the equalizer panel
// does it, with the real state object, engine and sound layer: the player's
// stream moves to the private sink quickly, the sound reaching the engine has
// no gap meanwhile, so the state's silence rule never suspends the equalizer.
TEST_F(PlatformaLinuxTest, KorektorWlaczonyPodczasGraniaZostajeIPrzejmujeOdtwarzacz) {
    uruchomMpv();
    const auto pid = mpv.processId();
    ASSERT_TRUE(wczytajWtyczkeMpris());
    ASSERT_TRUE(QTest::qWaitFor([&] { return wszystkieNa(kontrola, pid, domyslny, 1); }, 10000));

    Ustawienia& ustawienia = korzen->ustawienia();
    TDSilnik& silnik = korzen->silnik();
    Stan& stan = korzen->stan();
    stan.start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return stan.odczyt() && stan.odczyt()->gra && silnik.stan() == 1; }, 10000))
        << "the state never saw the player playing";
    // Long enough for the silence rule to be armed (it needs 4 s of playing).
    QTest::qWait(4500);
    ASSERT_FALSE(silnik.korektorDziala());

    QElapsedTimer zegar;
    zegar.start();
    ustawienia.setKorektor(true);
    stan.korektorDoSilnika();
    ASSERT_TRUE(silnik.korektorDziala());
    const QString prywatny = platforma->sprzetPulse().odbiornikTapu(silnik.rdzen().tapID);
    ASSERT_TRUE(prywatny.startsWith(QStringLiteral("Tandorn-")));
    double przejecie = -1;
    bool ciszaWSilniku = false;
    while (zegar.elapsed() < 4000) {
        QTest::qWait(5);
        ciszaWSilniku = ciszaWSilniku || !silnik.slychac();
        if (przejecie < 0 && wszystkieNa(kontrola, pid, prywatny, 1)) {
            przejecie = static_cast<double>(zegar.elapsed());
        }
    }
    std::cout << "[ pomiar ] switch to the player's stream on the private sink: " << przejecie
              << " ms\n";
    EXPECT_GE(przejecie, 0) << "the player's stream never moved";
    EXPECT_LT(przejecie, 1000);
    EXPECT_FALSE(ciszaWSilniku) << "the engine heard silence during the take-over";
    EXPECT_FALSE(stan.korektorWstrzymany());
    EXPECT_TRUE(stan.korektorDziala());
    EXPECT_TRUE(wszystkieNa(kontrola, pid, prywatny, 1));
    silnik.zatrzymaj();
}

} // namespace
