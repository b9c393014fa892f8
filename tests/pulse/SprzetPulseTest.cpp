/*
 * Runs the SprzetPulse audio layer against a test sound server started for each test, with the
 * sink `proba` as its default output. A GraczTestowy plays a tone, a tap and an aggregate device
 * carry it to the callback from Zapis, and the tests read the recorded samples from there under
 * its lock. Effects on the server are checked through a separate connection, `kontrola`, and
 * sometimes through a recorder on the sink's monitor, so that SprzetPulse is not its own witness.
 * Waiting is done with qWaitFor, which keeps the Qt event loop running while the server and the
 * callback work.
 */
#include "Pomiary.h"
#include "SerwerDzwiekuTestowy.h"

#include "Tandorn/platform/Zegar.h"
#include "Tandorn/platform/pulse/SprzetPulse.h"
#include "Tandorn/platform/pulse/ZapytaniaPulse.h"

#include <QElapsedTimer>
#include <QUuid>

#include <gtest/gtest.h>
#include <pulse/simple.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <mutex>
#include <thread>

using namespace platforma;
using namespace platforma::pulse;

namespace {

// What the registered callback saw, gathered under a lock (test code only).
struct Zapis {
    std::mutex m;
    std::vector<float> mono;
    std::vector<std::size_t> bloki;
    std::vector<double> opoznienia;  // arrival minus capture time, s
    std::vector<double> czasyBlokow; // host seconds when each block arrived
    bool byloWyjscie = false;
    float mnoznik = 1; // what the callback writes to the output: input × this

    // The returned function holds `this`, so the record has to stay in place for as long as a
    // capture may call it.
    ProceduraAudio procedura() {
        return [this](const ZnacznikCzasu* teraz, const ListaBuforow* we,
                      const ZnacznikCzasu* czasWe, ListaBuforow* wy, const ZnacznikCzasu*) {
            std::lock_guard lock(m);
            const BuforAudio& b = we->bufory[0];
            // Four bytes per float sample: a stereo block of 3840 bytes gives 3840 / (4 × 2) = 480
            // frames.
            const std::size_t klatki = b.bajty / (4 * b.kanaly);
            for (std::size_t i = 0; i < klatki; ++i) {
                // Expects interleaved stereo. Averaging, rather than adding, keeps the amplitude
                // of a tone that is equal in both channels, so tests can compare it with the level
                // the player was given.
                mono.push_back(0.5f * (b.dane[2 * i] + b.dane[2 * i + 1]));
            }
            bloki.push_back(klatki);
            czasyBlokow.push_back(static_cast<double>(teraz->czasHosta) * 1e-9);
            opoznienia.push_back(static_cast<double>(teraz->czasHosta - czasWe->czasHosta) * 1e-9);
            // A capture without an output may pass no list, an empty one or a buffer without data;
            // `byloWyjscie` is set only when there is somewhere to write.
            if (wy && wy->liczba > 0 && wy->bufory[0].dane) {
                byloWyjscie = true;
                BuforAudio& o = wy->bufory[0];
                // The smaller of the two sizes, in samples, not frames: 480 input frames are 960
                // samples, but an output of 1920 bytes takes only 480 of them.
                const std::size_t n = std::min<std::size_t>(o.bajty / 4, 2 * klatki);
                for (std::size_t i = 0; i < n; ++i) {
                    o.dane[i] = b.dane[i] * mnoznik;
                }
            }
        };
    }
    // Hands over the samples gathered so far and leaves `mono` empty, so each sample is returned
    // once and a caller who needs a longer run must append the pieces. The block sizes and times
    // stay, as they are summed up at the end of a test.
    std::vector<float> zabierz() {
        std::lock_guard lock(m);
        return std::exchange(mono, {});
    }
};

class SprzetPulseTest : public ::testing::Test {
protected:
    // The server has to run before `kontrola` can connect. A fatal failure here makes gtest skip
    // the test body.
    void SetUp() override {
        QString powod;
        ASSERT_TRUE(serwer.uruchom(&powod)) << powod.toStdString();
        ASSERT_EQ(kontrola.polacz(), 0);
    }

