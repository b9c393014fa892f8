#include "Pomiary.h"
#include "SerwerDzwiekuTestowy.h"

#include "Tandorn/engine/Pasma.h"
#include "Tandorn/engine/RdzenSilnika.h"
#include "Tandorn/engine/SilnikFali.h"
#include "Tandorn/platform/Zegar.h"
#include "Tandorn/platform/pulse/SprzetPulse.h"
#include "Tandorn/platform/pulse/ZapytaniaPulse.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

using namespace platforma;
using namespace platforma::pulse;

namespace {

// The engine on the real sound layer, against the test's own server.
class SilnikPulseTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString powod;
        ASSERT_TRUE(serwer.uruchom(&powod)) << powod.toStdString();
        ASSERT_EQ(kontrola.polacz(), 0);
    }
    void TearDown() override { silnik.reset(); }

    // Waits until the ring has taken `ile` more samples.
    bool czekajNaProbki(std::uint64_t ile, int ms = 5000) {
        const auto start = silnik->rdzen().pierscien.zapisano();
        return QTest::qWaitFor([&] { return silnik->rdzen().pierscien.zapisano() >= start + ile; },
                               ms);
    }

    // The band whose bins hold the frequency, at the capture's rate.
    static int pasmoCzestotliwosci(double hz, double fs) {
        const auto tabela = silnik::przygotujPasma(fs);
        for (int b = 0; b < silnik::LICZBA_PASM; ++b) {
            const double szer =
                fs / silnik::DLUGOSCI_FFT[static_cast<std::size_t>(tabela.zrodlo[b])];
            if (tabela.binOd[b] * szer <= hz + szer / 2 && hz + szer / 2 < tabela.binDo[b] * szer) {
                return b;
            }
        }
        return -1;
    }

    // Switches the equalizer on for a playing player and waits until its
    // stream is on the private sink; gives that sink's name, empty when the
    // equalizer did not start or the stream did not move.
    QString wlaczKorektor(qint64 pid) {
        silnik->setKorektor(true);
        silnik->uruchom();
        if (!silnik->korektorDziala()) {
            return {};
        }
        const QString prywatny = sprzet.odbiornikTapu(silnik->rdzen().tapID);
        return QTest::qWaitFor([&] { return wszystkieNa(kontrola, pid, prywatny, 1); }, 5000)
                   ? prywatny
                   : QString();
    }

    int najglosniejszePasmo() {
        const float* poziomy = silnik->poziomyDla(sekundyMonotoniczneSystemu());
        return static_cast<int>(std::max_element(poziomy, poziomy + silnik::LICZBA_PASM) - poziomy);
    }

    SerwerDzwiekuTestowy serwer;
    PetlaPulse kontrola;
    SprzetPulse sprzet;
    std::unique_ptr<TDSilnik> silnik =
        std::make_unique<TDSilnik>(&sprzet, platforma::zegarSystemu());
};

} // namespace

TEST_F(SilnikPulseTest, ZwyklyTapChwytaSinusa1kHz) {
    GraczTestowy gracz(serwer, QStringLiteral("mpv"), 1000, 0.5);
    ASSERT_TRUE(gracz.czekajNaStrumien());
    silnik->uruchom();
    ASSERT_EQ(silnik->stan(), 1);
    EXPECT_FALSE(silnik->korektorDziala());
    EXPECT_TRUE(silnik->sluchaZmianWyjscia());
    EXPECT_TRUE(silnik->sluchaProcesow());

    const auto kotwice = silnik->rdzen().pierscien.kotwicaNr();
    ASSERT_TRUE(czekajNaProbki(48000, 8000));
    // One anchor per block: a second holds nearly 94 blocks of 512 frames,
    // or 47 of the 1024 that the capture asks of PipeWire (its quantum).
    EXPECT_GT(silnik->rdzen().pierscien.kotwicaNr(), kotwice + (serwer.pipeWire() ? 40 : 50));
    const auto nowa = silnik->rdzen().pierscien.kotwica(silnik->rdzen().pierscien.kotwicaNr());
    // Anchors carry capture times of the host clock, just behind now.
    EXPECT_LT(nowa.czas, sekundyMonotoniczneSystemu());
    EXPECT_GT(nowa.czas, sekundyMonotoniczneSystemu() - 0.5);
    EXPECT_TRUE(silnik->slychac());
    EXPECT_TRUE(silnik->wyjscieGra());

    const int oczekiwane = pasmoCzestotliwosci(1000, 48000);
    ASSERT_GE(oczekiwane, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return najglosniejszePasmo() == oczekiwane; }, 2000))
        << "loudest band " << najglosniejszePasmo() << ", expected " << oczekiwane;
    silnik->zatrzymaj();
    EXPECT_EQ(silnik->stan(), 0);
}

