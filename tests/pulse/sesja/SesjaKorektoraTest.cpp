#include "../Ciaglosc.h"
#include "../Pomiary.h"
#include "../SerwerDzwiekuTestowy.h"
#include "../gracz/SzumOkresowy.h"

#include "Tandorn/engine/RdzenSilnika.h"
#include "Tandorn/engine/SilnikFali.h"
#include "Tandorn/platform/Zegar.h"
#include "Tandorn/platform/pulse/SprzetPulse.h"
#include "Tandorn/platform/pulse/ZapytaniaPulse.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <iostream>
#include <pulse/rtclock.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace platforma;
using namespace platforma::pulse;

namespace {

const QList<double> kPasma{32, 64, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};

// The equalizer on the real sound layer, with a player of periodic noise;
// the default sink's monitor is recorded independently.
class SesjaKorektoraTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString powod;
        ASSERT_TRUE(serwer.uruchom(&powod)) << powod.toStdString();
        ASSERT_EQ(kontrola.polacz(), 0);
        sprzet.straznik().ustawProgram(QStringLiteral(TANDORN_STRAZNIK));
        gracz = std::make_unique<GraczTestowy>(serwer, QStringLiteral("spotify"), -1, 0.1);
        ASSERT_TRUE(gracz->czekajNaStrumien());
        ASSERT_TRUE(domyslne.uruchom(QStringLiteral("proba.monitor")));
    }
    void TearDown() override { silnik.reset(); }

    QString prywatny() {
        for (const auto& o : odbiorniki(kontrola).value_or(std::vector<Odbiornik>{})) {
            if (o.nazwa.startsWith(QStringLiteral("Tandorn-"))) {
                return o.nazwa;
            }
        }
        return QString();
    }

    // Switches the equalizer on while the player plays; true once the
    // player's stream is on the private sink.
    bool wlacz(const QList<double>& db) {
        silnik->ustawKorektorPasma(kPasma, 1.1, db);
        silnik->setKorektor(true);
        silnik->uruchom();
        const QString nazwa = prywatny();
        return silnik->korektorDziala() && !nazwa.isEmpty() &&
               QTest::qWaitFor([&] { return wszystkieNa(kontrola, gracz->pid(), nazwa, 1); }, 5000);
    }

    bool wylacz() {
        silnik->zatrzymaj();
        return QTest::qWaitFor(
            [&] { return wszystkieNa(kontrola, gracz->pid(), QStringLiteral("proba"), 1); }, 2000);
    }

    // Source level against recorded level in the band 950-1050 Hz, in dB:
    // a DFT of 1 Hz bins over each second, so that a rate held slightly off
    // nominal moves no line out of the band.
    static double wzmocnienie1kHz(const std::vector<float>& nagranie) {
        const auto moc = [](const float* x, std::size_t n) {
            double suma = 0;
            for (int hz = 950; hz <= 1050; ++hz) {
                const double w = 2 * M_PI * hz / 48000.0;
                double re = 0;
                double im = 0;
                for (std::size_t i = 0; i < n; ++i) {
                    re += x[i] * std::cos(w * static_cast<double>(i));
                    im -= x[i] * std::sin(w * static_cast<double>(i));
                }
                suma += re * re + im * im;
            }
            return suma;
        };
        std::vector<float> zrodlo(48000);
        for (std::size_t i = 0; i < zrodlo.size(); ++i) {
            zrodlo[i] = probkaSzumu(i, 0.1);
        }
        const double odniesienie = moc(zrodlo.data(), zrodlo.size());
        std::vector<double> db;
        for (std::size_t od = 0; od + 48000 <= nagranie.size() && db.size() < 10; od += 48000) {
            db.push_back(10 * std::log10(moc(nagranie.data() + od, 48000) / odniesienie));
        }
        return mediana(db);
    }

    static void wypisz(const char* co, const Ciaglosc& c) {
        std::cout << "[ pomiar ] " << co << ": longest silence " << c.najdluzszaCisza * 1000
                  << " ms (ending " << c.gdzieCisza << " s in), two copies at once "
                  << c.podwojone * 1000 << " ms; breaks:";
        for (const auto& p : c.przerwy) {
            if (p.cisza < 0.001 && std::fabs(p.pominiete) < 0.001) {
                continue; // a window between two samples, not a break
            }
            std::cout << " [at " << p.gdzie << " s: silence " << p.cisza * 1000 << " ms, skipped "
                      << p.pominiete * 1000 << " ms, mixed " << p.niejasne * 1000 << " ms]";
        }
        std::cout << "\n";
    }

    SerwerDzwiekuTestowy serwer;
    PetlaPulse kontrola;
    SprzetPulse sprzet;
    std::unique_ptr<GraczTestowy> gracz;
    Nagrywarka domyslne;
    std::unique_ptr<TDSilnik> silnik =
        std::make_unique<TDSilnik>(&sprzet, platforma::zegarSystemu());
};

} // namespace