    // A capture as the engine builds it: tap, aggregate device (with the
    // default output as main subdevice when `zWyjsciem`), callback, start.
    void uruchomPrzechwyt(const OpisTapu& opis, bool zWyjsciem) {
        // The tap comes first because the aggregate below refers to it. The helper returns void,
        // as ASSERT macros require, and leaves its results in the fixture's fields.
        ASSERT_EQ(sprzet.utworzTap(opis, &tap), 0);
        IdObiektuAudio wyjscie = 0;
        ASSERT_EQ(sprzet.domyslneWyjscie(&wyjscie), 0);
        std::optional<QString> uid;
        ASSERT_EQ(sprzet.uidUrzadzenia(wyjscie, &uid), 0);
        ASSERT_EQ(uid, QStringLiteral("proba"));
        // The aggregate names its tap by the uuid in `opis`, written in capitals without braces,
        // not by the id in `tap`; both calls must therefore get the same description. The
        // subdevice list stays empty for a capture without output.
        QVariantMap opisAgregatu{
            {KluczAgregatu::nazwa, QStringLiteral("Tandorn")},
            {KluczAgregatu::uid, QUuid::createUuid().toString(QUuid::WithoutBraces)},
            {KluczAgregatu::prywatny, true},
            {KluczAgregatu::tapy,
             QVariantList{QVariantMap{
                 {KluczAgregatu::dryf, true},
                 {KluczAgregatu::uid, opis.uuid.toString(QUuid::WithoutBraces).toUpper()}}}},
            {KluczAgregatu::podurzadzenia, QVariantList{}}};
        // The output is named twice, as the main device and as an entry in the subdevice list,
        // with the same uid in both places.
        if (zWyjsciem) {
            opisAgregatu[KluczAgregatu::glowne] = *uid;
            opisAgregatu[KluczAgregatu::podurzadzenia] =
                QVariantList{QVariantMap{{KluczAgregatu::uid, *uid}}};
        }
        ASSERT_EQ(sprzet.utworzAgregat(opisAgregatu, &agregat), 0);
        // The tone and duration sums in these tests assume 48000 Hz, so another rate is reported
        // here.
        double hz = 0;
        ASSERT_EQ(sprzet.czestotliwoscNominalna(agregat, &hz), 0);
        EXPECT_EQ(hz, 48000);
        ASSERT_EQ(sprzet.utworzProcedure(agregat, QStringLiteral("app.tandorn.dzwiek"),
                                         zapis.procedura(), &procedura),
                  0);
        // The return value covers only the request to start; the outcome comes later through the
        // function passed in, which is why it is kept in a field.
        ASSERT_EQ(sprzet.uruchomUrzadzenie(agregat, procedura,
                                           [this](std::int32_t st) { wynikStartu = st; }),
                  0);
    }

    // Takes the capture down in the reverse order of its building. EXPECT, unlike ASSERT, goes on
    // after a failure, so one failed step does not leave the later ones undone.
    void zniszczPrzechwyt() {
        EXPECT_EQ(sprzet.zatrzymajUrzadzenie(agregat, procedura), 0);
        EXPECT_EQ(sprzet.zniszczProcedure(agregat, procedura), 0);
        EXPECT_EQ(sprzet.zniszczAgregat(agregat), 0);
        EXPECT_EQ(sprzet.zniszczTap(tap), 0);
    }

    // The leading :: is needed: inside the class the plain name would find this method and not the
    // free function it passes on to.
    bool wszystkieNa(qint64 pid, const QString& nazwa, std::size_t ile) {
        return ::wszystkieNa(kontrola, pid, nazwa, ile);
    }

    SerwerDzwiekuTestowy serwer;
    PetlaPulse kontrola; // the test's own view of the server
    Zapis zapis;         // outlives the capture that writes it
    // Fields are destroyed from the last to the first, so `sprzet` goes before the record and the
    // server it works with. Keep it declared below them.
    SprzetPulse sprzet;
    IdObiektuAudio tap = 0;
    IdObiektuAudio agregat = 0;
    IdProcedury procedura = 0;
    std::optional<std::int32_t> wynikStartu; // reported once the device runs or failed
};

// Each call makes a new uuid, so two descriptions never stand for the same tap.
OpisTapu opisGlobalny() {
    OpisTapu o;
    o.rodzaj = OpisTapu::Rodzaj::GlobalnyBez;
    o.nazwa = QStringLiteral("Tandorn");
    o.uuid = QUuid::createUuid();
    o.prywatny = true;
    return o;
}

// Starts from the global description and changes the kind, the process list and the muting; the
// name, the privacy and the fresh uuid are kept.
OpisTapu opisOdtwarzaczy(std::vector<IdObiektuAudio> procesy) {
    OpisTapu o = opisGlobalny();
    o.rodzaj = OpisTapu::Rodzaj::MiksProcesow;
    o.procesy = std::move(procesy);
    o.wyciszenie = OpisTapu::wyciszonyGdyTapniety;
    return o;
}

} // namespace