TEST_F(SilnikPulseTest, KorektorFiltrujeStrumienieOdtwarzaczaIOddajeJe) {
    GraczTestowy gracz(serwer, QStringLiteral("spotify"), 1000, 0.4);
    ASSERT_TRUE(gracz.czekajNaStrumien());
    Nagrywarka domyslne;
    ASSERT_TRUE(domyslne.uruchom(QStringLiteral("proba.monitor")));
    EXPECT_NEAR(amplitudaTonu(domyslne.nagraj(0.3), 1000, 48000), 0.4, 0.05);

    const QList<double> czestotliwosci{32, 64, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
    QList<double> db(11, 0.0);
    db[6] = -12; // the 1 kHz band (the preamp comes first)
    silnik->ustawKorektorPasma(czestotliwosci, 1.1, db);
    silnik->setKorektor(true);
    silnik->uruchom();
    ASSERT_EQ(silnik->stan(), 1);
    EXPECT_TRUE(silnik->korektorDziala());
    EXPECT_EQ(silnik->rdzen().uklad, 3);

    const auto prywatny = [&] {
        const auto lista = odbiorniki(kontrola);
        for (const auto& o : lista.value_or(std::vector<Odbiornik>{})) {
            if (o.nazwa.startsWith(QStringLiteral("Tandorn-"))) {
                return o.nazwa;
            }
        }
        return QString();
    }();
    ASSERT_FALSE(prywatny.isEmpty());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return wszystkieNa(kontrola, gracz.pid(), prywatny, 1); }, 5000));
    // What the default sink plays now is the filtered sound: 12 dB down.
    QTest::qWait(300);
    const auto filtrowane = domyslne.nagraj(0.5);
    const std::vector<float> koniec(filtrowane.end() - 12000, filtrowane.end());
    EXPECT_NEAR(amplitudaTonu(koniec, 1000, 48000), 0.4 * std::pow(10.0, -12.0 / 20), 0.03);
    // The ring holds the filtered sound as well.
    EXPECT_TRUE(czekajNaProbki(24000));

    gracz.otworzKolejnyStrumien();
    ASSERT_TRUE(gracz.czekajNaStrumien(2));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return wszystkieNa(kontrola, gracz.pid(), prywatny, 2); }, 3000));
    // The same player: no restart of the capture.
    EXPECT_TRUE(silnik->korektorDziala());

    silnik->zatrzymaj();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return wszystkieNa(kontrola, gracz.pid(), QStringLiteral("proba"), 2); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !odbiornik(kontrola, prywatny).has_value(); }, 2000));
}

TEST_F(SilnikPulseTest, ZmianaDomyslnegoWyjsciaPrzebudowujeOdczyt) {
    GraczTestowy gracz(serwer, QStringLiteral("mpv"), 1000, 0.5);
    ASSERT_TRUE(gracz.czekajNaStrumien());
    silnik->uruchom();
    ASSERT_EQ(silnik->stan(), 1);
    const auto pierwsze = silnik->rdzen().wyjscieID;

    // A sink at another rate, where the server can run one: PipeWire's graph
    // runs at 48 kHz alone (its default allowed rates), and a null sink
    // loaded at 44.1 kHz there is resampled inside the server, whose monitor
    // at times delivers the tone shifted by a few percent (0.3.65, with
    // parec as well): a fault of that server, not of the capture.
    const QString rate =
        serwer.pipeWire() ? QStringLiteral("rate=48000") : QStringLiteral("rate=44100");
    ASSERT_TRUE(serwer.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                              QStringLiteral("sink_name=druga"), rate}));
    ASSERT_TRUE(serwer.pactl({QStringLiteral("set-default-sink"), QStringLiteral("druga")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return silnik->rdzen().wyjscieID != pierwsze; }, 3000));
    EXPECT_EQ(silnik->stan(), 1);
    std::optional<QString> uid;
    ASSERT_EQ(sprzet.uidUrzadzenia(silnik->rdzen().wyjscieID, &uid), 0);
    EXPECT_EQ(uid, QStringLiteral("druga"));
    // The capture runs at the new sink's rate (the server may have switched
    // it to the player's 48 kHz when the player's stream followed it).
    const auto druga = odbiornik(kontrola, QStringLiteral("druga"));
    ASSERT_TRUE(druga.has_value());
    EXPECT_EQ(silnik->rdzen().przechwyt.fs, druga->czestotliwosc);
    // The player followed the default sink, and the new capture hears it.
    ASSERT_TRUE(czekajNaProbki(44100));
    const int oczekiwane = pasmoCzestotliwosci(1000, silnik->rdzen().przechwyt.fs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return najglosniejszePasmo() == oczekiwane; }, 2000));
}

