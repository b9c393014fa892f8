#include "KorektorTestowy.h"
#include "Pomiary.h"
#include "SerwerDzwiekuTestowy.h"
#include "tests/support/PrzechwytDziennika.h"

#include "Tandorn/platform/pulse/SprzatanieOdbiornikow.h"
#include "Tandorn/platform/pulse/ZapytaniaPulse.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QUuid>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

using namespace platforma;
using namespace platforma::pulse;

namespace {

class StraznikTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString powod;
        ASSERT_TRUE(serwer.uruchom(&powod)) << powod.toStdString();
        ASSERT_EQ(kontrola.polacz(), 0);
        gracz.emplace(serwer, QStringLiteral("spotify"), 1000, 0.4);
        ASSERT_TRUE(gracz->czekajNaStrumien());
    }

    bool graNa(const QString& odbiornik) {
        return wszystkieNa(kontrola, gracz->pid(), odbiornik, 1);
    }
    bool jest(const QString& odbiornik) {
        return pulse::odbiornik(kontrola, odbiornik).has_value();
    }

    SerwerDzwiekuTestowy serwer;
    PetlaPulse kontrola;               // the test's own view of the server
    std::optional<GraczTestowy> gracz; // once the server runs
};

} // namespace

TEST_F(StraznikTest, ZabityWlascicielOddajeOdtwarzaczaWSekunde) {
    QProcess wlasciciel;
    wlasciciel.setProcessEnvironment(serwer.srodowisko());
    wlasciciel.start(QStringLiteral(TANDORN_WLASCICIEL_TESTOWY),
                     {QStringLiteral(TANDORN_STRAZNIK), QString::number(gracz->pid())});
    ASSERT_TRUE(QTest::qWaitFor([&] { return wlasciciel.canReadLine(); }, 5000))
        << wlasciciel.readAllStandardError().toStdString();
    const QList<QByteArray> linia = wlasciciel.readLine().trimmed().split(' ');
    ASSERT_EQ(linia.size(), 3);
    const QString prywatny = QString::fromUtf8(linia[1]);
    const auto straznik = static_cast<pid_t>(linia[2].toInt());
    ASSERT_GT(straznik, 0) << "no guardian started";
    ASSERT_TRUE(QTest::qWaitFor([&] { return graNa(prywatny); }, 5000));
    // A session of its own: what a terminal sends the owner's group misses it.
    EXPECT_EQ(getsid(straznik), straznik);

    QElapsedTimer czas;
    czas.start();
    wlasciciel.kill();
    // Within a second, no restart of the owner needed: the player sounds on
    // the default sink again and no private sink is left.
    const bool oddany =
        QTest::qWaitFor([&] { return graNa(QStringLiteral("proba")) && !jest(prywatny); }, 1000);
    std::cout << "[ pomiar ] SIGKILL of the owner to the player back on the default sink: "
              << czas.elapsed() << " ms\n";
    EXPECT_TRUE(oddany) << "after " << czas.elapsed() << " ms";
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return graNa(QStringLiteral("proba")) && !jest(prywatny); }, 3000));
    // Its work done, the guardian leaves.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !procesZyje(straznik); }, 3000));
    wlasciciel.waitForFinished(1000);
}

TEST_F(StraznikTest, ZwolnionyStraznikOdchodziINieRuszaNastepnegoOdbiornika) {
    SprzetPulse sprzet;
    sprzet.straznik().ustawProgram(QStringLiteral(TANDORN_STRAZNIK));
    const auto procesy = std::vector<IdObiektuAudio>{static_cast<IdObiektuAudio>(gracz->pid())};
    // The wave alone makes no private sink and starts no guardian.
    OpisTapu globalny;
    globalny.uuid = QUuid::createUuid();
    IdObiektuAudio tap = 0;
    ASSERT_EQ(sprzet.utworzTap(globalny, &tap), 0);
    EXPECT_EQ(sprzet.straznik().pid(), -1);

    auto pierwszy = std::make_unique<KorektorTestowy>(sprzet);
    ASSERT_EQ(pierwszy->wlacz(procesy), 0);
    const pid_t straznik1 = sprzet.straznik().pid();
    ASSERT_GT(straznik1, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return graNa(pierwszy->odbiornik()); }, 5000));

    // Off and at once on again: the first guardian is released and must not
    // take the new sink of the same process for one left behind.
    pierwszy.reset();
    KorektorTestowy drugi(sprzet);
    ASSERT_EQ(drugi.wlacz(procesy), 0);
    const pid_t straznik2 = sprzet.straznik().pid();
    EXPECT_GT(straznik2, 0);
    EXPECT_NE(straznik2, straznik1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !procesZyje(straznik1); }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return graNa(drugi.odbiornik()); }, 5000));
    EXPECT_TRUE(jest(drugi.odbiornik()));
    EXPECT_TRUE(procesZyje(straznik2));

    // A guardian killed meanwhile is replaced with the next private sink.
    kill(straznik2, SIGKILL);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !procesZyje(straznik2); }, 3000));
    KorektorTestowy trzeci(sprzet);
    ASSERT_EQ(trzeci.wlacz({1}), 0); // a process without streams: a sink with nothing on it
    const pid_t straznik3 = sprzet.straznik().pid();
    EXPECT_GT(straznik3, 0);
    EXPECT_NE(straznik3, straznik2);

    // The second off: the player comes back, and the guardian watches on
    // while a private sink is left.
    const QString odbiornik2 = drugi.odbiornik();
    drugi.wylacz();
    EXPECT_TRUE(QTest::qWaitFor([&] { return graNa(QStringLiteral("proba")); }, 2000));
    // The unload is sent without waiting; PipeWire shows it some ms after the moves.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !jest(odbiornik2); }, 2000));
    EXPECT_EQ(sprzet.straznik().pid(), straznik3);
    EXPECT_TRUE(procesZyje(straznik3));
    // The last off: the guardian leaves.
    trzeci.wylacz();
    EXPECT_EQ(sprzet.straznik().pid(), -1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !procesZyje(straznik3); }, 3000));
    EXPECT_EQ(sprzet.zniszczTap(tap), 0);
}