TEST_F(SprzetPulseTest, GlobalnyTapSlyszySinusaZDomyslnegoWyjscia) {
    GraczTestowy gracz(serwer, QStringLiteral("mpv"), 1000, 0.5);
    ASSERT_TRUE(gracz.czekajNaStrumien());
    uruchomPrzechwyt(opisGlobalny(), false);
    FormatStrumienia format;
    ASSERT_EQ(sprzet.formatTapu(tap, &format), 0);
    EXPECT_EQ(format.czestotliwosc, 48000);
    EXPECT_EQ(format.flagi & FormatStrumienia::flagaFloat, FormatStrumienia::flagaFloat);
    EXPECT_EQ(format.bityNaKanal, 32u);
    // The start is reported once the capture runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return wynikStartu.has_value(); }, 3000));
    // Comparing with an optional also covers a start that was never reported: an empty value is
    // not equal to 0.
    EXPECT_EQ(wynikStartu, std::optional<std::int32_t>(0));

    std::vector<float> probki;
    // Gathers one second of mono sound, 48000 samples, from however many blocks it takes. The last
    // half second, 24000 samples, is then measured.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto nowe = zapis.zabierz();
            probki.insert(probki.end(), nowe.begin(), nowe.end());
            return probki.size() >= 48000;
        },
        8000));
    // Skip the start, where the sine may only be on its way.
    const std::vector<float> koniec(probki.end() - 24000, probki.end());
    // The second check looks at three times the played frequency, where a distorted sine would
    // show up even if its level at 1000 Hz were right.
    EXPECT_NEAR(amplitudaTonu(koniec, 1000, 48000), 0.5, 0.05);
    EXPECT_LT(amplitudaTonu(koniec, 3000, 48000), 0.01);

    // The capture is still running, so the lock is held while the vectors are read, through to the
    // end of the test.
    std::lock_guard lock(zapis.m);
    EXPECT_FALSE(zapis.byloWyjscie);
    ASSERT_FALSE(zapis.bloki.empty());
    // 4096 frames are about 85 ms at 48000 Hz, while two seconds would be 96000 frames.
    const std::size_t najwiekszy = *std::max_element(zapis.bloki.begin(), zapis.bloki.end());
    // A small fragment was asked for: nowhere near the server's two seconds.
    EXPECT_LE(najwiekszy, 4096u);
    std::vector<double> bloki(zapis.bloki.begin(), zapis.bloki.end());
    std::cout << "[ pomiar ] blocks: " << zapis.bloki.size() << ", median " << mediana(bloki)
              << " frames, largest " << najwiekszy << "; capture-to-callback "
              << "latency median " << mediana(zapis.opoznienia) * 1000 << " ms, largest "
              << *std::max_element(zapis.opoznienia.begin(), zapis.opoznienia.end()) * 1000
              << " ms\n";
    // A negative value would mean that a block was captured after it had been delivered.
    for (const double o : zapis.opoznienia) {
        EXPECT_GE(o, 0);
    }
}