TEST_F(SilnikPulseTest, ZawieszonyLubZabitySerwerToNieudanyStart) {
    silnik->uruchom();
    ASSERT_EQ(silnik->stan(), 1);

    serwer.wstrzymaj();
    QElapsedTimer zegar;
    zegar.start();
    silnik->zatrzymaj();
    silnik->uruchom();
    // The call does not wait for the server; the start's failure comes
    // back on the main thread once its bound has passed.
    EXPECT_LT(zegar.elapsed(), 500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return silnik->stan() == 2; }, 6000));
    // The step that first waits for the server runs out of time.
    EXPECT_EQ(silnik->ostatniBlad(), 500000 + (StatusAudio::czasMinal & 0xFFFF));
    EXPECT_LT(zegar.elapsed(), 6000);
    EXPECT_EQ(silnik->rdzen().agregatID, 0u); // nothing left of it

    serwer.zabij();
    zegar.restart();
    // Once the connection is lost, a start fails at once, and reports it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            silnik->uruchom();
            return silnik->ostatniBlad() == 200000 + (StatusAudio::serwerNieDziala & 0xFFFF);
        },
        3000));
    EXPECT_EQ(silnik->stan(), 2);
    EXPECT_LT(zegar.elapsed(), 3000);
}

TEST_F(SilnikPulseTest, ZabicieSerweraPodczasOdczytuKonczySieStanemBledu) {
    silnik->uruchom();
    ASSERT_EQ(silnik->stan(), 1);
    serwer.zabij();
    // The loss is a change of the output: the rebuild fails, nothing hangs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return silnik->stan() == 2; }, 4000));
}

namespace {

// Follows the engine's ring and times every onset (a sample over `prog`
// after 0.1 s of quiet) through the anchors: the host time its sample
// reached the default sink, as the analysis places it (the anchor time,
// before the output latency the analysis adds on top).
struct SledzeniePoczatkow {
    std::uint64_t od = 0;
    std::size_t cisza = 0;
    std::vector<double> czasy;

    void sledz(TDSilnik& s, float prog) {
        const auto& r = s.rdzen().pierscien;
        const std::uint64_t z = r.zapisano();
        od = std::max(od, z > 16384 ? z - 16384 : 0);
        if (z <= od) {
            return;
        }
        std::vector<float> probki(static_cast<std::size_t>(z - od));
        r.kopiuj(od, probki.size(), probki.data());
        const std::int64_t nr = r.kotwicaNr();
        for (std::size_t i = 0; i < probki.size(); ++i) {
            if (std::fabs(probki[i]) < prog) {
                ++cisza;
                continue;
            }
            if (cisza >= 4800) {
                const std::uint64_t p = od + i;
                for (std::int64_t k = nr; k > std::max<std::int64_t>(0, nr - 16); --k) {
                    const auto a = r.kotwica(k);
                    if (a.probka <= p) {
                        czasy.push_back(a.czas +
                                        static_cast<double>(p - a.probka) / s.rdzen().przechwyt.fs);
                        break;
                    }
                }
            }
            cisza = 0;
        }
        od = z;
    }
};

// For a failure: both lists of onsets (ms from the window's start), and the
// longest time the reference recording got nothing. A stall loses the
// clicks it spans to both lists alike; the equalizer's playback going wrong
// shows as clicks at the monitor off the half-second beat.
std::string opisPoczatkow(const std::vector<double>& silnika, Nagrywarka& odniesienie,
                          double start) {
    std::ostringstream o;
    o << "onsets seen by the engine (ms):";
    for (const double t : silnika) {
        o << ' ' << std::lround((t - start) * 1000);
    }
    o << "\nat the default sink's monitor (ms):";
    for (const double m : odniesienie.poczatki(0.2f)) {
        o << ' ' << std::lround((m - start) * 1000);
    }
    o << "\nlongest gap in the monitor's recording: "
      << std::lround(odniesienie.najdluzszaPrzerwa() * 1000) << " ms";
    return o.str();
}

} // namespace

