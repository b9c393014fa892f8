#include "Tandorn/platform/pulse/Przeprobkowanie.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platforma::pulse {
namespace {

constexpr int kH = Przeprobkowanie::kPolowaOkna;
constexpr int kDlugosc = 2 * kH;
// The sum runs over both channels' weights sixteen at a time.
static_assert((2 * kDlugosc) % 16 == 0);
// Fractional positions tabulated between two input frames; a position in
// between mixes its two neighbours linearly.
constexpr int kFazy = 512;
// Kaiser window: 8.0 keeps the interpolation error near -100 dB up to about
// 20 kHz at 48 kHz.
constexpr double kBeta = 8.0;
// Floats of one tabulated phase: its weights for both channels, then their
// change to the next phase.
constexpr std::size_t kWiersz = 4 * kDlugosc;

double bessel0(double x) {
    double suma = 1;
    double wyraz = 1;
    for (int k = 1; k < 40; ++k) {
        wyraz *= (x / (2 * k)) * (x / (2 * k));
        suma += wyraz;
    }
    return suma;
}

double wagaOkna(int t, double ulamek) {
    const double x = static_cast<double>(t - kH + 1) - ulamek;
    const double sinc = x == 0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
    const double r = x / kH;
    const double okno = r * r < 1 ? bessel0(kBeta * std::sqrt(1 - r * r)) / bessel0(kBeta) : 0;
    return sinc * okno;
}

// For a point `faza`/kFazy past frame i: the weights of the input frames
// i-kH+1 .. i+kH, each stored twice (once for each channel of an interleaved
// frame), then how much each changes up to the next phase; a row read
// linearly in between is one multiply-add a weight.
struct Tablica {
    std::array<std::array<float, kWiersz>, kFazy> wiersze{};

    Tablica() {
        for (int f = 0; f < kFazy; ++f) {
            auto& w = wiersze[static_cast<std::size_t>(f)];
            for (int t = 0; t < kDlugosc; ++t) {
                const double tu = wagaOkna(t, static_cast<double>(f) / kFazy);
                const double dalej = wagaOkna(t, static_cast<double>(f + 1) / kFazy);
                const auto i = 2 * static_cast<std::size_t>(t);
                w[i] = w[i + 1] = static_cast<float>(tu);
                w[2 * kDlugosc + i] = w[2 * kDlugosc + i + 1] = static_cast<float>(dalej - tu);
            }
        }
    }
};

const Tablica& tablica() {
    static const Tablica t;
    return t;
}

// Eight floats handled as one (two halves where the processor has no wider
// registers).
using Wektor = float __attribute__((vector_size(32)));

// The output frames of one block, each the sum of both channels' weights and
// frames. Built twice on x86-64, for processors with 256-bit multiply-add and
// for any other: the sum is most of the sound loop's own work.
#if defined(__x86_64__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
void
czytajMiedzy(const float* historia, double pozycja, double krok, std::size_t ile, double ostatni,
             float* wy) {
    const auto& wiersze = tablica().wiersze;
    for (std::size_t k = 0; k < ile; ++k) {
        const double p = pozycja + static_cast<double>(k) * krok;
        // Positions are never negative: truncation is the floor (and cheaper).
        const double podloga = std::min(static_cast<double>(static_cast<std::int64_t>(p)), ostatni);
        const double ulamek = (p - podloga) * kFazy;
        const auto faza = std::min(static_cast<int>(ulamek), kFazy - 1);
        const auto w = static_cast<float>(ulamek - faza);
        const float* a = wiersze[static_cast<std::size_t>(faza)].data();
        const float* d = a + 2 * kDlugosc;
        const float* x = historia + 2 * (static_cast<std::size_t>(podloga) - kH + 1);
        // Two partial sums of eight lanes each (even lanes left, odd right)
        // rather than one chain of additions per channel.
        Wektor s0{};
        Wektor s1{};
        for (std::size_t t = 0; t < 2 * kDlugosc; t += 16) {
            Wektor va;
            Wektor vd;
            Wektor vx;
            std::memcpy(&va, a + t, sizeof va);
            std::memcpy(&vd, d + t, sizeof vd);
            std::memcpy(&vx, x + t, sizeof vx);
            s0 += (va + w * vd) * vx;
            std::memcpy(&va, a + t + 8, sizeof va);
            std::memcpy(&vd, d + t + 8, sizeof vd);
            std::memcpy(&vx, x + t + 8, sizeof vx);
            s1 += (va + w * vd) * vx;
        }
        const Wektor suma = s0 + s1;
        wy[2 * k] = (suma[0] + suma[2]) + (suma[4] + suma[6]);
        wy[2 * k + 1] = (suma[1] + suma[3]) + (suma[5] + suma[7]);
    }
}

} // namespace

Przeprobkowanie::Przeprobkowanie()
    : historia_(2 * (kNajwiecejKlatek + static_cast<std::size_t>(kDlugosc) + 2)) {
    tablica();
    wyczysc();
}

void Przeprobkowanie::wyczysc() {
    // Silence before the first frame, so the first output frame is the first
    // input frame itself.
    std::fill(historia_.begin(), historia_.end(), 0.0f);
    zapisane_ = kH - 1;
    pozycja_ = kH - 1;
}

void Przeprobkowanie::ustawKrok(double krok) {
    if (std::isfinite(krok)) {
        krok_ = std::clamp(krok, kNajmniejszyKrok, kNajwiekszyKrok);
    }
}

std::size_t Przeprobkowanie::ileWyjdzie(std::size_t klatki) const {
    // Every output frame needs kH input frames after its position.
    const double zasieg =
        static_cast<double>(zapisane_ + std::min(klatki, kNajwiecejKlatek)) - kH - pozycja_;
    return zasieg > 0 ? static_cast<std::size_t>(std::ceil(zasieg / krok_)) : 0;
}

double Przeprobkowanie::opoznienie() const {
    return static_cast<double>(zapisane_) - pozycja_;
}

std::size_t Przeprobkowanie::przetworz(const float* we, std::size_t klatki, float* wy) {
    klatki = std::min(klatki, kNajwiecejKlatek);
    const std::size_t ile = ileWyjdzie(klatki);
    std::memcpy(historia_.data() + 2 * zapisane_, we, klatki * 2 * sizeof(float));
    zapisane_ += klatki;

    czytajMiedzy(historia_.data(), pozycja_, krok_, ile, static_cast<double>(zapisane_ - kH - 1),
                 wy);
    pozycja_ += static_cast<double>(ile) * krok_;

    // Keep only the frames the next output frames still read.
    const auto zbedne = static_cast<std::size_t>(std::max(0.0, std::floor(pozycja_) - kH + 1));
    const std::size_t usun = std::min(zbedne, zapisane_);
    std::memmove(historia_.data(), historia_.data() + 2 * usun,
                 (zapisane_ - usun) * 2 * sizeof(float));
    zapisane_ -= usun;
    pozycja_ -= static_cast<double>(usun);
    return ile;
}

} // namespace platforma::pulse