TEST_F(SprzetPulseTest, TapOdtwarzaczyPrzenosiStrumienieIOddajeJePoKoncu) {
    GraczTestowy gracz(serwer, QStringLiteral("spotify"), 1000, 0.4);
    ASSERT_TRUE(gracz.czekajNaStrumien());
    // Records what the default sink really plays. The first measurement, near 0.4, is the level
    // before any tap exists, against which the later ones make sense.
    Nagrywarka domyslne;
    ASSERT_TRUE(domyslne.uruchom(QStringLiteral("proba.monitor")));
    EXPECT_NEAR(amplitudaTonu(domyslne.nagraj(0.3), 1000, 48000), 0.4, 0.05);

    std::vector<IdObiektuAudio> procesy;
    ASSERT_EQ(sprzet.listaProcesow(&procesy), 0);
    // Process objects are identified by the pid, and the player must be the only one listed.
    ASSERT_EQ(procesy, std::vector<IdObiektuAudio>{static_cast<IdObiektuAudio>(gracz.pid())});
    std::optional<QString> id;
    ASSERT_EQ(sprzet.identyfikatorPakietu(procesy[0], &id), 0);
    EXPECT_EQ(id, QStringLiteral("com.spotify.client"));

    // Set before the capture starts because the callback uses it from its first block. The level
    // expected on the default sink is then 0.4 × 0.25 = 0.1.
    zapis.mnoznik = 0.25f; // the "filter": a quarter of the amplitude
    uruchomPrzechwyt(opisOdtwarzaczy(procesy), true);
    // The name is kept in a local variable because it is still needed after the tap is destroyed,
    // to see that its sink has gone.
    const QString prywatny = sprzet.odbiornikTapu(tap);
    ASSERT_TRUE(prywatny.startsWith(QStringLiteral("Tandorn-")));
    // The player moves once the private sink's monitor delivers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wszystkieNa(gracz.pid(), prywatny, 1); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return zapis.byloWyjscie; }, 2000));
    // The default sink now plays only our filtered copy, not the raw stream.
    const auto filtrowane = domyslne.nagraj(0.5);
    // Only the last 12000 samples, a quarter of a second, are measured, so sound from around the
    // switch does not count. With the raw stream still there the level would be far above 0.1.
    const std::vector<float> koniec(filtrowane.end() - 12000, filtrowane.end());
    EXPECT_NEAR(amplitudaTonu(koniec, 1000, 48000), 0.1, 0.03);

    // A stream the player opens meanwhile follows the first.
    gracz.otworzKolejnyStrumien();
    ASSERT_TRUE(gracz.czekajNaStrumien(2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return wszystkieNa(gracz.pid(), prywatny, 2); }, 3000));

    // Empties the recorder, so that the silence measured further down belongs to the hand-back and
    // not to what came before.
    domyslne.zabierz();
    zniszczPrzechwyt();
    // The streams go back (the orders are sent without waiting).
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return wszystkieNa(gracz.pid(), QStringLiteral("proba"), 2); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !odbiornik(kontrola, prywatny).has_value(); }, 2000));
    QTest::qWait(500);
    // Not a rule (nothing asserted): how long the default sink went silent
    // while the streams came back.
    const auto oddanie = domyslne.zabierz();
    std::cout << "[ pomiar ] hand-back: longest silence on the default sink "
              << najdluzszaCisza(oddanie, 48000) * 1000 << " ms\n";
    // Only a low floor is asked for, since two streams now play into the sink and their joint
    // level is not fixed. Each attempt records a new 0.3 s.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return amplitudaTonu(domyslne.nagraj(0.3), 1000, 48000) > 0.05; }, 3000));
}