// A click reaches the levels at the moment it reaches the default sink's
// monitor, in both modes: the anchors say when each block's sound reaches
// the sink, and the sink's own latency is added once on top of that. The
// default sink's monitor is recorded independently as the reference.
TEST_F(SilnikPulseTest, KlikTrafiaDoPoziomowGdyDocieraDoOdbiornikaWObuTrybach) {
    for (const bool korektor : {false, true}) {
        SCOPED_TRACE(korektor ? "equalizer" : "plain");
        GraczTestowy gracz(serwer, korektor ? QStringLiteral("spotify") : QStringLiteral("mpv"), 0,
                           0.5);
        ASSERT_TRUE(gracz.czekajNaStrumien());
        Nagrywarka domyslne;
        ASSERT_TRUE(domyslne.uruchom(QStringLiteral("proba.monitor")));
        silnik->ustawKorektorPasma({32, 64, 125, 250, 500, 1000, 2000, 4000, 8000, 16000}, 1.1,
                                   QList<double>(11, 0.0));
        silnik->setKorektor(korektor);
        silnik->uruchom();
        ASSERT_EQ(silnik->stan(), 1);
        ASSERT_EQ(silnik->korektorDziala(), korektor);
        // Past the take-over and the first clicks.
        QTest::qWait(1200);
        SledzeniePoczatkow sledzenie;
        sledzenie.od = silnik->rdzen().pierscien.zapisano();
        const double start = sekundyMonotoniczneSystemu();
        QElapsedTimer zegar;
        zegar.start();
        while (zegar.elapsed() < 6000) {
            sledzenie.sledz(*silnik, 0.2f);
            QTest::qWait(5);
        }
        std::vector<double> roznice;
        for (const double t : sledzenie.czasy) {
            for (const double m : domyslne.poczatki(0.2f)) {
                if (m > start - 0.5 && std::fabs(t - m) < 0.25) {
                    roznice.push_back(t - m);
                }
            }
        }
        ASSERT_GE(roznice.size(), 8u) << opisPoczatkow(sledzenie.czasy, domyslne, start);
        std::vector<double> bezwzgledne;
        for (const double d : roznice) {
            bezwzgledne.push_back(std::fabs(d));
        }
        const double opoznienie = silnik->rdzen().przechwyt.opoznienieWyjscia;
        std::cout << "[ pomiar ] " << (korektor ? "equalizer" : "plain")
                  << " mode: anchor minus monitor median " << mediana(roznice) * 1000
                  << " ms, largest |d| "
                  << *std::max_element(bezwzgledne.begin(), bezwzgledne.end()) * 1000 << " ms over "
                  << roznice.size() << " clicks; output latency added " << opoznienie * 1000
                  << " ms\n";
        // One analysis frame (16 ms) on a quiet machine; the equalizer's
        // playback timing is read under load too, so the bound leaves room
        // (a double count of the latency was 46-55 ms).
        EXPECT_LT(std::fabs(mediana(roznice)), 0.025);
        silnik->zatrzymaj();
    }
}

// The filtered copy starts playing only once its prebuffer is queued.
// PipeWire's pulse server starts a stream as soon as it holds one period of
// its sink, and with that period alone queued a block that came a few ms
// late found it empty (a period of silence in about one start in eight, and
// the queue read 21 ms instead of 42 until then). PulseAudio waits for the
// prebuffer itself; there the take-over's backlog is then cut back to the
// whole delay, of which the sink holds a part, and the queue alone reads
// 30 ms and more.
TEST_F(SilnikPulseTest, KorektorZaczynaGracZCalymBuforem) {
    if (!serwer.pipeWire()) {
        GTEST_SKIP() << "PulseAudio waits for a stream's prebuffer itself";
    }
    GraczTestowy gracz(serwer, QStringLiteral("spotify"), 1000, 0.3);
    ASSERT_TRUE(gracz.czekajNaStrumien());
    ASSERT_FALSE(wlaczKorektor(gracz.pid()).isEmpty());
    const Przechwytywanie* przechwyt = sprzet.przechwytywanie(silnik->rdzen().agregatID);
    ASSERT_NE(przechwyt, nullptr);
    QTest::qWait(1000);
    // Four 512-frame fragments at 48 kHz, less a reading's jitter.
    EXPECT_GT(przechwyt->kolejka(), 0.035);
}