// Switching the equalizer on while the player plays, and off again,
// measured on the default sink against the source.
TEST_F(SesjaKorektoraTest, PrzejecieIOddanie) {
    domyslne.nagraj(0.3);
    ASSERT_TRUE(wlacz(QList<double>(11, 0.0)));
    QTest::qWait(1500);
    const auto przejecie = ciagloscSzumu(domyslne.zabierz());
    ASSERT_TRUE(wylacz());
    QTest::qWait(1000);
    const auto oddanie = ciagloscSzumu(domyslne.zabierz());
    wypisz("take-over", przejecie);
    wypisz("hand-back", oddanie);
    // The filtered copy cannot start before the path through the private
    // sink has delivered it: about its latency is silent, never more. On
    // PipeWire that path runs in the server's quanta of 21.3 ms: the copy
    // plays once its prebuffer is queued, 64-85 ms after the move, and the
    // server at times carries out the move or the start a quantum or two
    // later (107 and 128 ms in 11 of 124 switches on a loaded machine, 128 ms
    // once in a run of the whole suite), while the moves' answers, the
    // private sink's first sound and this side's start of the copy came as
    // always.
    EXPECT_LT(przejecie.najdluzszaCisza, serwer.pipeWire() ? 0.15 : 0.1);
    EXPECT_LT(oddanie.najdluzszaCisza, 0.03);
    // On PulseAudio the players wait while the queued copy plays out and
    // carry on where it ends: nothing plays twice (one 5 ms window at most;
    // moving the streams back at once played 50-65 ms twice). PipeWire's
    // suspended sink would skip the players' waiting sound instead, so
    // there the copy still overlaps.
    if (!serwer.pipeWire()) {
        EXPECT_LE(oddanie.podwojone, 0.0051);
    }
}

// A whole session: on, a minute of music, off. The default sink plays the
// filtered sound every block, with the boosted band 12 dB up, and on
// PulseAudio without a gap. (On PipeWire, beside other busy tests, the
// first seconds' short queue at times missed one 21 ms quantum.) A server
// that stops for longer than the queue holds plays it dry whatever this
// side does (its sink catches up at once): a 0.1 s hold-up of the machine
// did so once in a minute. Its monitor then delivers nothing for as long,
// which the recording sees; a gap of ours shows on it with no such pause.
TEST_F(SesjaKorektoraTest, MinutaZKorektoremBezPrzerwIZeWzmocnieniem) {
    QList<double> db(11, 0.0);
    db[6] = 12; // the 1 kHz band (the preamp comes first)
    domyslne.nagraj(0.3);
    ASSERT_TRUE(wlacz(db));
    const Przechwytywanie* p = sprzet.przechwytywanie(silnik->rdzen().agregatID);
    ASSERT_NE(p, nullptr);
    QTest::qWait(1000);
    domyslne.zabierz(); // the take-over, measured on its own above
    const double poczatek = p->kolejka();
    // What the take-over queued past the target was dropped then.
    const auto pominietePrzedtem = p->pominieteBloki();
    domyslne.najdluzszaPrzerwa();
    const auto sesja = domyslne.nagraj(59);
    const double przerwaSerwera = domyslne.najdluzszaPrzerwa();
    const double koniec = p->kolejka();
    const auto pominiete = p->pominieteBloki() - pominietePrzedtem;
    ASSERT_TRUE(wylacz());
    // The filtered noise is not the source's, so it cannot be located
    // against it; a gap is silence on the sink.
    const double cisza = najdluzszaCisza(sesja, 48000);
    std::cout << "[ pomiar ] one minute with the equalizer: longest silence " << cisza * 1000
              << " ms; queue " << poczatek * 1000 << " ms after 1 s, " << koniec * 1000
              << " ms after 60 s; the default sink's monitor delivered nothing for at most "
              << przerwaSerwera * 1000 << " ms\n";
    const double wzmocnienie = wzmocnienie1kHz(
        std::vector<float>(sesja.end() - std::min<std::size_t>(sesja.size(), 480000), sesja.end()));
    std::cout << "[ pomiar ] 950-1050 Hz: " << wzmocnienie << " dB against the source\n";
    // Its monitor delivers every 10-30 ms when the server runs as it should.
    const bool serwerStanal = przerwaSerwera > 0.06;
    if (!serwer.pipeWire() && !serwerStanal) {
        EXPECT_LT(cisza, 0.010);
    }
    if (serwerStanal) {
        EXPECT_LT(cisza, przerwaSerwera);
    }
    EXPECT_NEAR(wzmocnienie, 12.0, 0.5);
    // Every block was played: the queue was held, never cut. (On PipeWire,
    // beside other busy tests, a stall of the server now and then leaves a
    // backlog that is dropped rather than played late; so does a server
    // that stopped and played the queue dry.)
    if (!serwer.pipeWire() && !serwerStanal) {
        EXPECT_EQ(pominiete, 0u);
    }
}

