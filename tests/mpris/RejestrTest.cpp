// The running-applications registry over the bus: launches, quits, which
// name is addressed, process ids and the players' notifications.
#include "Tandorn/platform/mpris/OdtwarzaczeMpris.h"
#include "Tandorn/platform/mpris/RozpoznanieSkryptu.h"
#include "tests/mpris/SrodowiskoMpris.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QSignalSpy>
#include <QTest>

using namespace platforma;
using namespace platforma::mpris;

namespace {

const QVariantMap gra{{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")}};
// A player that plays when it appears takes the music role; these do not.
const QVariantMap pauza{{QStringLiteral("PlaybackStatus"), QStringLiteral("Paused")}};

using Rejestr = SrodowiskoMpris;

TEST_F(Rejestr, UruchomienieIZakonczenieOdtwarzacza) {
    QSignalSpy uruchomione(rejestr.get(), &RejestrAplikacji::uruchomiona);
    QSignalSpy zakonczone(rejestr.get(), &RejestrAplikacji::zakonczona);
    const QString spotify = QString::fromLatin1(idSpotify);
    EXPECT_FALSE(rejestr->dziala(spotify));

    auto gracz = uruchom(QStringLiteral("org.mpris.MediaPlayer2.spotify.instance77"), gra);
    EXPECT_TRUE(rejestr->dziala(spotify));
    EXPECT_FALSE(rejestr->dziala(QString::fromLatin1(idMusic)));
    ASSERT_EQ(uruchomione.size(), 1);
    EXPECT_EQ(uruchomione.at(0).at(0).toString(), spotify);

    gracz.reset();
    ASSERT_TRUE(czekajNaAdres(Rola::spotify, QString()));
    EXPECT_FALSE(rejestr->dziala(spotify));
    ASSERT_EQ(zakonczone.size(), 1);
    EXPECT_EQ(zakonczone.at(0).at(0).toString(), spotify);
}

TEST_F(Rejestr, InneNazwyNieSaOdtwarzaczami) {
    QSignalSpy uruchomione(rejestr.get(), &RejestrAplikacji::uruchomiona);
    QDBusConnection::sessionBus().registerService(QStringLiteral("org.example.NieOdtwarzacz"));
    // A player launched afterwards is the first thing the registry reports.
    const auto gracz = uruchom(QStringLiteral("org.mpris.MediaPlayer2.po"), gra);
    ASSERT_EQ(uruchomione.size(), 1);
    EXPECT_EQ(uruchomione.at(0).at(0).toString(), QString::fromLatin1(idMusic));
    QDBusConnection::sessionBus().unregisterService(QStringLiteral("org.example.NieOdtwarzacz"));
}

// While none has played, the first name in name order is addressed, and
// stays so while it lives even when a name that sorts earlier appears.
TEST_F(Rejestr, AdresowanaNazwaTrwaPokiZyje) {
    QSignalSpy uruchomione(rejestr.get(), &RejestrAplikacji::uruchomiona);
    auto zeta = uruchom(QStringLiteral("org.mpris.MediaPlayer2.zeta"), pauza);
    const auto alfa = std::make_unique<GospodarzOdtwarzacza>(
        QStringLiteral("org.mpris.MediaPlayer2.alfa"), pauza);
    ASSERT_TRUE(QTest::qWaitFor([&] { return uruchomione.size() == 2; }, 5000));
    EXPECT_EQ(rejestr->adresy()->nazwa(Rola::music), QStringLiteral("org.mpris.MediaPlayer2.zeta"));

    zeta.reset();
    EXPECT_TRUE(czekajNaAdres(Rola::music, QStringLiteral("org.mpris.MediaPlayer2.alfa")));
    EXPECT_TRUE(rejestr->dziala(QString::fromLatin1(idMusic)));
}

// Returns once everything the bus sent before now has been handled: the bus
// answers in order, so its answer to a question asked now comes after them.
bool czekajNaBus() {
    QDBusPendingCallWatcher obserwator(
        QDBusConnection::sessionBus().asyncCall(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"))));
    bool gotowe = false;
    QObject::connect(&obserwator, &QDBusPendingCallWatcher::finished, [&] { gotowe = true; });
    return QTest::qWaitFor([&] { return gotowe; }, 5000);
}

// A player that leaves and comes back over and over is taken in once per
// window, its newest owner winning: one quit and one launch, not one per flap.
TEST_F(Rejestr, ZmianyWlascicielaSaPrzyjmowaneRazNaOkno) {
    // A window no test outlasts: it ends when the test says so.
    RejestrMpris wolny(QDBusConnection::sessionBus(), nullptr, 60.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wolny.gotowy(); }, 5000));
    QSignalSpy uruchomione(&wolny, &RejestrAplikacji::uruchomiona);
    QSignalSpy zakonczone(&wolny, &RejestrAplikacji::zakonczona);
    const QString music = QString::fromLatin1(idMusic);
    const QString nazwa = QStringLiteral("org.mpris.MediaPlayer2.migotanie");

    // The first change after a quiet window is taken in at once.
    auto gracz = uruchom(nazwa, gra);
    ASSERT_TRUE(QTest::qWaitFor([&] { return uruchomione.size() == 1; }, 5000));
    EXPECT_TRUE(wolny.dziala(music));

    for (int i = 0; i < 20; ++i) {
        gracz.reset();
        gracz = std::make_unique<GospodarzOdtwarzacza>(nazwa, gra);
        ASSERT_TRUE(gracz->zarejestrowany());
    }
    ASSERT_TRUE(czekajNaBus());
    EXPECT_EQ(uruchomione.size(), 1);
    EXPECT_EQ(zakonczone.size(), 0);
    EXPECT_TRUE(wolny.dziala(music));

    // At the window's end: the newest owner, another connection, took the name over.
    wolny.zakonczOknoZmianTeraz();
    EXPECT_EQ(zakonczone.size(), 1);
    EXPECT_EQ(uruchomione.size(), 2);
    EXPECT_EQ(wolny.adresy()->nazwa(Rola::music), nazwa);

    // Its quit, in the window that opened then, is taken in at that window's end.
    gracz.reset();
    ASSERT_TRUE(czekajNaBus());
    EXPECT_TRUE(wolny.dziala(music));
    wolny.zakonczOknoZmianTeraz();
    EXPECT_FALSE(wolny.dziala(music));
    EXPECT_EQ(zakonczone.size(), 2);
    EXPECT_EQ(uruchomione.size(), 2);
}

// A name taken over by another process stays addressed: the old player quit,
// the new one launched under the same name.
TEST_F(Rejestr, PrzejecieNazwyZachowujeAdres) {
    const QString nazwa = QStringLiteral("org.mpris.MediaPlayer2.przejecie");
    const auto zajmij = [&](const QString& polaczenie,
                            QDBusConnectionInterface::ServiceQueueOptions kolejka,
                            QDBusConnectionInterface::ServiceReplacementOptions zastapienie) {
        QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, polaczenie);
        return bus.interface()->registerService(nazwa, kolejka, zastapienie).value();
    };
    ASSERT_EQ(zajmij(QStringLiteral("pierwszy"), QDBusConnectionInterface::DontQueueService,
                     QDBusConnectionInterface::AllowReplacement),
              QDBusConnectionInterface::ServiceRegistered);
    ASSERT_TRUE(czekajNaAdres(Rola::music, nazwa));
    const auto wczesniejsza =
        std::make_unique<GospodarzOdtwarzacza>(QStringLiteral("org.mpris.MediaPlayer2.aaa"), pauza);
    QSignalSpy uruchomione(rejestr.get(), &RejestrAplikacji::uruchomiona);
    QSignalSpy zakonczone(rejestr.get(), &RejestrAplikacji::zakonczona);
    ASSERT_TRUE(QTest::qWaitFor([&] { return uruchomione.size() == 1; }, 5000));

    ASSERT_EQ(zajmij(QStringLiteral("drugi"), QDBusConnectionInterface::ReplaceExistingService,
                     QDBusConnectionInterface::DontAllowReplacement),
              QDBusConnectionInterface::ServiceRegistered);
    ASSERT_TRUE(QTest::qWaitFor([&] { return uruchomione.size() == 2; }, 5000));
    EXPECT_EQ(zakonczone.size(), 1);
    EXPECT_EQ(rejestr->adresy()->nazwa(Rola::music), nazwa);

    QDBusConnection::disconnectFromBus(QStringLiteral("drugi"));
    QDBusConnection::disconnectFromBus(QStringLiteral("pierwszy"));
    EXPECT_TRUE(czekajNaAdres(Rola::music, QStringLiteral("org.mpris.MediaPlayer2.aaa")));
}

// Players already on the bus when the registry starts are found, in name order.
TEST_F(Rejestr, ZnajdujeOdtwarzaczeJuzDzialajace) {
    const GospodarzOdtwarzacza b(QStringLiteral("org.mpris.MediaPlayer2.bbb"), gra);
    const GospodarzOdtwarzacza a(QStringLiteral("org.mpris.MediaPlayer2.aaa"), gra);
    const GospodarzOdtwarzacza s(QStringLiteral("org.mpris.MediaPlayer2.spotify"), gra);
    RejestrMpris nowy(QDBusConnection::sessionBus());
    ASSERT_TRUE(QTest::qWaitFor([&] { return nowy.dziala(QString::fromLatin1(idMusic)); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return nowy.dziala(QString::fromLatin1(idSpotify)); }, 5000));
    EXPECT_EQ(nowy.adresy()->nazwa(Rola::music), QStringLiteral("org.mpris.MediaPlayer2.aaa"));
}

TEST_F(Rejestr, ZnaProcesOdtwarzacza) {
    QSignalSpy procesy(rejestr.get(), &RejestrMpris::procesyZmienione);
    const auto gracz = uruchom(QStringLiteral("org.mpris.MediaPlayer2.proces"), gra);
    const qint64 pid = QCoreApplication::applicationPid();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !procesy.isEmpty(); }, 5000));
    EXPECT_EQ(rejestr->identyfikatorProcesu(pid), QString::fromLatin1(idMusic));
    EXPECT_EQ(rejestr->adresy()->procesy(QString::fromLatin1(idMusic)), QList<qint64>{pid});
    EXPECT_TRUE(rejestr->identyfikatorProcesu(pid + 1).isEmpty());
    const auto zapytanie = rejestr->zapytanieOProces();
    EXPECT_EQ(zapytanie(pid), std::optional<QString>(QString::fromLatin1(idMusic)));
    EXPECT_EQ(zapytanie(pid + 1), std::nullopt);
}