// A volume dragged on the desktop sends the engine's connection an event
// for every step: the filtered copy plays on without a break meanwhile.
// (PipeWire's pulse server holds back a client's recorded sound for a
// period of the graph whenever another message to that client waits to be
// sent; with the record streams on the same connection as everything else,
// the copy ran dry and was cut again and again.)
TEST_F(SilnikPulseTest, KorektorGraBezPrzerwGdyZmieniaSieGlosnosc) {
    GraczTestowy gracz(serwer, QStringLiteral("spotify"), 1000, 0.3);
    ASSERT_TRUE(gracz.czekajNaStrumien());
    ASSERT_FALSE(wlaczKorektor(gracz.pid()).isEmpty());
    const Przechwytywanie* przechwyt = sprzet.przechwytywanie(silnik->rdzen().agregatID);
    ASSERT_NE(przechwyt, nullptr);
    Nagrywarka domyslne;
    ASSERT_TRUE(domyslne.uruchom(QStringLiteral("proba.monitor")));
    // Past the start and the take-over, and past the silence a new
    // recording may begin with.
    QTest::qWait(1000);
    domyslne.nagraj(0.5);
    const auto pominiete = przechwyt->pominieteBloki();
    QElapsedTimer zegar;
    zegar.start();
    for (int krok = 0; zegar.elapsed() < 3000; ++krok) {
        {
            PetlaPulse::Blokada b(kontrola);
            pa_cvolume glosnosc;
            pa_cvolume_set(&glosnosc, 2, krok % 2 ? PA_VOLUME_NORM : PA_VOLUME_NORM * 9 / 10);
            kontrola.wyslij([&](pa_context* c) {
                return pa_context_set_sink_volume_by_name(c, "proba", &glosnosc, nullptr, nullptr);
            });
        }
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    const auto nagranie = domyslne.zabierz();
    ASSERT_GT(nagranie.size(), 48000u * 2);
    EXPECT_LT(najdluzszaCisza(nagranie, 48000), 0.005);
    EXPECT_EQ(przechwyt->pominieteBloki(), pominiete);
}

namespace {

// The longest time (ms) the main thread went without running its event loop
// while `czas` ms passed: a 1 ms timer's longest interval. A `zmiana`, when
// given, runs on the main thread 50 ms in, and the time it takes and what it
// reports back on the main thread count.
double najdluzszaPrzerwaPetli(int czas, const std::function<void()>& zmiana = {}) {
    QElapsedTimer zegar;
    zegar.start();
    qint64 poprzedni = -1;
    qint64 najdluzsza = 0;
    QTimer tyk;
    tyk.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tyk, &QTimer::timeout, [&] {
        const qint64 teraz = zegar.nsecsElapsed();
        if (poprzedni >= 0) {
            najdluzsza = std::max(najdluzsza, teraz - poprzedni);
        }
        poprzedni = teraz;
    });
    tyk.start(1);
    if (zmiana) {
        QTimer::singleShot(50, zmiana);
    }
    // A QEventLoop rather than QTest::qWait, which sleeps 10 ms at a time.
    QEventLoop petla;
    QTimer::singleShot(czas, &petla, &QEventLoop::quit);
    petla.exec();
    return static_cast<double>(najdluzsza) * 1e-6;
}

} // namespace

