/*
 * Drives the engine's start, stop and restart on simulated hardware and checks the state it
 * reports, the error code, the log line and the platform objects left alive. A start creates a
 * tap, an aggregate device around it and a callback, then starts the device; a stop undoes this in
 * reverse. stan is 0 when stopped, 1 when running and 2 after a failed start. Changes of the
 * default output or the process list reach the engine through listeners, which tests trigger with
 * zmienWyjscie and zmienProcesy. Tables with faults build a fresh engine per row, so that no fault
 * carries over.
 */
#include "Tandorn/engine/TapSilnika.h"
#include "tests/engine/Pomocniki.h"
#include "tests/support/PrzechwytDziennika.h"

#include <gtest/gtest.h>

using namespace pomoc;
using platforma::OpisTapu;

namespace {

// dziennik is declared before s, so it is built first and destroyed last and outlives whatever the
// engine does in its constructor and destructor.
class Silnik : public ::testing::Test {
protected:
    PrzechwytDziennika dziennik;
    SilnikNaSymulacji s;

    // Asks what is alive in the simulation now, not what was ever created; the lists tapy and
    // agregaty keep the entries of destroyed objects as well.
    void bezObiektow() {
        EXPECT_EQ(s.sprzet.zyjaceTapy(), 0);
        EXPECT_EQ(s.sprzet.zyjaceAgregaty(), 0);
        EXPECT_EQ(s.sprzet.zyjaceProcedury(), 0);
        EXPECT_FALSE(s.sprzet.dziala());
    }
};

TEST_F(Silnik, AFailedStepGivesItsCodeALogLineAndLeavesNothingBehind) {
    struct Przypadek {
        const char* nazwa;
        std::function<void(SymulowanySprzet&)> przygotuj;
        std::int32_t blad;
        int status; // in the log line
    };
    // The code is step * 100000 plus the low 16 bits of the status. -50 has the low bits 65486, so
    // a refused tap gives 200000 + 65486 = 265486. As 16 bits stay below 100000, dividing by
    // 100000 gives the step back. For step 3 the status is not passed on: even a UID read failing
    // with 7 gives 300000 and logs 0.
    const std::vector<Przypadek> przypadki = {
        {"tap: status -50", [](auto& h) { h.ustawBlad("utworzTap", -50); }, 265486, -50},
        {"no default output", [](auto& h) { h.ustawBlad("domyslneWyjscie", 1); }, 300000, 0},
        {"default output 0", [](auto& h) { h.wyjscie = 0; }, 300000, 0},
        {"output without UID", [](auto& h) { h.uidy[40] = std::nullopt; }, 300000, 0},
        {"UID read fails", [](auto& h) { h.ustawBlad("uidUrzadzenia", 7); }, 300000, 0},
        {"aggregate: both layouts fail", [](auto& h) { h.ustawBlad("utworzAgregat", 0x77686174); },
         400000 + 0x6174, 0x77686174},
        {"callback cannot be made", [](auto& h) { h.ustawBlad("utworzProcedure", 1852797029); },
         500000 + (1852797029 & 0xFFFF), 1852797029},
        {"device does not start", [](auto& h) { h.ustawBlad("uruchomUrzadzenie", -10875); },
         500000 + 65536 - 10875, -10875},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // A fault set without a count stays on, and the listener check needs an engine that has
        // never run.
        SilnikNaSymulacji sw;
        PrzechwytDziennika d;
        p.przygotuj(sw.sprzet);
        sw.silnik.uruchom();
        EXPECT_EQ(sw.silnik.stan(), 2);
        EXPECT_EQ(sw.silnik.ostatniBlad(), p.blad);
        EXPECT_EQ(
            d.linie(),
            QStringList{
                QStringLiteral("Tandorn: nie udało się uruchomić odczytu dźwięku (krok %1, kod %2)")
                    .arg(p.blad / 100000)
                    .arg(p.status)});
        EXPECT_EQ(sw.sprzet.zyjaceTapy(), 0);
        EXPECT_EQ(sw.sprzet.zyjaceAgregaty(), 0);
        EXPECT_EQ(sw.sprzet.zyjaceProcedury(), 0);
        // Listeners are added only by a start that succeeds.
        EXPECT_FALSE(sw.silnik.sluchaZmianWyjscia());
        EXPECT_EQ(sw.sprzet.sluchaczyWyjscia() + sw.sprzet.sluchaczyProcesow(), 0);
    }
}

// The device's start is reported after the call (the server answers
// later): a failure then ends the start as one found at once does, in both
// modes, and a success changes nothing.
TEST_F(Silnik, ADeviceStartThatFailsLaterEndsAsAFailedStart) {
    for (const bool korektor : {false, true}) {
        SCOPED_TRACE(korektor ? "equalizer" : "plain");
        SilnikNaSymulacji sw;
        PrzechwytDziennika d;
        if (korektor) {
            sw.uruchomKorektor();
        } else {
            sw.silnik.uruchom();
        }
        ASSERT_EQ(sw.silnik.stan(), 1);
        ASSERT_EQ(sw.silnik.korektorDziala(), korektor);
        sw.sprzet.zglosStart(0x74696D65); // 'time'
        EXPECT_EQ(sw.silnik.stan(), 2);
        // Only the low half of the status, 0x6D65 = 28005, fits in the code, giving 528005; the
        // log line carries the full number.
        EXPECT_EQ(sw.silnik.ostatniBlad(), 500000 + 0x6D65);
        EXPECT_FALSE(sw.silnik.korektorDziala());
        // A search, not a comparison of the whole log: in equalizer mode the start has already
        // logged its own line.
        EXPECT_TRUE(d.linie().contains(QStringLiteral(
            "Tandorn: nie udało się uruchomić odczytu dźwięku (krok 5, kod 1953066341)")));
        EXPECT_EQ(sw.sprzet.zyjaceTapy(), 0);
        EXPECT_EQ(sw.sprzet.zyjaceAgregaty(), 0);
        EXPECT_EQ(sw.sprzet.zyjaceProcedury(), 0);
        // The next start is a new one.
        sw.silnik.uruchom();
        // No zatrzymaj is needed after a failure; state 2 accepts a new start.
        EXPECT_EQ(sw.silnik.stan(), 1);
        sw.sprzet.zglosStart(0);
        EXPECT_EQ(sw.silnik.stan(), 1);
        EXPECT_TRUE(sw.sprzet.dziala());
    }
}

// An outcome that arrives for a start already stopped and replaced by a
// later one is not the running capture's.
TEST_F(Silnik, ALateOutcomeOfAnEarlierStartChangesNothing) {
    for (int i = 0; i < 3; ++i) {
        s.silnik.zatrzymaj();
        s.silnik.uruchom();
    }
    ASSERT_EQ(s.sprzet.startow(), 3u);
    const auto zywe = s.sprzet.zyjaceAgregaty();
    // Starts 0 and 1 have been stopped and start 2 is running. Failures reported for the old two
    // must not tear down the third, and the count of live aggregates shows whether one did.
    for (std::size_t ktory : {0u, 1u}) {
        s.sprzet.zglosStart(0x74696D65, ktory);
    }
    EXPECT_EQ(s.silnik.stan(), 1);
    EXPECT_EQ(s.sprzet.zyjaceAgregaty(), zywe);
    EXPECT_TRUE(s.sprzet.dziala());
}

TEST_F(Silnik, WithoutAudioHardwareTheStartFails) {
    // A null hardware pointer is allowed: the start ends as a failure of step 2 with the status
    // serwerNieDziala, and wyjscieGra answers false with no device to ask.
    TDSilnik bezSprzetu(nullptr, s.zegar);
    bezSprzetu.uruchom();
    EXPECT_EQ(bezSprzetu.stan(), 2);
    EXPECT_EQ(bezSprzetu.ostatniBlad(),
              200000 + (platforma::StatusAudio::serwerNieDziala & 0xFFFF));
    EXPECT_FALSE(bezSprzetu.wyjscieGra());
}

TEST_F(Silnik, APlainStartBuildsTheGlobalTapAndTheTapOnlyDevice) {
    s.silnik.uruchom();
    ASSERT_EQ(s.silnik.stan(), 1);
    ASSERT_EQ(s.sprzet.tapy.size(), 1u);
    // Copied, because it is compared again after the second start has added to the list.
    const OpisTapu tap = s.sprzet.tapy[0];
    EXPECT_EQ(tap.rodzaj, OpisTapu::Rodzaj::GlobalnyBez);
    EXPECT_TRUE(tap.procesy.empty());
    EXPECT_EQ(tap.wyciszenie, OpisTapu::niewyciszony);
    EXPECT_EQ(tap.nazwa, QStringLiteral("Tandorn"));
    EXPECT_TRUE(tap.prywatny);
    EXPECT_FALSE(tap.uuid.isNull());

    ASSERT_EQ(s.sprzet.agregaty.size(), 1u);
    const QVariantMap a = s.sprzet.agregaty[0];
    EXPECT_EQ(a.value("name").toString(), QStringLiteral("Tandorn"));
    EXPECT_FALSE(QUuid(a.value("uid").toString()).isNull());
    EXPECT_TRUE(a.value("private").toBool());
    EXPECT_FALSE(a.value("stacked").toBool());
    EXPECT_TRUE(a.value("tapautostart").toBool());
    EXPECT_TRUE(a.value("subdevices").toList().isEmpty());
    EXPECT_FALSE(a.contains("master"));
    const QVariantList tapy = a.value("taps").toList();
    ASSERT_EQ(tapy.size(), 1);
    EXPECT_TRUE(tapy[0].toMap().value("drift").toBool());
    // The device names its tap by this identifier, so it must be the UUID of the tap created just
    // before.
    EXPECT_EQ(QUuid(tapy[0].toMap().value("uid").toString()), tap.uuid);

    EXPECT_EQ(s.rdzen().uklad, 1);
    EXPECT_EQ(s.sprzet.etykiety, QStringList{QStringLiteral("app.tandorn.dzwiek")});
    EXPECT_TRUE(s.sprzet.dziala());
    EXPECT_FALSE(s.silnik.korektorDziala());
    EXPECT_EQ(s.sprzet.sluchaczyWyjscia(), 1);
    EXPECT_EQ(s.sprzet.sluchaczyProcesow(), 1);
    EXPECT_TRUE(dziennik.linie().isEmpty());

    // Starting again while running changes nothing.
    const auto wywolania = s.sprzet.wywolania;
    // An equal call list means the second start did not even query the hardware.
    s.silnik.uruchom();
    EXPECT_EQ(s.sprzet.wywolania, wywolania);

    // Stopping destroys the capture in reverse order, and a new start builds afresh.
    s.silnik.zatrzymaj();
    EXPECT_EQ(s.silnik.stan(), 0);
    bezObiektow();
    const QStringList koniec = s.sprzet.wywolania.mid(wywolania.size());
    // The device stops before its callback goes, and the tap goes last because the aggregate
    // refers to it.
    EXPECT_EQ(koniec, (QStringList{"zatrzymajUrzadzenie", "zniszczProcedure", "zniszczAgregat",
                                   "zniszczTap"}));
    s.silnik.uruchom();
    // Both identifiers are made anew for the second start, while the output listener is not added
    // twice.
    EXPECT_NE(s.sprzet.agregaty[1].value("uid"), a.value("uid"));
    EXPECT_NE(s.sprzet.tapy[1].uuid, tap.uuid);
    EXPECT_EQ(s.sprzet.sluchaczyWyjscia(), 1);
}

TEST_F(Silnik, StoppingWhenStoppedOrFailedTouchesNoPlatformObject) {
    s.silnik.zatrzymaj();
    EXPECT_EQ(s.silnik.stan(), 0);
    // The third argument limits the fault to one call.
    s.sprzet.ustawBlad("utworzTap", -50, 1);
    s.silnik.uruchom();
    ASSERT_EQ(s.silnik.stan(), 2);
    const auto wywolania = s.sprzet.wywolania;
    // The failed start has already cleaned up after itself, so this stop only resets the state.
    s.silnik.zatrzymaj();
    EXPECT_EQ(s.silnik.stan(), 0);
    EXPECT_EQ(s.sprzet.wywolania, wywolania);
}

TEST_F(Silnik, TheLastFailureCodeOutlivesALaterSuccessAndListenersComeWithTheFirstSuccess) {
    s.sprzet.ustawBlad("utworzTap", -50, 1);
    s.silnik.uruchom();
    EXPECT_EQ(s.sprzet.sluchaczyWyjscia(), 0);
    s.silnik.uruchom();
    EXPECT_EQ(s.silnik.stan(), 1);
    EXPECT_EQ(s.silnik.ostatniBlad(), 265486);
    EXPECT_EQ(s.sprzet.sluchaczyWyjscia(), 1);
    EXPECT_EQ(s.sprzet.sluchaczyProcesow(), 1);
}

TEST_F(Silnik, PlainFallbackAddsTheOutputAsMainSubdevice) {
    // The single fault hits the first layout; the retry with the output device succeeds. Both
    // descriptions are recorded, so the accepted one is at index 1.
    s.sprzet.ustawBlad("utworzAgregat", 0x77686174, 1);
    s.silnik.uruchom();
    ASSERT_EQ(s.silnik.stan(), 1);
    ASSERT_EQ(s.sprzet.agregaty.size(), 2u);
    const QVariantMap& a = s.sprzet.agregaty[1];
    EXPECT_EQ(a.value("master").toString(), QStringLiteral("glosniki"));
    const QVariantList pod = a.value("subdevices").toList();
    ASSERT_EQ(pod.size(), 1);
    EXPECT_EQ(pod[0].toMap().value("uid").toString(), QStringLiteral("glosniki"));
    EXPECT_EQ(s.rdzen().uklad, 2);
    // In this layout the 576 frames of output latency are not counted in: the estimate is -1.3 ms,
    // against 10.8 ms with the tap only.
    EXPECT_DOUBLE_EQ(s.rdzen().przechwyt.opoznienieWyjscia, -0.0013);
}

TEST_F(Silnik, LatencyEstimatePerLayoutAndReadFailure) {
    struct Przypadek {
        const char* nazwa;
        bool korektor;
        std::function<void(SymulowanySprzet&)> przygotuj;
        double oczekiwane;
    };
    // The latency is 480 frames of the device plus 96 of its stream, over the output rate, less
    // 1.2 ms in the tap-only layout: 576 / 48000 - 0.0012 = 0.0108 s. A part that is absent or
    // cannot be read counts as 0, which leaves 96 or 480 frames. Without an output rate there is
    // nothing to divide by, so the value stays what it was, here the initial 0.
    const std::vector<Przypadek> przypadki = {
        {"tap only", false, [](auto&) {}, 576.0 / 48000 - 0.0012},
        {"equalizer: no deduction", true, [](auto&) {}, 576.0 / 48000},
        {"device latency unreadable", false,
         [](auto& h) { h.ustawBlad("opoznienieUrzadzenia", 1); }, 96.0 / 48000 - 0.0012},
        {"no streams", false, [](auto& h) { h.strumienie.clear(); }, 480.0 / 48000 - 0.0012},
        {"stream list unreadable", false, [](auto& h) { h.ustawBlad("strumienieWyjscia", 1); },
         480.0 / 48000 - 0.0012},
        {"stream latency unreadable", false,
         [](auto& h) { h.ustawBlad("opoznienieStrumienia", 1); }, 480.0 / 48000 - 0.0012},
        {"output at 44.1 kHz", false, [](auto& h) { h.czestotliwoscWyjscia = 44100; },
         576.0 / 44100 - 0.0012},
        {"output rate unreadable keeps the old value", false,
         [](auto& h) { h.czestotliwoscWyjscia = 0; }, 0.0},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        SilnikNaSymulacji sw;
        p.przygotuj(sw.sprzet);
        if (p.korektor) {
            sw.uruchomKorektor();
        } else {
            sw.silnik.uruchom();
        }
        ASSERT_EQ(sw.silnik.stan(), 1);
        EXPECT_NEAR(sw.rdzen().przechwyt.opoznienieWyjscia, p.oczekiwane, 1e-12);
    }
}

TEST_F(Silnik, AnalysisRefreshesTheLatencyAtMostOnceASecond) {
    s.silnik.uruchom();
    s.sprzet.klatkiWyjscia = 4800;
    // Half a second after the start at 1000 s the new 4800 frames are not yet taken up; at 1001.0
    // they are, and the stream's 96 make them 4896.
    s.silnik.poziomyDla(1000.5);
    EXPECT_NEAR(s.rdzen().przechwyt.opoznienieWyjscia, 576.0 / 48000 - 0.0012, 1e-12);
    s.silnik.poziomyDla(1001.0);
    EXPECT_NEAR(s.rdzen().przechwyt.opoznienieWyjscia, 4896.0 / 48000 - 0.0012, 1e-12);
}

TEST_F(Silnik, SampleRateComesFromTheTapAndTheDevice) {
    struct Przypadek {
        double tap, agregat, oczekiwane;
        bool odczytAgregatu;
    };
    // The aggregate's rate wins over the tap's if it can be read and is not 0; otherwise the tap's
    // holds. For tap 44100 and aggregate 96000 the engine runs at 96000, but at 44100 when the
    // read fails.
    for (const auto& p :
         {Przypadek{44100, 44100, 44100, true}, Przypadek{44100, 96000, 96000, true},
          Przypadek{44100, 0, 44100, true}, Przypadek{0, 48000, 48000, true},
          Przypadek{44100, 96000, 44100, false}}) {
        SilnikNaSymulacji sw;
        sw.sprzet.formatGlobalny.czestotliwosc = p.tap;
        sw.sprzet.czestotliwoscAgregatu = p.agregat;
        sw.sprzet.czestotliwoscWyjscia = 48000;
        if (!p.odczytAgregatu) {
            sw.sprzet.ustawBlad("czestotliwoscNominalna", 1, 1);
        }
        sw.silnik.uruchom();
        EXPECT_EQ(sw.rdzen().przechwyt.fs, p.oczekiwane);
        // The bands follow the rate (band 0 starts at bin 3 at 44.1 kHz, 2 at 48 kHz).
        EXPECT_EQ(sw.rdzen().analiza.pasma().binOd[0],
                  p.oczekiwane == 44100 ? 3 : (p.oczekiwane == 48000 ? 2 : 1));
    }
}

struct Pakiet {
    std::optional<QString> id;
    bool odtwarzacz;
};

TEST_F(Silnik, PlayersAreFoundByBundleIdentifier) {
    // An identifier counts if it equals a known one or continues it after a dot: a .helper suffix
    // matches, a plain x at the end does not. Case matters, a shorter prefix is not enough, and a
    // process without an identifier is passed over.
    const std::vector<Pakiet> przypadki = {
        {QStringLiteral("com.spotify.client"), true},
        {QStringLiteral("com.spotify.client.helper"), true},
        {QStringLiteral("com.spotify.clientx"), false},
        {QStringLiteral("com.apple.Music"), true},
        {QStringLiteral("com.apple.Music.web"), true},
        {QStringLiteral("com.apple.MusicX"), false},
        {QStringLiteral("com.apple.music"), false},
        {QStringLiteral("com.spotify"), false},
        {std::nullopt, false},
    };
    platforma::IdObiektuAudio id = 10;
    silnik::ZbiorProcesow oczekiwane;
    for (const auto& p : przypadki) {
        s.sprzet.procesy[id] = p.id;
        if (p.odtwarzacz) {
            oczekiwane.insert(id);
        }
        ++id;
    }
    EXPECT_EQ(silnik::procesyOdtwarzaczy(s.rdzen()), oczekiwane);
    s.sprzet.ustawBlad("identyfikatorPakietu", 1, 1); // the first process is skipped
    oczekiwane.erase(10);
    EXPECT_EQ(silnik::procesyOdtwarzaczy(s.rdzen()), oczekiwane);
    s.sprzet.ustawBlad("listaProcesow", 1, 1);
    // An unreadable list counts as no players at all, not as the last known set.
    EXPECT_TRUE(silnik::procesyOdtwarzaczy(s.rdzen()).empty());
}

TEST_F(Silnik, EqualizerStartTapsThePlayersMutedWithTheOutputAsMain) {
    s.sprzet.procesy = {{5, QStringLiteral("com.spotify.client")},
                        {6, QStringLiteral("org.other")},
                        {9, QStringLiteral("com.apple.Music")}};
    s.silnik.setKorektor(true);
    EXPECT_TRUE(s.sprzet.wywolania.isEmpty()); // stopped: only stored
    s.silnik.uruchom();
    ASSERT_TRUE(s.silnik.korektorDziala());
    const OpisTapu& tap = s.sprzet.tapy.back();
    EXPECT_EQ(tap.rodzaj, OpisTapu::Rodzaj::MiksProcesow);
    // Process 6 is not a player and is left out; the log line counts the same two.
    EXPECT_EQ(tap.procesy, (std::vector<platforma::IdObiektuAudio>{5, 9}));
    EXPECT_EQ(tap.wyciszenie, OpisTapu::wyciszonyGdyTapniety);
    // Layout 3 is the equalizer's; 1 and 2 are the plain tap's without and with the output device.
    EXPECT_EQ(s.rdzen().uklad, 3);
    EXPECT_EQ(s.sprzet.agregaty.back().value("master").toString(), QStringLiteral("glosniki"));
    EXPECT_EQ(
        dziennik.linie(),
        QStringList{QStringLiteral("Tandorn: korektor działa (procesy odtwarzaczy: 2, 48000 Hz)")});
}

TEST_F(Silnik, APlayersTapWithoutFloatSamplesFallsBackToThePlainTap) {
    struct Przypadek {
        std::uint32_t flagi, bity;
    };
    // The float flag and 32 bits are both required; each row breaks one of them.
    for (const auto& p :
         {Przypadek{0, 32}, Przypadek{platforma::FormatStrumienia::flagaFloat, 16}}) {
        SilnikNaSymulacji sw;
        PrzechwytDziennika d;
        sw.sprzet.formatMiksu.flagi = p.flagi;
        sw.sprzet.formatMiksu.bityNaKanal = p.bity;
        sw.uruchomKorektor();
        EXPECT_EQ(sw.silnik.stan(), 1);
        EXPECT_FALSE(sw.silnik.korektorDziala());
        EXPECT_EQ(sw.rdzen().uklad, 1);
        EXPECT_EQ(sw.sprzet.tapy.back().rodzaj, OpisTapu::Rodzaj::GlobalnyBez);
        // The rejected players' tap has been destroyed, so only the plain one is left.
        EXPECT_EQ(sw.sprzet.zyjaceTapy(), 1);
        EXPECT_EQ(
            d.linie(),
            QStringList{QStringLiteral(
                "Tandorn: tap odtwarzaczy nie podaje próbek float32 — zwykły tap bez korektora")});
    }
}

TEST_F(Silnik, TheTapFollowsTheEqualizerWishAndThePlayersPresent) {
    s.silnik.setKorektor(true);
    s.silnik.uruchom(); // no player: the plain tap
    ASSERT_EQ(s.silnik.stan(), 1);
    EXPECT_FALSE(s.silnik.korektorDziala());
    EXPECT_TRUE(dziennik.linie().isEmpty());
    // Counts taps ever created, so a rebuild shows as one more and an ignored event as no change.
    const auto tapow = [&] { return s.sprzet.tapy.size(); };

    s.sprzet.zmienProcesy(); // still no player: nothing
    EXPECT_EQ(tapow(), 1u);

    s.sprzet.procesy[5] = QStringLiteral("com.spotify.client");
    s.sprzet.zmienProcesy(); // a player came up: restart into the equalizer tap
    EXPECT_TRUE(s.silnik.korektorDziala());
    EXPECT_EQ(tapow(), 2u);

    s.sprzet.procesy[6] = QStringLiteral("org.other");
    s.sprzet.zmienProcesy(); // the same player set: nothing
    EXPECT_EQ(tapow(), 2u);

    s.sprzet.procesy[9] = QStringLiteral("com.apple.Music");
    s.sprzet.zmienProcesy(); // another player: restart with both
    EXPECT_EQ(tapow(), 3u);
    EXPECT_EQ(s.sprzet.tapy.back().procesy, (std::vector<platforma::IdObiektuAudio>{5, 9}));

    s.silnik.setKorektor(true); // the same wish: nothing
    EXPECT_EQ(tapow(), 3u);
    s.silnik.setKorektor(false); // dropped: back to the plain tap
    EXPECT_FALSE(s.silnik.korektorDziala());
    EXPECT_EQ(tapow(), 4u);
    s.sprzet.zmienProcesy(); // plain tap without the wish: nothing
    EXPECT_EQ(tapow(), 4u);
    EXPECT_EQ(s.sprzet.zyjaceTapy(), 1);
    EXPECT_EQ(s.sprzet.zyjaceAgregaty(), 1);
}

TEST_F(Silnik, ADefaultOutputChangeRebuildsARunningCaptureOnly) {
    s.sprzet.zmienWyjscie(41); // no listener yet, nothing runs
    s.silnik.uruchom();
    s.silnik.zatrzymaj();
    s.sprzet.zmienWyjscie(40); // stopped: nothing
    EXPECT_EQ(s.sprzet.tapy.size(), 1u);
    s.silnik.uruchom();
    s.sprzet.zmienWyjscie(41);
    // One tap from the first start, one from the second, one from the rebuild; the changes made
    // while stopped added none.
    EXPECT_EQ(s.sprzet.tapy.size(), 3u);
    EXPECT_EQ(s.rdzen().wyjscieID, 41u);
    EXPECT_EQ(s.silnik.stan(), 1);

    // A restart that fails leaves stan 2 and no capture.
    s.sprzet.ustawBlad("utworzTap", -50);
    // The fault has no count, so the capture is taken down and cannot be rebuilt.
    s.sprzet.zmienWyjscie(40);
    EXPECT_EQ(s.silnik.stan(), 2);
    bezObiektow();
}

TEST_F(Silnik, OutputIsPlayingWhenTheDefaultDeviceRunsSomewhere) {
    struct Przypadek {
        const char* nazwa;
        std::function<void(SymulowanySprzet&)> przygotuj;
        bool gra;
    };
    // The engine is not started here: wyjscieGra asks the hardware directly. gra stays 1 in the
    // last three rows, so false can come only from the missing device or the failed read.
    const std::vector<Przypadek> przypadki = {
        {"running", [](auto& h) { h.gra = 1; }, true},
        {"idle", [](auto& h) { h.gra = 0; }, false},
        {"no default output", [](auto& h) { h.gra = 1, h.wyjscie = 0; }, false},
        {"default output unreadable", [](auto& h) { h.gra = 1, h.ustawBlad("domyslneWyjscie", 1); },
         false},
        {"running state unreadable",
         [](auto& h) { h.gra = 1, h.ustawBlad("dzialaGdziekolwiek", 1); }, false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        SilnikNaSymulacji sw;
        p.przygotuj(sw.sprzet);
        EXPECT_EQ(sw.silnik.wyjscieGra(), p.gra);
    }
}

} // namespace
