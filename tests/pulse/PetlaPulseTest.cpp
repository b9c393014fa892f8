/*
 * Exercises the connection to the sound server against a test server that each case creates for
 * itself: connecting with no server or a suspended one, looking up sinks, loading and unloading a
 * private one, and receiving events and the news of a lost connection. Effects that arrive later
 * are awaited with qWaitFor, which keeps the Qt event loop running so that callbacks due on the
 * main thread can be delivered.
 */
#include "Pomiary.h"
#include "SerwerDzwiekuTestowy.h"

#include "Tandorn/platform/pulse/ZapytaniaPulse.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>
#include <pulse/error.h>
#include <pulse/introspect.h>

using namespace platforma::pulse;

TEST(PetlaPulse, BezSerweraPolaczenieZawodziOdRazu) {
    SerwerDzwiekuTestowy serwer; // a runtime folder without a server
    PetlaPulse petla;
    QElapsedTimer zegar;
    zegar.start();
    EXPECT_NE(petla.polacz(), 0);
    EXPECT_FALSE(petla.gotowe());
    EXPECT_LT(zegar.elapsed(), 2500);
    // A query on a connection that never came up gives an empty result.
    EXPECT_FALSE(domyslnyOdbiornik(petla).has_value());
}

// The server is started before it is suspended, so the attempt meets a server that is silent
// rather than absent, and must end with the timeout code instead of another error.
TEST(PetlaPulse, WstrzymanySerwerKonczySieLimitemCzasu) {
    SerwerDzwiekuTestowy serwer;
    QString powod;
    ASSERT_TRUE(serwer.uruchom(&powod)) << powod.toStdString();
    serwer.wstrzymaj();
    PetlaPulse petla;
    QElapsedTimer zegar;
    zegar.start();
    EXPECT_EQ(petla.polacz(0.5), PA_ERR_TIMEOUT);
    // Bounded: never waits for a server that does not answer.
    EXPECT_LT(zegar.elapsed(), 3000);
}

TEST(PetlaPulse, PytaniaOOdbiornikiIModulPrywatny) {
    SerwerDzwiekuTestowy serwer;
    QString powod;
    ASSERT_TRUE(serwer.uruchom(&powod)) << powod.toStdString();
    PetlaPulse petla;
    ASSERT_EQ(petla.polacz(), 0);
    // The result is an optional compared directly with the name, so an empty one fails the check
    // without being dereferenced.
    EXPECT_EQ(domyslnyOdbiornik(petla), QStringLiteral("proba"));
    const auto proba = odbiornik(petla, QStringLiteral("proba"));
    ASSERT_TRUE(proba.has_value());
    EXPECT_EQ(proba->czestotliwosc, 48000u);
    EXPECT_EQ(proba->monitor, QStringLiteral("proba.monitor"));
    // A sink not made by this program carries -1 here; the private one below carries this
    // process's pid.
    EXPECT_EQ(proba->pidTandornu, -1);
    EXPECT_FALSE(odbiornik(petla, QStringLiteral("nie-ma")).has_value());

    // The rate differs from the 48000 of the default sink, so reading 44100 back shows that the
    // requested rate was applied.
    const auto modul = zaladujPrywatnyOdbiornik(petla, QStringLiteral("Tandorn-test"), 44100);
    ASSERT_TRUE(modul.has_value());
    const auto prywatny = odbiornik(petla, QStringLiteral("Tandorn-test"));
    ASSERT_TRUE(prywatny.has_value());
    EXPECT_EQ(prywatny->opis, QStringLiteral("Tandorn"));
    EXPECT_EQ(prywatny->czestotliwosc, 44100u);
    EXPECT_EQ(prywatny->pidTandornu, getpid());
    EXPECT_EQ(prywatny->modul, *modul);

    // Unloading by index leaves the user's own null sink (the default) alone.
    EXPECT_TRUE(wyladujModul(petla, *modul));
    // The server unloads on its next turn, after answering.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !odbiornik(petla, QStringLiteral("Tandorn-test")).has_value(); }, 2000));
    EXPECT_TRUE(odbiornik(petla, QStringLiteral("proba")).has_value());
    EXPECT_EQ(domyslnyOdbiornik(petla), QStringLiteral("proba"));
    // The index is already gone by now, so a second unload has to report failure.
    EXPECT_FALSE(wyladujModul(petla, *modul));
}