TEST_F(SprzetPulseTest, OdbiornikZabitegoPrzebieguZnikaPrzyStarcie) {
    GraczTestowy gracz(serwer, QStringLiteral("spotify"), 1000, 0.4);
    ASSERT_TRUE(gracz.czekajNaStrumien());
    // A process that is gone for sure: it has run and been reaped.
    QProcess zmarly;
    zmarly.start(QStringLiteral("true"), {});
    ASSERT_TRUE(zmarly.waitForStarted());
    // The pid must be read before waitForFinished: QProcess gives 0 once the process has ended.
    const qint64 pidZmarlego = zmarly.processId();
    zmarly.waitForFinished();
    // Loads a null sink marked with the pid of its supposed owner. There is no shell here: the
    // single quotes are for the server's argument parser, which would otherwise split the two
    // properties at the space.
    const auto zaladuj = [&](const QString& nazwa, qint64 pid) {
        return serwer.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                             QStringLiteral("sink_name=") + nazwa,
                             QStringLiteral("sink_properties='device.description=Tandorn "
                                            "tandorn.pid=%1'")
                                 .arg(pid)});
    };
    ASSERT_TRUE(zaladuj(QStringLiteral("Tandorn-zabity"), pidZmarlego));
    // The test's own pid stands in for an owner that is certainly alive.
    ASSERT_TRUE(zaladuj(QStringLiteral("Tandorn-zywy"), getpid()));
    // The player's stream is the only one, so the first entry is the right one.
    ASSERT_TRUE(serwer.przeniesWejscie(wejscia(kontrola)->front().indeks,
                                       QStringLiteral("Tandorn-zabity")));
    ASSERT_TRUE(wszystkieNa(gracz.pid(), QStringLiteral("Tandorn-zabity"), 1));
    Nagrywarka domyslne;
    ASSERT_TRUE(domyslne.uruchom(QStringLiteral("proba.monitor")));
    // Silence on the default sink shows that the stream is really stranded before the repair is
    // tried.
    EXPECT_LT(amplitudaTonu(domyslne.nagraj(0.3), 1000, 48000), 0.01);

    // The first call of a new run connects and repairs; the orders are sent
    // without waiting (PipeWire carries a move out a few tens of ms later).
    std::vector<IdObiektuAudio> procesy;
    // Nothing in this test has used `sprzet` before, so this is the call that connects it.
    ASSERT_EQ(sprzet.listaProcesow(&procesy), 0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return wszystkieNa(gracz.pid(), QStringLiteral("proba"), 1); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !odbiornik(kontrola, QStringLiteral("Tandorn-zabity")).has_value(); }, 2000));
    // The sink of a running instance stays.
    EXPECT_TRUE(odbiornik(kontrola, QStringLiteral("Tandorn-zywy")).has_value());
    EXPECT_NEAR(amplitudaTonu(domyslne.nagraj(0.3), 1000, 48000), 0.4, 0.05);
}

TEST_F(SprzetPulseTest, SluchaczeWyjsciaIProcesowNaWatkuGlownym) {
    // Plain counters, changed by the listeners and read while qWaitFor runs the event loop: this
    // relies on the listeners being called on the main thread.
    int zmianyWyjscia = 0;
    int zmianyProcesow = 0;
    ASSERT_EQ(sprzet.sluchajDomyslnegoWyjscia([&] { ++zmianyWyjscia; }), 0);
    ASSERT_EQ(sprzet.sluchajListyProcesow([&] { ++zmianyProcesow; }), 0);
    // The registry gives the same answer for any pid. The player is called mpv, so the identifier
    // checked below can only have come from the registry.
    sprzet.ustawRejestr(
        [](int64_t) -> std::optional<QString> { return QStringLiteral("com.apple.Music"); });
    IdObiektuAudio pierwsze = 0;
    ASSERT_EQ(sprzet.domyslneWyjscie(&pierwsze), 0);

    GraczTestowy gracz(serwer, QStringLiteral("mpv"), 440, 0.1);
    ASSERT_TRUE(gracz.czekajNaStrumien());
    EXPECT_TRUE(QTest::qWaitFor([&] { return zmianyProcesow >= 1; }, 3000));
    std::optional<QString> id;
    ASSERT_EQ(sprzet.identyfikatorPakietu(static_cast<IdObiektuAudio>(gracz.pid()), &id), 0);
    EXPECT_EQ(id, QStringLiteral("com.apple.Music"));
    // The registry would answer for pid 1 as well, so the error has to come from the lookup
    // itself: a process that plays nothing is refused.
    EXPECT_NE(sprzet.identyfikatorPakietu(1, &id), 0);

    ASSERT_TRUE(serwer.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                              QStringLiteral("sink_name=druga")}));
    ASSERT_TRUE(serwer.pactl({QStringLiteral("set-default-sink"), QStringLiteral("druga")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return zmianyWyjscia == 1; }, 3000));
    IdObiektuAudio drugie = 0;
    ASSERT_EQ(sprzet.domyslneWyjscie(&drugie), 0);
    EXPECT_NE(drugie, pierwsze);
    std::optional<QString> uid;
    ASSERT_EQ(sprzet.uidUrzadzenia(drugie, &uid), 0);
    EXPECT_EQ(uid, QStringLiteral("druga"));
    // The player's stream follows the default sink; only that one runs now.
    std::uint32_t dziala = 7;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return sprzet.dzialaGdziekolwiek(drugie, &dziala) == 0 && dziala; }, 2000));
    // `dziala` is not 0 at this point if the wait above succeeded, so the 0 expected next must
    // have been written by this call.
    ASSERT_EQ(sprzet.dzialaGdziekolwiek(pierwsze, &dziala), 0);
    EXPECT_EQ(dziala, 0u);
}