TEST_F(StraznikTest, BezProgramuStraznikaKorektorDziala) {
    const QString nieWykonywalny =
        serwer.srodowisko().value(QStringLiteral("HOME")) + QStringLiteral("/tandorn-straznik");
    QFile plik(nieWykonywalny);
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.write("#!/bin/sh\n");
    plik.close();
    for (const QString& program :
         {QStringLiteral("/nonexistent/tandorn-straznik"), nieWykonywalny}) {
        SCOPED_TRACE(program.toStdString());
        PrzechwytDziennika dziennik;
        SprzetPulse sprzet;
        sprzet.straznik().ustawProgram(program);
        KorektorTestowy korektor(sprzet);
        ASSERT_EQ(korektor.wlacz({static_cast<IdObiektuAudio>(gracz->pid())}), 0);
        EXPECT_EQ(sprzet.straznik().pid(), -1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return graNa(korektor.odbiornik()); }, 5000));
        const QStringList linie = dziennik.linie().filter(QStringLiteral("strażnika"));
        EXPECT_EQ(linie.size(), 1) << linie.join(QLatin1Char('\n')).toStdString();
        korektor.wylacz();
        EXPECT_TRUE(QTest::qWaitFor([&] { return graNa(QStringLiteral("proba")); }, 2000));
    }
}

TEST(SprzatanieOdbiornikow, OdbiornikWlascicielaIZombieJakoPorzucony) {
    // A process that has ended but is not reaped yet (a zombie) never gives
    // its sinks back: its sinks count as left behind.
    const pid_t dziecko = fork();
    ASSERT_GE(dziecko, 0);
    if (dziecko == 0) {
        _exit(0);
    }
    const int64_t start = startProcesu(dziecko);
    ASSERT_GE(start, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return procesZombie(dziecko); }, 2000));
    const auto prywatny = [](int64_t pid, int64_t poczatek) {
        Odbiornik o;
        o.nazwa = QStringLiteral("Tandorn-x");
        o.modul = 7;
        o.pidTandornu = pid;
        o.startTandornu = poczatek;
        return o;
    };
    EXPECT_TRUE(porzucony(prywatny(dziecko, start)));
    EXPECT_FALSE(porzucony(prywatny(getpid(), startProcesu(getpid()))));
    waitpid(dziecko, nullptr, 0);

    struct Przypadek {
        Odbiornik odbiornik;
        bool wlasny;
    };
    const int64_t wlasnyStart = startProcesu(getpid());
    Odbiornik cudzy = prywatny(getpid(), wlasnyStart);
    cudzy.nazwa = QStringLiteral("glosniki");
    Odbiornik bezModulu = prywatny(getpid(), wlasnyStart);
    bezModulu.modul = PA_INVALID_INDEX;
    const std::vector<Przypadek> przypadki = {
        {prywatny(getpid(), wlasnyStart), true},
        // The same pid taken by a later process.
        {prywatny(getpid(), wlasnyStart + 1), false},
        {prywatny(getpid() + 1, wlasnyStart), false},
        {prywatny(getpid(), -1), false},
        {cudzy, false},
        {bezModulu, false},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(odbiornikProcesu(p.odbiornik, getpid(), wlasnyStart), p.wlasny)
            << p.odbiornik.nazwa.toStdString() << " " << p.odbiornik.pidTandornu << " "
            << p.odbiornik.startTandornu;
    }
}
