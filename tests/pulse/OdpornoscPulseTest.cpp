// The sound layer under a server that stops answering, and capture streams
// that the server ends: the main thread never waits out a stopped server
// more than once, and the engine recovers on its own.
#include "Pomiary.h"
#include "SerwerDzwiekuTestowy.h"

#include "Tandorn/engine/RdzenSilnika.h"
#include "Tandorn/engine/SilnikFali.h"
#include "Tandorn/platform/Zegar.h"
#include "Tandorn/platform/pulse/SprzetPulse.h"
#include "Tandorn/platform/pulse/ZapytaniaPulse.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>
#include <pulse/introspect.h>

#include <algorithm>
#include <functional>
#include <iostream>

using namespace platforma;
using namespace platforma::pulse;

namespace {

class OdpornoscPulseTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString powod;
        ASSERT_TRUE(serwer.uruchom(&powod)) << powod.toStdString();
        ASSERT_EQ(kontrola.polacz(), 0);
    }
    void TearDown() override {
        serwer.wznow();
        silnik.reset();
    }

    // Milliseconds one main-thread call takes.
    static double czas(const std::function<void()>& f) {
        QElapsedTimer t;
        t.start();
        f();
        return static_cast<double>(t.nsecsElapsed()) * 1e-6;
    }

    bool czekajNaProbki(std::uint64_t ile, int ms = 5000) {
        const auto start = silnik->rdzen().pierscien.zapisano();
        return QTest::qWaitFor([&] { return silnik->rdzen().pierscien.zapisano() >= start + ile; },
                               ms);
    }

    SerwerDzwiekuTestowy serwer;
    PetlaPulse kontrola;
    SprzetPulse sprzet;
    std::unique_ptr<TDSilnik> silnik = std::make_unique<TDSilnik>(&sprzet, zegarSystemu());
};

} // namespace

// The first connection is woken by the server's answers, not by its bound.
TEST(PetlaPulsePolaczenie, PierwszePolaczenieNieCzekaLimitu) {
    SerwerDzwiekuTestowy serwer;
    QString powod;
    ASSERT_TRUE(serwer.uruchom(&powod)) << powod.toStdString();
    std::vector<double> czasy;
    for (int i = 0; i < 3; ++i) {
        PetlaPulse petla;
        QElapsedTimer t;
        t.start();
        ASSERT_EQ(petla.polacz(), 0);
        czasy.push_back(static_cast<double>(t.elapsed()));
        // The copy of the server's state is there at once.
        EXPECT_EQ(petla.obraz().domyslny, QStringLiteral("proba"));
    }
    std::sort(czasy.begin(), czasy.end());
    std::cout << "[ pomiar ] first connection: median " << czasy[1] << " ms\n";
    // Far below the bound of kLimitSekund that an unanswered wait runs to.
    EXPECT_LT(czasy[1], 1000);
}