TEST_F(SprzetPulseTest, ZawieszonyIZabitySerwerToBladNieZawieszenie) {
    int zmianyWyjscia = 0;
    ASSERT_EQ(sprzet.sluchajDomyslnegoWyjscia([&] { ++zmianyWyjscia; }), 0);
    IdObiektuAudio wyjscie = 0;
    // Connects while the server still answers; the calls below then meet a working connection that
    // has gone quiet.
    ASSERT_EQ(sprzet.domyslneWyjscie(&wyjscie), 0);

    serwer.wstrzymaj();
    QElapsedTimer zegar;
    zegar.start();
    // A players' tap loads a sink: that waits for the server, and runs out.
    IdObiektuAudio nowyTap = 0;
    // The pid is arbitrary, as the call runs out of time waiting for the sink. The first call may
    // take up to 6 s, the second only half a second.
    EXPECT_EQ(sprzet.utworzTap(opisOdtwarzaczy({1234}), &nowyTap), StatusAudio::czasMinal);
    EXPECT_LT(zegar.elapsed(), 6000);
    // From now on the connection is suspect: the same call fails at once.
    zegar.restart();
    EXPECT_EQ(sprzet.utworzTap(opisOdtwarzaczy({1234}), &nowyTap), StatusAudio::czasMinal);
    EXPECT_LT(zegar.elapsed(), 500);

    serwer.zabij();
    // Whoever captures hears of it and rebuilds...
    EXPECT_TRUE(QTest::qWaitFor([&] { return zmianyWyjscia >= 1; }, 3000));
    // ...and that start fails at once.
    zegar.restart();
    EXPECT_EQ(sprzet.utworzTap(opisGlobalny(), &nowyTap), StatusAudio::serwerNieDziala);
    EXPECT_EQ(sprzet.domyslneWyjscie(&wyjscie), StatusAudio::serwerNieDziala);
    EXPECT_LT(zegar.elapsed(), 3000);
    // None of the failed calls may have written an id.
    EXPECT_EQ(nowyTap, 0u);
}