TEST_F(Rejestr, SygnalyOdtwarzaczaToJegoPowiadomienia) {
    const auto music = uruchom(QStringLiteral("org.mpris.MediaPlayer2.glosny"), gra);
    const auto spotify = uruchom(QStringLiteral("org.mpris.MediaPlayer2.spotify"), gra);
    const auto drugi =
        std::make_unique<GospodarzOdtwarzacza>(QStringLiteral("org.mpris.MediaPlayer2.zzz"), pauza);
    QSignalSpy powiadomienia(rejestr.get(), &RejestrAplikacji::powiadomienie);

    // A player that is not the addressed one is not the Music player.
    drugi->wyslijZmianeWlasciwosci();
    // Nor is a change of the addressed player's other interfaces (the bus
    // does not even send it).
    music->wyslijZmianeWlasciwosci(QStringLiteral("org.mpris.MediaPlayer2"),
                                   {{QStringLiteral("CanRaise"), false}});
    QTest::qWait(200);
    EXPECT_TRUE(powiadomienia.isEmpty());

    music->wyslijZmianeWlasciwosci();
    ASSERT_TRUE(QTest::qWaitFor([&] { return powiadomienia.size() == 1; }, 5000));
    EXPECT_EQ(powiadomienia.at(0).at(0).toString(), QString::fromLatin1(powiadomienieMusic));

    music->wyslijPrzesuniecie(5'000'000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return powiadomienia.size() == 2; }, 5000));
    EXPECT_EQ(powiadomienia.at(1).at(0).toString(), QString::fromLatin1(powiadomienieMusic));

    spotify->wyslijZmianeWlasciwosci();
    ASSERT_TRUE(QTest::qWaitFor([&] { return powiadomienia.size() == 3; }, 5000));
    EXPECT_EQ(powiadomienia.at(2).at(0).toString(), QString::fromLatin1(powiadomienieSpotify));
}

} // namespace

namespace {

TEST(OdtwarzaczeMprisTest, RejestrIUruchamiaczPowstajaRazem) {
    OdtwarzaczeMpris odtwarzacze;
    EXPECT_TRUE(odtwarzacze.uruchamiacz().utworz(skryptOkladkiMusic()));
    EXPECT_FALSE(odtwarzacze.rejestr().dziala(QString::fromLatin1(idMusic)));
}

} // namespace