TEST(PetlaPulse, ZdarzeniaPrzychodzaNaWatekGlowny) {
    SerwerDzwiekuTestowy serwer;
    QString powod;
    ASSERT_TRUE(serwer.uruchom(&powod)) << powod.toStdString();
    PetlaPulse petla;
    int nowe = 0;
    bool naGlownym = true;
    // The handler and its mask are set before connecting, and the player starts only afterwards,
    // so its new stream falls within the subscription.
    petla.ustawZdarzenia(PA_SUBSCRIPTION_MASK_SINK_INPUT, [&](pa_subscription_event_type_t t,
                                                              uint32_t) {
        // Once one event arrives on another thread the flag stays false, whatever follows.
        naGlownym = naGlownym && QThread::currentThread() == QCoreApplication::instance()->thread();
        // The event value also holds the kind of object, so it is masked down to the type before
        // comparing.
        if ((t & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_NEW) {
            ++nowe;
        }
    });
    ASSERT_EQ(petla.polacz(), 0);
    bool utracone = false;
    petla.ustawNaUtrate([&] { utracone = true; });
    GraczTestowy gracz(serwer, QStringLiteral("mpv"), 440, 0.1);
    ASSERT_TRUE(gracz.czekajNaStrumien());
    EXPECT_TRUE(QTest::qWaitFor([&] { return nowe >= 1; }, 3000));
    EXPECT_TRUE(naGlownym);
    serwer.zabij();
    EXPECT_TRUE(QTest::qWaitFor([&] { return utracone; }, 3000));
    EXPECT_FALSE(petla.gotowe());
}

namespace {

// Wakes the loop passed as user data, so that must be the loop waiting for the answer. The success
// flag is ignored: the test sees the kill through utracone instead.
void naOdpowiedz(pa_context*, int, void* petla) {
    static_cast<PetlaPulse*>(petla)->obudz();
}

} // namespace

// The record streams' connection ending alone (the server dropped that
// client) ends the whole connection, as the server going away does: the
// capture rebuilds on a new one rather than fail every start on a dead one.
TEST(PetlaPulse, UtrataPolaczeniaNagrywaniaToUtrataCalego) {
    SerwerDzwiekuTestowy serwer;
    QString powod;
    ASSERT_TRUE(serwer.uruchom(&powod)) << powod.toStdString();
    PetlaPulse petla;
    ASSERT_EQ(petla.polacz(), 0);
    bool utracone = false;
    petla.ustawNaUtrate([&] { utracone = true; });
    uint32_t klient = PA_INVALID_INDEX;
    {
        // The contexts belong to the loop's own thread, so they are read under its lock. The scope
        // releases it before the waiting below.
        PetlaPulse::Blokada b(petla);
        ASSERT_NE(petla.kontekstNagrywania(), nullptr);
        klient = pa_context_get_index(petla.kontekstNagrywania());
        // Different indices show that recording is a separate client on the server, so the kill
        // below hits that connection and not the main one.
        ASSERT_NE(klient, pa_context_get_index(petla.kontekst()));
    }
    // The kill is sent over a second connection, so it does not depend on the one being broken.
    PetlaPulse kontrola;
    ASSERT_EQ(kontrola.polacz(), 0);
    {
        PetlaPulse::Blokada b(kontrola);
        ASSERT_TRUE(kontrola.wykonaj([&](pa_context* c) {
            return pa_context_kill_client(c, klient, naOdpowiedz, &kontrola);
        }));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return utracone; }, 3000));
    EXPECT_FALSE(petla.gotowe());
    // The same object must be able to connect again after a loss.
    ASSERT_EQ(petla.polacz(), 0);
    EXPECT_TRUE(petla.gotowe());
}
