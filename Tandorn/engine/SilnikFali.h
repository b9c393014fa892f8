#pragma once

#include "Tandorn/platform/OpoznionaPraca.h"
#include "Tandorn/platform/SprzetAudio.h"
#include "Tandorn/platform/Zegar.h"

#include <QList>

#include <cstdint>
#include <functional>
#include <memory>

namespace silnik {
struct Rdzen;
}

// The sound engine: captures the sound that is playing through the audio
// hardware it was given, optionally runs the players' sound through the
// equalizer, and turns the capture into 64 display levels. Main thread only;
// the audio callback reads and writes the engine's core without a lock. The
// hardware and the clock outlive the engine; the engine's listeners on the
// hardware hold it weakly, so they fall silent once it is gone.
class TDSilnik {
public:
    // Made on the main thread (it makes the FFTW plans). Without hardware
    // every start fails at step 2 with StatusAudio::serwerNieDziala.
    TDSilnik(platforma::SprzetAudio* sprzet, const platforma::Zegar& zegar);
    ~TDSilnik();
    TDSilnik(const TDSilnik&) = delete;
    TDSilnik& operator=(const TDSilnik&) = delete;

    // Starts capture unless it runs; stan() then says 1 (running) or 2 (failed).
    // The device may still fail to start after the call (the sound server
    // answers later): stan() then turns 2 on the main thread, with the same
    // code and log line as a failure found at once.
    void uruchom();
    // Stops capture if it runs; stan() is 0 afterwards.
    void zatrzymaj();

    // 0 stopped, 1 running, 2 the last start failed.
    std::int64_t stan() const { return stan_; }
    // step × 100000 + (status & 0xFFFF) of the last failed start; kept after a success.
    std::int32_t ostatniBlad() const { return ostatniBlad_; }

    bool korektor() const { return korektor_; }
    void setKorektor(bool wartosc);
    // The capture runs and it is the equalizer tap.
    bool korektorDziala() const;

    // A non-silent block arrived less than 0.5 s ago.
    bool slychac() const;
    // The default output device is running somewhere.
    bool wyjscieGra() const;

    // Band frequencies (Hz), Q and gains (dB, preamp first) for the equalizer.
    void ustawKorektorPasma(const QList<double>& czestotliwosci, double q, const QList<double>& db);

    // 64 levels 0…1 for a frame shown at host seconds t (main view / status-bar view).
    const float* poziomyDla(double t);
    const float* poziomyPomocniczeDla(double t);

    // The default output changed: rebuild a running capture against it.
    void poZmianieWyjscia();
    // Re-fit a running capture to the equalizer wish and the players present.
    void dopasujTapDoKorektora();

    // Delayed main-queue work (the equalizer's recompute throttle); tests
    // replace it to run the work when they choose.
    using Planowanie = std::function<void(double sekundy, std::function<void()> praca)>;
    void ustawPlanowanie(Planowanie planowanie);

    bool sluchaZmianWyjscia() const { return sluchaZmianWyjscia_; }
    bool sluchaProcesow() const { return sluchaProcesow_; }
    bool eqCzeka() const { return eqCzeka_; }
    silnik::Rdzen& rdzen() { return *rdzen_; }

private:
    void przeliczTeraz();
    void nieudanyStart(int krok, std::int32_t status);

    std::int64_t stan_ = 0;
    std::int32_t ostatniBlad_ = 0;
    bool korektor_ = false;

    bool sluchaZmianWyjscia_ = false;
    bool sluchaProcesow_ = false;
    bool tapDziala_ = false;
    bool eqCzeka_ = false;
    double eqOstatnie_ = 0;
    // Counts the starts: an outcome reported late belongs to the latest only.
    std::uint64_t numerStartu_ = 0;

    std::unique_ptr<silnik::Rdzen> rdzen_;
    platforma::OpoznionaPraca praca_;
    Planowanie planowanie_;
    // Listeners and delayed work hold the engine weakly through this token.
    std::shared_ptr<int> zywy_ = std::make_shared<int>(0);
};
