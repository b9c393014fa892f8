#pragma once

#include "Tandorn/engine/Kaskada.h"

#include <QList>

#include <array>
#include <atomic>
#include <cstdint>

// The equalizer: up to 16 peaking filters and a preamp applied to the
// players' stereo sound inside the audio callback. The main thread validates
// hand-overs and computes coefficients into the spare of two sets, then makes
// it live by one atomic exchange of the index; the callback reads the index
// once per block and filters with that set.
namespace silnik {

inline constexpr int MAKS_PASM = 16;
inline constexpr int MAKS_KLATEK_EQ = 8192;

// One coefficient set. The fields are atomics so that a set rewritten by the
// main thread two hand-overs later is never a data race with a callback that
// is still reading it; the callback copies the set once per block.
struct ZestawEQ {
    std::array<std::array<std::atomic<float>, 5>, MAKS_PASM> wsp{}; // b0 b1 b2 a1 a2 (÷ a0)
    std::atomic<std::int32_t> liczba{0};
    std::atomic<float> wzmocnienie{1.0f};
};

class Korektor {
public:
    // --- main thread ---
    // Validates and stores a hand-over (frequencies in Hz, Q, gains in dB
    // with the preamp first). False when it is invalid or changes nothing.
    bool przyjmij(const QList<double>& czestotliwosci, double q, const QList<double>& db);
    // Recomputes the spare set for the sample rate and makes it live.
    void przelicz(double fs);
    // Clears the filter memory; only while no callback runs.
    void wyczyscStan();

    int pasma() const { return eqPasma_; }
    double q() const { return eqQ_; }
    double czestotliwosc(int i) const { return eqCzest_[static_cast<std::size_t>(i)]; }
    float wzmocnienieDb(int j) const { return eqDb_[static_cast<std::size_t>(j)]; }
    int indeks() const { return eqIndeks_.load(std::memory_order_acquire); }
    const ZestawEQ& zestaw(int i) const { return eqBufory_[static_cast<std::size_t>(i)]; }

    // --- audio callback ---
    // Filters n frames of both channels in place (n ≤ MAKS_KLATEK_EQ) and
    // returns the largest absolute output sample.
    float filtruj(float* lewy, float* prawy, int n);

private:
    using Pamiec = std::array<std::array<float, 4>, MAKS_PASM>; // x1 x2 y1 y2

    int eqPasma_ = 0;
    std::array<double, MAKS_PASM> eqCzest_{};
    std::array<float, MAKS_PASM + 1> eqDb_{};
    double eqQ_ = 1.1;

    std::array<ZestawEQ, 2> eqBufory_{};
    std::atomic<std::int32_t> eqIndeks_{0};

    // Touched by the callback only (and cleared before a start).
    std::array<Pamiec, 2> eqStan_{};
    std::array<std::array<float, MAKS_KLATEK_EQ>, 2> wejscie_{};
};

} // namespace silnik
