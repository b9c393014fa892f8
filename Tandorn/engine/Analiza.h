#pragma once

#include "Tandorn/engine/Pasma.h"
#include "Tandorn/engine/Pierscien.h"

#include <array>
#include <functional>

struct fftwf_plan_s;

// Spectrum analysis: three windowed FFTs (4096, 2048 and 1024 points) over
// the ring around the moment a display frame will be heard, summed into 64
// bands and normalised into a 30 dB window that follows the music's
// loudness. Main thread only; every buffer and FFTW plan is made once in the
// constructor (FFTW planning is not thread-safe), so an analysis allocates
// nothing.
namespace silnik {

// Values of the capture that the analysis reads (written on the main thread).
struct StanPrzechwytu {
    double fs = 48000;                  // capture sample rate, Hz
    double opoznienieWyjscia = 0;       // output latency estimate, s
    double ostatniOdczytOpoznienia = 0; // host seconds of the last latency read
};

class Analiza {
public:
    // `odswiezOpoznienie` refreshes stan.opoznienieWyjscia (at most once a second).
    Analiza(const Pierscien& pierscien, StanPrzechwytu& stan,
            std::function<void()> odswiezOpoznienie);
    ~Analiza();
    Analiza(const Analiza&) = delete;
    Analiza& operator=(const Analiza&) = delete;

    // Band tables for the current stan.fs.
    void przygotujPasma();

    // 64 levels 0…1 for a frame shown at host seconds t, for the main view
    // and for the auxiliary (status-bar) view. The buffer is shared.
    const float* poziomyDla(double t);
    const float* poziomyPomocniczeDla(double t);

    // Read-outs for tests.
    const TabelaPasm& pasma() const { return pasma_; }
    const std::array<float, LICZBA_PASM>& db() const { return db_; }
    float szczyt() const { return szczyt_; }
    const std::array<float, LICZBA_PASM>& szczytB() const { return szczytB_; }
    double odstepKlatek() const { return odstepKlatek_; }
    double odstepPomocniczy() const { return odstepPomocniczy_; }
    std::int64_t liczbaAnaliz() const { return liczbaAnaliz_; }
    // End sample (exclusive) each window read in the last analysis.
    const std::array<std::int64_t, 3>& konceOkien() const { return konceOkien_; }

private:
    struct KontekstFFT {
        int n = 0;
        fftwf_plan_s* plan = nullptr;
        float* okno = nullptr;  // 0.8165 × (1 − cos 2πk/n)
        float* bufor = nullptr; // windowed samples
        float* widmo = nullptr; // n/2 + 1 complex bins, interleaved re, im
    };

    static const float* poziomy(Analiza& a, double t, double& odstep, double& ostatnia);
    void analizuj(double t, double odstep);
    void policzPasma();

    const Pierscien& pierscien_;
    StanPrzechwytu& stan_;
    std::function<void()> odswiezOpoznienie_;

    std::array<KontekstFFT, 3> F_{};
    TabelaPasm pasma_{};

    double odstepKlatek_ = 1.0 / 60.0;
    double odstepPomocniczy_ = 1.0 / 60.0;
    double ostatniaGlowna_ = 0;
    double ostatniaPomocnicza_ = 0;
    double ostatniCel_ = 0;
    double ostatniaAnaliza_ = 0;
    std::array<float, LICZBA_PASM> db_{};
    float szczyt_ = 30;
    std::array<float, LICZBA_PASM> szczytB_{};
    std::array<float, LICZBA_PASM> wejscie_{};

    // The samples all three windows read, copied out of the ring once.
    std::array<float, 8192> probki_{};

    std::int64_t liczbaAnaliz_ = 0;
    std::array<std::int64_t, 3> konceOkien_{};
};

} // namespace silnik