// Switching the equalizer off, or back to the plain tap, gives the players'
// streams back without the main thread waiting for it: on PulseAudio the
// call returns while the hand-back still waits on the loop's thread for the
// filtered copy to play out (the player still on the private sink), and its
// end comes later, as an event on the main thread.
TEST_F(SilnikPulseTest, OddanieStrumieniNieTrzymaWatkuGlownego) {
    struct Przypadek {
        const char* nazwa;
        std::function<void(TDSilnik&)> wylacz;
    };
    const Przypadek przypadki[] = {
        {"stopped", [](TDSilnik& s) { s.zatrzymaj(); }},
        {"equalizer off while running", [](TDSilnik& s) { s.setKorektor(false); }},
    };
    GraczTestowy gracz(serwer, QStringLiteral("spotify"), 1000, 0.3);
    ASSERT_TRUE(gracz.czekajNaStrumien());
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const QString prywatny = wlaczKorektor(gracz.pid());
        ASSERT_FALSE(prywatny.isEmpty());
        ASSERT_TRUE(czekajNaProbki(24000));
        // The filtered copy plays: there is a queue to wait for.
        const Przechwytywanie* przechwyt = sprzet.przechwytywanie(silnik->rdzen().agregatID);
        ASSERT_NE(przechwyt, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return przechwyt->kolejka() > 0.01; }, 3000));

        QElapsedTimer zegar;
        zegar.start();
        p.wylacz(*silnik);
        const double ms = static_cast<double>(zegar.nsecsElapsed()) * 1e-6;
        EXPECT_FALSE(silnik->korektorDziala());
        // On PulseAudio under way, and ending only through the main
        // thread's event loop, which has not run since the call. (PipeWire's
        // players go back at once, the copy playing out beside them.)
        if (!serwer.pipeWire()) {
            EXPECT_EQ(sprzet.oddawane(), 1u);
            EXPECT_TRUE(wszystkieNa(kontrola, gracz.pid(), prywatny, 1));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return sprzet.oddawane() == 0; }, 2000));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return wszystkieNa(kontrola, gracz.pid(), QStringLiteral("proba"), 1); }, 2000));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !odbiornik(kontrola, prywatny).has_value(); }, 2000));
        std::cout << "[ pomiar ] " << p.nazwa << ": the call held the main thread " << ms
                  << " ms\n";
        silnik->zatrzymaj();
    }
}

// Switching the equalizer off while a player plays keeps the main thread
// within a frame (16 ms): the players' streams go back, and the plain capture
// that follows starts, without the main thread waiting for the server. One
// switch in six may go over (a busy machine delays any one of them); a wait
// for the server put most of them over (11-38 ms on PipeWire).
TEST_F(SilnikPulseTest, WylaczenieKorektoraNieTrzymaWatkuGlownegoDluzejNizKlatke) {
    GraczTestowy gracz(serwer, QStringLiteral("spotify"), 1000, 0.3);
    ASSERT_TRUE(gracz.czekajNaStrumien());
    std::vector<double> przerwy;
    int bezDzwieku = 0;
    while (przerwy.size() < 6 && bezDzwieku <= 2) {
        ASSERT_FALSE(wlaczKorektor(gracz.pid()).isEmpty());
        if (!czekajNaProbki(24000)) {
            // Now and then (once in some forty switches on PipeWire) the
            // equalized sound does not reach the engine after a quick
            // switch: no switch to time here, the engine starts anew.
            ++bezDzwieku;
            silnik->zatrzymaj();
            continue;
        }
        QTest::qWait(300);
        przerwy.push_back(najdluzszaPrzerwaPetli(600, [&] { silnik->setKorektor(false); }));
        EXPECT_FALSE(silnik->korektorDziala());
        // The plain capture that took over started at the first attempt
        // (PipeWire refused its record stream now and then while the private
        // sink went away).
        EXPECT_EQ(silnik->stan(), 1);
        if (silnik->stan() != 1) {
            silnik->uruchom();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return sprzet.oddawane() == 0; }, 2000));
    }
    std::cout << "[ pomiar ] equalizer off: longest event-loop gap (ms)";
    for (const double p : przerwy) {
        std::cout << " " << p;
    }
    std::cout << " (" << bezDzwieku << " equalizer starts without sound)\n";
    EXPECT_LE(bezDzwieku, 2);
    EXPECT_LE(std::count_if(przerwy.begin(), przerwy.end(), [](double p) { return p > 16.0; }), 1);
}

// Not a rule (frame times on a shared machine): a player killed while the
// equalizer runs, and the longest the main thread then went without its
// event loop, for the notes.
TEST_F(SilnikPulseTest, ZabityOdtwarzaczZKorektoremPrzerwaPetli) {
    auto gracz = std::make_unique<GraczTestowy>(serwer, QStringLiteral("spotify"), 1000, 0.3);
    ASSERT_TRUE(gracz->czekajNaStrumien());
    ASSERT_FALSE(wlaczKorektor(gracz->pid()).isEmpty());
    QTest::qWait(500);
    const double przedtem = najdluzszaPrzerwaPetli(1000);
    gracz.reset(); // SIGKILL
    const double potem = najdluzszaPrzerwaPetli(1500);
    EXPECT_FALSE(silnik->korektorDziala());
    std::cout << "[ pomiar ] player killed with the equalizer on: longest event-loop gap " << potem
              << " ms (" << przedtem << " ms before)\n";
}
