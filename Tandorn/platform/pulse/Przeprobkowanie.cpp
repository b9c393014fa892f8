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
// Four floats handled as one.
using Wektor = float __attribute__((vector_size(16)));

Wektor wczytaj(const float* p) {
    Wektor v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Four weights read between two tabulated phases.
Wektor waga(const float* a, const float* b, float w) {
    const Wektor va = wczytaj(a);
    return va + w * (wczytaj(b) - va);
}

double bessel0(double x) {
    double suma = 1;
    double wyraz = 1;
    for (int k = 1; k < 40; ++k) {
        wyraz *= (x / (2 * k)) * (x / (2 * k));
        suma += wyraz;
    }
    return suma;
}

// Weights of the input frames i-kH+1 .. i+kH for a point `faza`/kFazy past
// frame i, each stored twice: once for each channel of an interleaved frame.
struct Tablica {
    std::array<std::array<float, 2 * kDlugosc>, kFazy + 1> wagi{};

    Tablica() {
        const double norma = bessel0(kBeta);
        for (int f = 0; f <= kFazy; ++f) {
            const double ulamek = static_cast<double>(f) / kFazy;
            for (int t = 0; t < kDlugosc; ++t) {
                const double x = static_cast<double>(t - kH + 1) - ulamek;
                const double sinc = x == 0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
                const double r = x / kH;
                const double okno = r * r < 1 ? bessel0(kBeta * std::sqrt(1 - r * r)) / norma : 0;
                const auto waga = static_cast<float>(sinc * okno);
                wagi[static_cast<std::size_t>(f)][2 * static_cast<std::size_t>(t)] = waga;
                wagi[static_cast<std::size_t>(f)][2 * static_cast<std::size_t>(t) + 1] = waga;
            }
        }
    }
};

const Tablica& tablica() {
    static const Tablica t;
    return t;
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

    const auto& wagi = tablica().wagi;
    const auto ostatni = static_cast<double>(zapisane_ - kH - 1);
    for (std::size_t k = 0; k < ile; ++k) {
        const double p = pozycja_ + static_cast<double>(k) * krok_;
        // Positions are never negative: truncation is the floor (and cheaper).
        const double podloga = std::min(static_cast<double>(static_cast<std::int64_t>(p)), ostatni);
        const double ulamek = (p - podloga) * kFazy;
        const auto faza = std::min(static_cast<int>(ulamek), kFazy - 1);
        const auto w = static_cast<float>(ulamek - faza);
        const auto& a = wagi[static_cast<std::size_t>(faza)];
        const auto& b = wagi[static_cast<std::size_t>(faza) + 1];
        const float* x = historia_.data() + 2 * (static_cast<std::size_t>(podloga) - kH + 1);
        // Four partial sums of four lanes each (even lanes left, odd
        // right) rather than one chain of additions per channel.
        Wektor s0{};
        Wektor s1{};
        Wektor s2{};
        Wektor s3{};
        for (std::size_t t = 0; t < 2 * kDlugosc; t += 16) {
            s0 += waga(a.data() + t, b.data() + t, w) * wczytaj(x + t);
            s1 += waga(a.data() + t + 4, b.data() + t + 4, w) * wczytaj(x + t + 4);
            s2 += waga(a.data() + t + 8, b.data() + t + 8, w) * wczytaj(x + t + 8);
            s3 += waga(a.data() + t + 12, b.data() + t + 12, w) * wczytaj(x + t + 12);
        }
        const Wektor suma = (s0 + s1) + (s2 + s3);
        const float lewy = suma[0] + suma[2];
        const float prawy = suma[1] + suma[3];
        wy[2 * k] = lewy;
        wy[2 * k + 1] = prawy;
    }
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