// Not a rule (a machine shared with other work gaps even the player's own
// path): every core busy (spinning threads at the test's priority), the
// direct path and then the equalized one, measured on the default sink for
// the notes.
TEST_F(SesjaKorektoraTest, StalaGraPodPelnymObciazeniem) {
    const auto podObciazeniem = [&] {
        domyslne.zabierz();
        Obciazenie obciazenie;
        return ciagloscSzumu(domyslne.nagraj(20));
    };
    // The player's own sound, straight to the sink, as the reference.
    const auto wprost = podObciazeniem();
    wypisz("direct, every core busy", wprost);
    ASSERT_TRUE(wlacz(QList<double>(11, 0.0)));
    const Przechwytywanie* p = sprzet.przechwytywanie(silnik->rdzen().agregatID);
    ASSERT_NE(p, nullptr);
    QTest::qWait(3000);
    std::cout << "[ pomiar ] queue " << p->kolejka() * 1000 << " ms\n";
    const auto c = podObciazeniem();
    wypisz("equalizer, every core busy", c);
    EXPECT_TRUE(wylacz());
}

// Two clocks: the output a pipe sink that a reader here empties 200 ppm
// faster than nominal (a device whose clock runs fast) while the private
// sink runs on the system clock. Without a rate correction the queue between
// them empties by 12 ms a minute; with it the queue stays on its target and
// the sound is played slower (the rate settles towards 200 ppm low over
// minutes).
TEST_F(SesjaKorektoraTest, TempoPodazaZaZegaremWyjscia) {
    constexpr double kDryf = 0.0002;
    const QString fifo =
        serwer.srodowisko().value(QStringLiteral("XDG_RUNTIME_DIR")) + QStringLiteral("/dryf.fifo");
    ASSERT_EQ(mkfifo(fifo.toUtf8().constData(), 0600), 0);
    ASSERT_TRUE(serwer.pactl({QStringLiteral("load-module"), QStringLiteral("module-pipe-sink"),
                              QStringLiteral("file=") + fifo, QStringLiteral("sink_name=dryf"),
                              QStringLiteral("format=float32le"), QStringLiteral("rate=48000"),
                              QStringLiteral("channels=2")}));
    std::atomic<bool> dosc{false};
    std::thread czytelnik([&] {
        const int fd = open(fifo.toUtf8().constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) {
            return;
        }
        std::vector<char> bufor(1 << 16);
        QElapsedTimer zegar;
        zegar.start();
        double pobrane = 0; // frames
        while (!dosc.load()) {
            const double cel =
                static_cast<double>(zegar.nsecsElapsed()) * 1e-9 * 48000 * (1 + kDryf);
            const auto ile = static_cast<std::size_t>(std::max(0.0, cel - pobrane)) * 8;
            const ssize_t n = ile > 0 ? read(fd, bufor.data(), std::min(ile, bufor.size())) : 0;
            if (n > 0) {
                pobrane += static_cast<double>(n) / 8;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        close(fd);
    });
    ASSERT_TRUE(serwer.pactl({QStringLiteral("set-default-sink"), QStringLiteral("dryf")}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return wszystkieNa(kontrola, gracz->pid(), QStringLiteral("dryf"), 1); }, 3000));
    ASSERT_TRUE(wlacz(QList<double>(11, 0.0)));
    const Przechwytywanie* p = sprzet.przechwytywanie(silnik->rdzen().agregatID);
    ASSERT_NE(p, nullptr);
    // While the target settles, what the take-over queued past it is dropped.
    QTest::qWait(static_cast<int>(RegulatorTempa::kUstalanie * 1000));
    const auto pominietePrzedtem = p->pominieteBloki();
    QTest::qWait(60000 - static_cast<int>(RegulatorTempa::kUstalanie * 1000));
    std::vector<double> kolejki;
    std::vector<double> tempa;
    for (int i = 0; i < 50; ++i) {
        kolejki.push_back(p->kolejka());
        tempa.push_back(p->tempo());
        QTest::qWait(100);
    }
    const double cel = p->celKolejki();
    const auto pominiete = p->pominieteBloki() - pominietePrzedtem;
    dosc = true;
    silnik->zatrzymaj();
    czytelnik.join();
    const double tempo = mediana(tempa);
    const double kolejka = mediana(kolejki);
    std::cout << "[ pomiar ] output clock +" << kDryf * 1e6 << " ppm: played at " << tempo
              << " Hz, queue " << kolejka * 1000 << " ms, its target " << cel * 1000 << " ms\n";
    EXPECT_EQ(pominiete, 0u);
    // PipeWire's pipe sink is paced by its graph's clock, not by the reader:
    // there the reader's faster clock never reaches the stream.
    if (!serwer.pipeWire()) {
        EXPECT_NEAR(kolejka, cel, 0.008);
    }
}

// Figures for the notes, not run by the suite (bench/equalizer_figures.sh
// runs it): ten minutes of equalized sound with the private sink and the
// output on the same clock. Each ten seconds: the rate the default sink
// plays the source at (located in the recording of its monitor), the
// controller's rate and the queue against its target; each minute and over
// the session after the first minute, their range, and apart over the quiet
// spans: a minute and more after the last break in the sound or dropped
// block (a busy machine's hiccup, which the controller then works off).
TEST_F(SesjaKorektoraTest, DISABLED_DziesiecMinutBezDryfu) {
    ASSERT_TRUE(wlacz(QList<double>(11, 0.0)));
    const Przechwytywanie* p = sprzet.przechwytywanie(silnik->rdzen().agregatID);
    ASSERT_NE(p, nullptr);
    const auto zakres = [](const char* co, std::vector<double> v, const char* jednostka) {
        std::sort(v.begin(), v.end());
        std::cout << co << " " << v.front() << " to " << v.back() << " " << jednostka << " (median "
                  << mediana(v) << ")";
    };
    std::vector<double> zrodloSesji;
    std::vector<double> ppmSesji;
    std::vector<double> odCeluSesji; // medians over ten seconds
    std::vector<double> zrodloSpokojne;
    std::vector<double> ppmSpokojne;
    std::vector<double> odCeluSpokojne;
    int odHikawki = 0; // ten-second spans since the last one with a break or drop
    domyslne.zabierz();
    for (int minuta = 1; minuta <= 10; ++minuta) {
        std::vector<double> zrodlo;
        std::vector<double> ppm;
        std::vector<double> odCelu;
        std::size_t przerwy = 0;
        for (int dziesiatka = 0; dziesiatka < 6; ++dziesiatka) {
            std::vector<double> odCeluTeraz;
            std::vector<double> ppmTeraz;
            const auto pominietePrzedtem = p->pominieteBloki();
            for (int i = 0; i < 10; ++i) {
                QTest::qWait(1000);
                ppmTeraz.push_back((p->tempo() / 48000.0 - 1.0) * 1e6);
                if (p->celKolejki() >= 0) {
                    odCeluTeraz.push_back((p->kolejka() - p->celKolejki()) * 1000);
                }
            }
            if (!odCeluTeraz.empty()) {
                odCelu.push_back(mediana(odCeluTeraz));
            }
            const auto c = ciagloscSzumu(domyslne.zabierz());
            zrodlo.push_back(c.tempoPpm());
            przerwy += c.przerwy.size();
            ppm.insert(ppm.end(), ppmTeraz.begin(), ppmTeraz.end());
            odHikawki =
                c.przerwy.empty() && p->pominieteBloki() == pominietePrzedtem ? odHikawki + 1 : 0;
            if (odHikawki > 6 && !odCeluTeraz.empty()) {
                zrodloSpokojne.push_back(c.tempoPpm());
                ppmSpokojne.insert(ppmSpokojne.end(), ppmTeraz.begin(), ppmTeraz.end());
                odCeluSpokojne.push_back(odCelu.back());
            }
        }
        std::cout << "[ pomiar ] minute " << minuta << ":";
        zakres(" played against the source", zrodlo, "ppm,");
        zakres(" controller's rate", ppm, "ppm,");
        zakres(" queue minus target", odCelu, "ms,");
        std::cout << " breaks " << przerwy << ", dropped " << p->pominieteBloki() << "\n";
        if (minuta > 1) {
            zrodloSesji.insert(zrodloSesji.end(), zrodlo.begin(), zrodlo.end());
            ppmSesji.insert(ppmSesji.end(), ppm.begin(), ppm.end());
            odCeluSesji.insert(odCeluSesji.end(), odCelu.begin(), odCelu.end());
        }
    }
    std::cout << "[ pomiar ] minutes 2-10:";
    zakres(" played against the source", zrodloSesji, "ppm,");
    zakres(" controller's rate", ppmSesji, "ppm,");
    zakres(" queue minus target", odCeluSesji, "ms");
    std::cout << "\n[ pomiar ] " << zrodloSpokojne.size() << " quiet ten-second spans";
    if (!zrodloSpokojne.empty()) {
        zakres(": played against the source", zrodloSpokojne, "ppm,");
        zakres(" controller's rate", ppmSpokojne, "ppm,");
        zakres(" queue minus target", odCeluSpokojne, "ms");
    }
    std::cout << "\n";
    EXPECT_TRUE(wylacz());
}

namespace {

// The equalized path stopped for a while: the server (SIGSTOP) or this
// process's sound loop (its lock held, as if the process were stopped).
class PrzestojKorektoraTest : public SesjaKorektoraTest,
                              public ::testing::WithParamInterface<bool> {
protected:
    void przestoj(double sekundy) {
        if (GetParam()) {
            serwer.wstrzymaj();
            QTest::qWait(static_cast<int>(sekundy * 1000));
            serwer.wznow();
        } else {
            PetlaPulse::Blokada b(sprzet.petla());
            std::this_thread::sleep_for(std::chrono::duration<double>(sekundy));
        }
    }
};

// The silences of 10 ms or more in a recording: where the last one ends,
// seconds into it (0 when there is none), and how many end after `od`.
struct Cisze {
    double koniecOstatniej = 0;
    int poCzasie = 0;
};
Cisze cisze(const std::vector<float>& nagranie, double od) {
    Cisze c;
    std::size_t cisza = 0;
    for (std::size_t i = 0; i < nagranie.size(); ++i) {
        cisza = std::fabs(nagranie[i]) < 1e-4f ? cisza + 1 : 0;
        if (cisza >= 480) {
            c.koniecOstatniej = static_cast<double>(i + 1) / 48000.0;
        }
        const bool koniec =
            cisza >= 480 && (i + 1 == nagranie.size() || std::fabs(nagranie[i + 1]) >= 1e-4f);
        if (koniec && c.koniecOstatniej > od) {
            ++c.poCzasie;
        }
    }
    return c;
}

} // namespace

// After a stall of 0.5, 2 and 5 s the filtered sound is continuous again on
// the default sink within half a second of the resume, and two seconds after
// it the queue is back at its target: what piled up meanwhile is dropped,
// not played late. So after a hold-up of 0.15 s, too short to be taken for
// a stall, that still plays the queue dry (the server's sink catches up at
// once; the output takes on while this loop is held): the sound held up
// lands on the new start, and was played 50-90 ms late for minutes.
// TANDORN_PROBY_PRZESTOJU sets the trials of each length (two by default;
// ten for the notes).
TEST_P(PrzestojKorektoraTest, DzwiekWracaOdRazuINaCzas) {
    // After a SIGSTOP of the whole server PipeWire 0.3.65 now and then goes
    // wrong for the rest of its life, upstream of the equalizer: the private
    // sink's monitor delivers in bursts 0.15-0.35 s apart (the sound arrives
    // late, before any client can touch it), or the player's stream no
    // longer reaches the private sink, whose monitor carries silence (played
    // on at its target). That was 4 of 11 runs here, so on PipeWire the
    // server's stall runs on demand (TANDORN_PRZESTOJ_PIPEWIRE=1); the sound
    // loop's stall always runs.
    if (GetParam() && serwer.pipeWire() &&
        !qEnvironmentVariableIsSet("TANDORN_PRZESTOJ_PIPEWIRE")) {
        GTEST_SKIP() << "the server's own stall on PipeWire runs with TANDORN_PRZESTOJ_PIPEWIRE=1";
    }
    ASSERT_TRUE(wlacz(QList<double>(11, 0.0)));
    const Przechwytywanie* p = sprzet.przechwytywanie(silnik->rdzen().agregatID);
    ASSERT_NE(p, nullptr);
    // The default sink's monitor pauses for a second or so while its last
    // stream leaves for the private sink.
    QTest::qWait(3000);
    const int zmienna = qEnvironmentVariableIntValue("TANDORN_PROBY_PRZESTOJU");
    const int proby = zmienna > 0 ? zmienna : 2;
    for (const double dlugosc : {0.15, 0.5, 2.0, 5.0}) {
        std::vector<double> ciagle;
        std::vector<double> nadmiary;
        int przerwy = 0;
        for (int proba = 0; proba < proby; ++proba) {
            SCOPED_TRACE(::testing::Message() << dlugosc << " s, trial " << proba);
            domyslne.zabierz();
            przestoj(dlugosc);
            QElapsedTimer odWznowienia;
            odWznowienia.start();
            QTest::qWait(2000);
            std::vector<double> kolejki;
            for (int i = 0; i < 10; ++i) {
                kolejki.push_back(p->kolejka());
                QTest::qWait(20);
            }
            const double cel = p->celBiezacy();
            // From the resume on the monitor is recorded in real time (a
            // server that stopped renders what it missed at once, before
            // it): the resume lies as far before the recording's end.
            const auto nagranie = domyslne.zabierz();
            // (PipeWire's graph may skip some of the stalled time instead:
            // then all of the recording follows the resume.)
            const auto odKonca =
                std::min(nagranie.size(),
                         static_cast<std::size_t>(odWznowienia.nsecsElapsed() * 48 / 1000000));
            ASSERT_GT(odKonca, 48000u);
            const std::vector<float> po(nagranie.end() - static_cast<std::ptrdiff_t>(odKonca),
                                        nagranie.end());
            const Cisze c = cisze(po, 0.5);
            ciagle.push_back(c.koniecOstatniej);
            przerwy = std::max(przerwy, c.poCzasie);
            nadmiary.push_back(mediana(kolejki) - cel);
            const auto dalej = ciagloscSzumu(std::vector<float>(po.begin() + 24000, po.end()));
            // Back, not silent for seconds nor late by them. (A machine
            // busy with other work still drops a block now and then: one
            // PipeWire quantum, tens of ms on PulseAudio, as it does
            // without any stall.)
            EXPECT_LT(dalej.najdluzszaCisza, 0.1);
            // Continuous within half a second of the resume: from then on
            // the queue is where it played before, and the sound breaks no
            // more than a busy machine's odd skipped quantum or two (with
            // every core busy, PipeWire's graph skips one now and then, the
            // player's own stream on the private sink included). A queue
            // left short of the server's period by the stall fell dry again
            // and again for a second and more: three to nine breaks.
            EXPECT_LE(c.poCzasie, 2);
            // Back at its target: for two seconds after a stall the queue is
            // cut or refilled at once when a reading is 30 ms off it, and
            // what the window's readings agree is left after a second is
            // made up then; the reading itself moves by a few ms with the
            // sink's render cycle on PulseAudio. (Only an excess past 100 ms
            // was dropped after the first reading: the backlog arriving
            // later stayed, up to 100 ms, played late for minutes. Then a
            // PipeWire period, 21 ms, was left over now and then, which the
            // rate controller took a minute at its largest correction to
            // work off.)
            EXPECT_LT(std::fabs(nadmiary.back()), 0.01);
        }
        std::sort(ciagle.begin(), ciagle.end());
        std::sort(nadmiary.begin(), nadmiary.end());
        std::cout << "[ pomiar ] " << (GetParam() ? "server" : "sound loop") << " stopped "
                  << dlugosc << " s: continuous from " << ciagle.front() * 1000 << "-"
                  << ciagle.back() * 1000 << " ms after the resume; queue over its target 2 s "
                  << "after: " << nadmiary.front() * 1000 << " to " << nadmiary.back() * 1000
                  << " ms; at most " << przerwy << " breaks after 0.5 s (" << ciagle.size()
                  << " trials)\n";
    }
}

INSTANTIATE_TEST_SUITE_P(, PrzestojKorektoraTest, ::testing::Values(true, false),
                         [](const auto& przypadek) {
                             return std::string(przypadek.param ? "Serwer" : "PetlaDzwieku");
                         });
