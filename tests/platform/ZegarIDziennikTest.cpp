#include "Tandorn/platform/Dziennik.h"
#include "Tandorn/platform/OpoznionaPraca.h"
#include "Tandorn/platform/Zegar.h"
#include "tests/support/PrzechwytDziennika.h"
#include "tests/support/ZegarTestowy.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>

#include <gtest/gtest.h>

TEST(Zegar, TestClockMovesOnlyWhenToldAndTheSystemClockRuns) {
    ZegarTestowy zegar(QDateTime(QDate(2030, 5, 1), QTime(8, 0), Qt::UTC), 5.0);
    const platforma::Zegar& z = zegar;
    EXPECT_DOUBLE_EQ(z.monotoniczne(), 5.0);
    zegar.przesun(86400.0);
    EXPECT_DOUBLE_EQ(z.monotoniczne(), 86405.0);
    EXPECT_EQ(z.teraz(), QDateTime(QDate(2030, 5, 2), QTime(8, 0), Qt::UTC));
    // Setting the wall clock back leaves the monotonic clock alone.
    zegar.przesun(-60.0);
    EXPECT_DOUBLE_EQ(z.monotoniczne(), 86405.0);

    const platforma::Zegar& system = platforma::zegarSystemu();
    const double przed = system.monotoniczne();
    EXPECT_GE(system.monotoniczne(), przed);
    EXPECT_LE(std::abs(system.teraz().secsTo(QDateTime::currentDateTimeUtc())), 1);
}

TEST(Dziennik, CaptureReceivesFormattedLines) {
    PrzechwytDziennika dziennik;
    platforma::logujf("Tandorn: korektor działa (procesy odtwarzaczy: %lu, %.0f Hz)", 2UL, 48000.0);
    ASSERT_EQ(dziennik.linie().size(), 1);
    EXPECT_EQ(dziennik.linie().front(),
              QStringLiteral("Tandorn: korektor działa (procesy odtwarzaczy: 2, 48000 Hz)"));
}

TEST(OpoznionaPraca, RunsOnceAndCanBeCancelledOrReplaced) {
    platforma::OpoznionaPraca praca;
    int ile = 0;
    praca.zaplanuj(0.01, [&] { ile += 1; });
    praca.zaplanuj(0.01, [&] { ile += 10; });
    EXPECT_TRUE(praca.czeka());
    QElapsedTimer t;
    t.start();
    while (praca.czeka() && t.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_EQ(ile, 10);

    praca.zaplanuj(0.0, [&] { ile += 100; });
    praca.anuluj();
    QCoreApplication::processEvents();
    EXPECT_FALSE(praca.czeka());
    EXPECT_EQ(ile, 10);
}

TEST(OpoznionaPraca, PendingWorkCanBeRunAtOnceAndOnlyOnce) {
    platforma::OpoznionaPraca praca;
    int ile = 0;
    EXPECT_EQ(praca.opoznienie(), 0.0);
    praca.zaplanuj(0.8, [&] { ++ile; });
    EXPECT_DOUBLE_EQ(praca.opoznienie(), 0.8);
    praca.wykonajTeraz();
    EXPECT_EQ(ile, 1);
    EXPECT_FALSE(praca.czeka());
    praca.wykonajTeraz();
    EXPECT_EQ(ile, 1);
}
