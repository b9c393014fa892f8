#include "Tandorn/app/JednaInstancja.h"
#include "tests/mpris/BusSesji.h"
#include "tests/support/KoniecZRodzicem.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A start of the test program that uses the rule as the application does.
class Start {
public:
    explicit Start(const QString& adresBusa = bus_sesji::adres(), QStringList argumenty = {}) {
        auto srodowisko = QProcessEnvironment::systemEnvironment();
        srodowisko.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adresBusa);
        srodowisko.remove(QStringLiteral("DISPLAY")); // no autolaunched bus
        proces_.setProcessEnvironment(srodowisko);
        proces_.setProgram(QStringLiteral(TANDORN_INSTANCJA_TESTOWA));
        proces_.setArguments(argumenty);
        konczZRodzicem(proces_);
        proces_.start();
    }
    ~Start() {
        if (proces_.state() != QProcess::NotRunning) {
            proces_.kill();
            proces_.waitForFinished(3000);
        }
    }
    // The next line it writes, or "" after 5 s.
    QString linia() {
        while (!proces_.canReadLine()) {
            if (!proces_.waitForReadyRead(5000)) {
                return {};
            }
        }
        return QString::fromUtf8(proces_.readLine()).trimmed();
    }
    // Its exit status once it ends by itself (-1 when it keeps running).
    int koniec() {
        if (!proces_.waitForFinished(5000) || proces_.exitStatus() != QProcess::NormalExit) {
            return -1;
        }
        return proces_.exitCode();
    }
    void zabij() {
        proces_.kill();
        proces_.waitForFinished(3000);
    }

private:
    QProcess proces_;
};

TEST(JednaInstancja, ASecondStartHandsOverAndEndsWithZero) {
    ASSERT_FALSE(bus_sesji::adres().isEmpty());
    Start pierwsza;
    ASSERT_EQ(pierwsza.linia(), QStringLiteral("pierwsza"));

    Start druga;
    EXPECT_EQ(druga.linia(), QStringLiteral("koniec 0"));
    EXPECT_EQ(druga.koniec(), 0);
    EXPECT_EQ(pierwsza.linia(), QStringLiteral("reopen"));

    Start trzecia;
    EXPECT_EQ(trzecia.koniec(), 0);
    EXPECT_EQ(pierwsza.linia(), QStringLiteral("reopen"));

    // Once the first one is gone the next start owns the session.
    pierwsza.zabij();
    Start czwarta;
    EXPECT_EQ(czwarta.linia(), QStringLiteral("pierwsza"));
}

// A start made while the first process tears down (its loop has ended, it
// still holds the name, it answers nothing) waits for the name and then runs:
// whether its call times out before the teardown ends (a start at once) or is
// still waiting when the first process lets its object go (a start 800 ms in,
// with 1.7 s of the 2 s call left when the 2.5 s teardown ends).
TEST(JednaInstancja, AStartDuringTheFirstOnesTeardownWaitsAndRuns) {
    ASSERT_FALSE(bus_sesji::adres().isEmpty());
    for (const int opoznienieMs : {0, 800}) {
        SCOPED_TRACE(opoznienieMs);
        Start pierwsza(bus_sesji::adres(), {QStringLiteral("--rozbiorka"), QStringLiteral("2500")});
        ASSERT_EQ(pierwsza.linia(), QStringLiteral("pierwsza"));
        ASSERT_EQ(pierwsza.linia(), QStringLiteral("rozbiorka"));
        QThread::msleep(opoznienieMs);
        Start druga;
        EXPECT_EQ(druga.linia(), QStringLiteral("pierwsza"));
        EXPECT_EQ(pierwsza.koniec(), 0);
        druga.zabij();
    }
}

TEST(JednaInstancja, WithoutASessionBusEveryStartRuns) {
    Start a(QStringLiteral("unix:path=/nonexistent/tandorn-bus"));
    Start b(QStringLiteral("unix:path=/nonexistent/tandorn-bus"));
    EXPECT_EQ(a.linia(), QStringLiteral("pierwsza"));
    EXPECT_EQ(b.linia(), QStringLiteral("pierwsza"));
}

TEST(JednaInstancja, AnOwnerThatDoesNotAnswerKeepsASecondCopyFromStarting) {
    // Something holds the name but serves no "Reopen".
    QDBusConnection obcy =
        QDBusConnection::connectToBus(bus_sesji::adres(), QStringLiteral("obcy"));
    ASSERT_TRUE(obcy.isConnected());
    ASSERT_EQ(
        obcy.interface()->registerService(QString::fromLatin1(JednaInstancja::kNazwa)).value(),
        QDBusConnectionInterface::ServiceRegistered);
    Start s;
    EXPECT_EQ(s.linia(), QStringLiteral("koniec 1"));
    EXPECT_EQ(s.koniec(), 1);
    obcy.interface()->unregisterService(QString::fromLatin1(JednaInstancja::kNazwa));
    QDBusConnection::disconnectFromBus(QStringLiteral("obcy"));
}

} // namespace
