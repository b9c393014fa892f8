#include "Tandorn/platform/Dziennik.h"
#include "Tandorn/platform/OpoznionaPraca.h"
#include "Tandorn/platform/Skupienie.h"
#include "Tandorn/platform/Zegar.h"
#include "tests/support/PrzechwytDziennika.h"
#include "tests/support/ZegarTestowy.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>
#include <string>
#include <vector>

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

// Steps of the repetition limit: the clock moves, then a line is offered;
// what the log writes for it (empty: dropped).
struct KrokDziennika {
    double przesun;
    const char* linia;
    const char* zapisane;
};

TEST(Dziennik, RepeatedLineIsWrittenOncePerWindowWithTheCountDropped) {
    const std::vector<KrokDziennika> kroki{
        {0.0, "A", "A"},
        {0.0, "A", ""},
        {1.0, "B", "B"}, // another text has a window of its own
        {2.0, "A", ""},
        {1.9, "A", ""},
        {0.1, "A", "A (i 3 takich samych pominiętych)"}, // 5 s after the last written
        {4.9, "B", "B"},                                 // nothing dropped: no count
        {0.0, "B", ""},
        {60.0, "B", "B (i 1 takich samych pominiętych)"},
        {0.0, "A", "A"},
    };
    ZegarTestowy zegar;
    platforma::OgranicznikPowtorzen ogranicznik(zegar);
    for (std::size_t i = 0; i < kroki.size(); ++i) {
        zegar.przesun(kroki[i].przesun);
        const auto wynik = ogranicznik.przepusc(QString::fromUtf8(kroki[i].linia));
        EXPECT_EQ(wynik.value_or(QString()).toStdString(), std::string(kroki[i].zapisane))
            << "step " << i;
    }
}

TEST(Dziennik, LimitRemembersABoundedNumberOfTextsAndKeepsTheirCounts) {
    ZegarTestowy zegar;
    platforma::OgranicznikPowtorzen ogranicznik(zegar);
    ASSERT_TRUE(ogranicznik.przepusc(QStringLiteral("stała")));
    EXPECT_FALSE(ogranicznik.przepusc(QStringLiteral("stała")));
    // A flood of different texts, each once, long after the window: the
    // remembered ones stay bounded, and one that dropped copies keeps its count.
    zegar.przesun(10.0);
    for (int i = 0; i < 10 * platforma::OgranicznikPowtorzen::najwiecejTekstow; ++i) {
        EXPECT_TRUE(ogranicznik.przepusc(QStringLiteral("linia %1").arg(i)));
    }
    EXPECT_EQ(ogranicznik.przepusc(QStringLiteral("stała")).value_or(QString()),
              QStringLiteral("stała (i 1 takich samych pominiętych)"));
}

TEST(Dziennik, TheLogItselfDropsAFloodOfTheSameLine) {
    PrzechwytDziennika dziennik;
    for (int i = 0; i < 1000; ++i) {
        platforma::loguj(QStringLiteral("Tandorn: fala z dźwięku innych programów: tak"));
        platforma::loguj(QStringLiteral("Tandorn: fala z dźwięku innych programów: nie"));
    }
    EXPECT_EQ(dziennik.linie(),
              QStringList({QStringLiteral("Tandorn: fala z dźwięku innych programów: tak"),
                           QStringLiteral("Tandorn: fala z dźwięku innych programów: nie")}));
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

// A burst of requests, written one character a step: 'z' a request, '|' the
// window's end (stepped by hand, never slept), '.' events turned; the digit
// after each step is how many times the work has run by then.
TEST(Skupienie, FirstRequestRunsAtOnceAndABurstRunsOnceMorePerWindow) {
    struct Przypadek {
        const char* kroki;
        const char* przebiegi;
    };
    const std::vector<Przypadek> przypadki{
        {"z|", "11"},               // a lone request: at once, nothing at the window's end
        {"zzzzz|", "111112"},       // a burst: once at once, once at the end
        {"zzzzz||", "1111122"},     // the window after a run closes without one
        {"z|z", "112"},             // after a quiet window: at once again
        {"zz|z|", "11223"},         // a request in the reopened window waits for its end
        {"zz|zz|zz|", "112223334"}, // a steady stream: one run per window
        {"zz.", "111"},             // turning the event loop does not end the window early
    };
    for (const auto& p : przypadki) {
        int przebiegi = 0;
        platforma::Skupienie skupienie(60.0, [&] { ++przebiegi; });
        std::string po;
        for (const char* k = p.kroki; *k; ++k) {
            if (*k == 'z') {
                skupienie.zglos();
            } else if (*k == '|') {
                skupienie.zakonczOknoTeraz();
            } else {
                QCoreApplication::processEvents();
            }
            po += static_cast<char>('0' + przebiegi);
        }
        EXPECT_EQ(po, p.przebiegi) << p.kroki;
    }
}

// The same steps with a longest window of four times the first: the window
// after each step, in multiples of the first.
TEST(Skupienie, ASteadyStreamWidensTheWindowUpToTheLongestAndAQuietOneNarrowsIt) {
    struct Przypadek {
        const char* kroki;
        const char* okna;
    };
    const std::vector<Przypadek> przypadki{
        {"z|z|", "1111"},           // lone requests: the first window each time
        {"zz|z|z|z|", "112244444"}, // a stream: doubling up to the longest
        {"zz|z|z||z", "112244441"}, // a quiet window: back to the first
        {"zz|z||", "112244"},       // a quiet end keeps the length until the next request
    };
    for (const auto& p : przypadki) {
        int przebiegi = 0;
        platforma::Skupienie skupienie(60.0, 240.0, [&] { ++przebiegi; });
        std::string po;
        for (const char* k = p.kroki; *k; ++k) {
            if (*k == 'z') {
                skupienie.zglos();
            } else {
                skupienie.zakonczOknoTeraz();
            }
            po += static_cast<char>('0' + static_cast<int>(skupienie.okno() / 60.0));
        }
        EXPECT_EQ(po, p.okna) << p.kroki;
    }
}

TEST(Skupienie, WorkThatRequestsAgainIsFoldedIntoTheWindow) {
    int przebiegi = 0;
    std::function<void()> praca;
    platforma::Skupienie skupienie(60.0, [&] { praca(); });
    praca = [&] {
        ++przebiegi;
        skupienie.zglos();
    };
    skupienie.zglos();
    EXPECT_EQ(przebiegi, 1);
    EXPECT_TRUE(skupienie.otwarte());
}