// What the state object and the views call every frame and every second,
// with the server stopped while the equalizer runs: nothing waits; a start
// waits out the bound once, after which the connection is suspect and every
// call fails at once; after SIGCONT a start succeeds again.
TEST_F(OdpornoscPulseTest, ZatrzymanySerwerNieBlokujeWatkuGlownego) {
    GraczTestowy gracz(serwer, QStringLiteral("spotify"), 1000, 0.3);
    ASSERT_TRUE(gracz.czekajNaStrumien());
    silnik->setKorektor(true);
    silnik->uruchom();
    ASSERT_EQ(silnik->stan(), 1);
    ASSERT_TRUE(silnik->korektorDziala());
    ASSERT_TRUE(czekajNaProbki(24000));

    serwer.wstrzymaj();
    std::vector<double> czasy;
    QElapsedTimer zegar;
    zegar.start();
    double ostatniaSekunda = -1000;
    // Three seconds of frames: long enough for the once-a-second reads to
    // run several times and for the engine's latency read to come due.
    while (zegar.elapsed() < 3000) {
        czasy.push_back(czas([&] { silnik->poziomyDla(sekundyMonotoniczneSystemu()); }));
        if (static_cast<double>(zegar.elapsed()) - ostatniaSekunda >= 1000) {
            ostatniaSekunda = static_cast<double>(zegar.elapsed());
            czasy.push_back(czas([&] { silnik->wyjscieGra(); }));
            czasy.push_back(czas([&] { silnik->slychac(); }));
            czasy.push_back(czas([&] { silnik->korektorDziala(); }));
            czasy.push_back(czas([&] { silnik->dopasujTapDoKorektora(); }));
        }
        QTest::qWait(16);
    }
    // Stopping tears down without waiting for answers.
    czasy.push_back(czas([&] { silnik->zatrzymaj(); }));
    const double najdluzszyStaly = *std::max_element(czasy.begin(), czasy.end());

    // A start needs answers: the first one runs out, the next fail at once.
    const double pierwszyStart = czas([&] { silnik->uruchom(); });
    EXPECT_EQ(silnik->stan(), 2);
    std::vector<double> kolejne;
    for (int i = 0; i < 5; ++i) {
        silnik->zatrzymaj();
        kolejne.push_back(czas([&] { silnik->uruchom(); }));
        kolejne.push_back(czas([&] { silnik->wyjscieGra(); }));
        EXPECT_EQ(silnik->stan(), 2);
    }
    const double najdluzszyKolejny = *std::max_element(kolejne.begin(), kolejne.end());
    std::cout << "[ pomiar ] stopped server: worst main-thread call while running "
              << najdluzszyStaly << " ms over " << czasy.size() << " calls; first start "
              << pierwszyStart << " ms; worst call after it " << najdluzszyKolejny << " ms\n";
    // The fault was a full bound (2 s) at every call; the goal is 5 ms.
    EXPECT_LT(najdluzszyStaly, 250);
    EXPECT_LT(najdluzszyKolejny, 250);

    serwer.wznow();
    // The server answers again: the next start succeeds and the player's
    // sound reaches the engine through the equalizer again.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            silnik->uruchom();
            return silnik->stan() == 1;
        },
        5000));
    EXPECT_TRUE(silnik->korektorDziala());
    EXPECT_TRUE(czekajNaProbki(24000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return silnik->slychac(); }, 3000));
}

// A capture that the server ends, the way a user's tools or a sink coming
// and going end it, is rebuilt by the engine like a change of output.
TEST_F(OdpornoscPulseTest, ZakonczonyStrumienNagrywaniaPrzebudowujeOdczyt) {
    GraczTestowy gracz(serwer, QStringLiteral("mpv"), 1000, 0.3);
    ASSERT_TRUE(gracz.czekajNaStrumien());
    silnik->uruchom();
    ASSERT_EQ(silnik->stan(), 1);
    ASSERT_TRUE(czekajNaProbki(24000));

    const auto* przechwyt = sprzet.przechwytywanie(silnik->rdzen().agregatID);
    ASSERT_NE(przechwyt, nullptr);
    const uint32_t nagrywanie = przechwyt->indeksNagrywania();
    const auto agregat = silnik->rdzen().agregatID;
    {
        // What "pacmd kill-source-output" does (this pactl lacks the command).
        PetlaPulse::Blokada b(kontrola);
        ASSERT_TRUE(kontrola.wykonaj([&](pa_context* c) {
            return pa_context_kill_source_output(
                c, nagrywanie,
                [](pa_context*, int, void* p) { static_cast<PetlaPulse*>(p)->obudz(); }, &kontrola);
        }));
    }
    // A new capture (a new device) that hears the player again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return silnik->rdzen().agregatID != agregat; }, 3000));
    EXPECT_EQ(silnik->stan(), 1);
    EXPECT_TRUE(czekajNaProbki(24000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return silnik->slychac(); }, 3000));

    // The default sink goes away and comes back under the same name.
    const auto modul = odbiornik(kontrola, QStringLiteral("proba"))->modul;
    const auto drugi = silnik->rdzen().agregatID;
    ASSERT_TRUE(serwer.pactl({QStringLiteral("unload-module"), QString::number(modul)}));
    ASSERT_TRUE(serwer.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                              QStringLiteral("sink_name=proba"), QStringLiteral("rate=48000")}));
    ASSERT_TRUE(serwer.pactl({QStringLiteral("set-default-sink"), QStringLiteral("proba")}));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The engine's own rules: a failed rebuild is tried again later.
            if (silnik->stan() == 2) {
                silnik->uruchom();
            }
            return silnik->rdzen().agregatID != drugi && silnik->stan() == 1;
        },
        5000));
    EXPECT_TRUE(czekajNaProbki(24000));
}