// Not a speed rule (nothing is asserted about the figures): measures, for the
// notes, how long a sample takes from being played by the default sink to
// reaching the callback, and the callback's block size.
TEST_F(SprzetPulseTest, PomiarOpoznieniaOdOdbiornikaDoProcedury) {
    uruchomPrzechwyt(opisGlobalny(), false);
    std::vector<double> opoznienia;
    for (int proba = 0; proba < 5; ++proba) {
        // Written by the sending thread and read by the main one, hence atomic. Zero means that
        // the onset time is not known yet.
        std::atomic<double> wejscieDoOdbiornika{0};
        // The pa_simple calls block, so they get a thread of their own while the main one keeps
        // polling.
        std::thread nadawca([&] {
            const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, 48000, 2};
            // Only the target length is set; UINT32_MAX leaves the rest to the server. A frame is
            // 2 × 4 = 8 bytes, so 2048 frames, about 43 ms, are queued ahead.
            pa_buffer_attr bufor{UINT32_MAX, 2048 * 8, UINT32_MAX, UINT32_MAX, UINT32_MAX};
            int blad = 0;
            pa_simple* s = pa_simple_new(nullptr, "pomiar", PA_STREAM_PLAYBACK, nullptr, "impuls",
                                         &spec, nullptr, &bufor, &blad);
            // The onset time then stays 0, the wait below runs out and the test fails there.
            if (!s) {
                return;
            }
            // 0.3 s of silence, then 0.2 s of a constant 0.8, which gives a sharp edge to look
            // for.
            std::vector<float> cisza(2 * 14400, 0.0f);
            std::vector<float> glosno(2 * 9600, 0.8f);
            pa_simple_write(s, cisza.data(), cisza.size() * 4, &blad);
            // Everything queued before the onset plays first.
            const pa_usec_t przed = pa_simple_get_latency(s, &blad);
            // The latency is in microseconds: with 40000 still queued, the onset plays 0.04 s from
            // now. The difference taken later needs this clock to be the one behind `czasHosta`.
            wejscieDoOdbiornika = sekundyMonotoniczneSystemu() + static_cast<double>(przed) * 1e-6;
            pa_simple_write(s, glosno.data(), glosno.size() * 4, &blad);
            pa_simple_drain(s, &blad);
            pa_simple_free(s);
        });
        double przybycie = 0;
        // The result is dropped on purpose: after a timeout `przybycie` is still 0, which the
        // ASSERT below catches.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                // Locked anew at each look, so the callback can add blocks between them.
                std::lock_guard lock(zapis.m);
                for (std::size_t i = 0; i < zapis.mono.size(); ++i) {
                    // The threshold is half of the 0.8 played, well clear of silence. An onset
                    // counts only once its playing time is known.
                    if (zapis.mono[i] > 0.4f && wejscieDoOdbiornika.load() > 0) {
                        przybycie = zapis.czasyBlokow.back();
                        return true;
                    }
                }
                zapis.mono.clear();
                zapis.czasyBlokow.clear();
                return false;
            },
            5000));
        // Must come before the ASSERT, which may leave the function: destroying a thread that has
        // not been joined ends the program, and the thread uses local variables of this round.
        nadawca.join();
        // Drops the rest of this burst, so that it is not taken for the next round's onset.
        zapis.zabierz();
        ASSERT_GT(przybycie, 0) << "the onset never arrived";
        opoznienia.push_back(przybycie - wejscieDoOdbiornika.load());
    }
    std::lock_guard lock(zapis.m);
    std::vector<double> bloki(zapis.bloki.begin(), zapis.bloki.end());
    std::cout << "[ pomiar ] sink to callback: median " << mediana(opoznienia) * 1000
              << " ms, largest " << *std::max_element(opoznienia.begin(), opoznienia.end()) * 1000
              << " ms over " << opoznienia.size() << " onsets; block median " << mediana(bloki)
              << " frames\n";
}

TEST_F(SprzetPulseTest, TapSprzedRestartuSerweraNieRuszaNowegoSerwera) {
    GraczTestowy gracz(serwer, QStringLiteral("spotify"), 1000, 0.4);
    ASSERT_TRUE(gracz.czekajNaStrumien());
    ASSERT_EQ(sprzet.utworzTap(opisOdtwarzaczy({static_cast<IdObiektuAudio>(gracz.pid())}), &tap),
              0);
    // Keeps the module index of the tap's sink from before the restart, for comparison with the
    // new server's.
    const auto stary = odbiornik(kontrola, sprzet.odbiornikTapu(tap));
    ASSERT_TRUE(stary.has_value());

    serwer.zabij();
    QString powod;
    ASSERT_TRUE(serwer.uruchom(&powod)) << powod.toStdString();
    // Module indices start again: a sink of the new server takes the old index.
    ASSERT_TRUE(serwer.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                              QStringLiteral("sink_name=ofiara")}));
    // `kontrola` was connected to the server that has been killed, so the new one needs a new
    // connection.
    PetlaPulse nowa;
    ASSERT_EQ(nowa.polacz(), 0);
    const auto ofiara = odbiornik(nowa, QStringLiteral("ofiara"));
    ASSERT_TRUE(ofiara.has_value());
    // Without equal indices the test would prove nothing: only then would unloading by the
    // remembered number hit the wrong sink.
    ASSERT_EQ(ofiara->modul, stary->modul);

    std::vector<IdObiektuAudio> procesy;
    ASSERT_EQ(sprzet.listaProcesow(&procesy), 0); // reconnects
    // Success is expected although the tap's own sink went down with the old server: there is
    // nothing left to unload.
    EXPECT_EQ(sprzet.zniszczTap(tap), 0);
    // Gives a wrongly sent unload order time to take effect, since orders are not waited for;
    // checking at once could miss it.
    QTest::qWait(200);
    EXPECT_TRUE(odbiornik(nowa, QStringLiteral("ofiara")).has_value());
}
