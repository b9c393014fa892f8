#include "Tandorn/platform/pulse/Przeprobkowanie.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace platforma::pulse {
namespace {

constexpr int kH = Przeprobkowanie::kPolowaOkna;
constexpr int kDlugosc = 2 * kH;
// Fractional positions tabulated between two input frames; a position in
// between mixes its two neighbours linearly.
constexpr int kFazy = 512;
// Kaiser window: 8.0 keeps the interpolation error near -100 dB up to about
// 20 kHz at 48 kHz.
constexpr double kBeta = 8.0;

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
// frame i.
struct Tablica {
    std::array<std::array<float, kDlugosc>, kFazy + 1> wagi{};

    Tablica() {
        const double norma = bessel0(kBeta);
        for (int f = 0; f <= kFazy; ++f) {
            const double ulamek = static_cast<double>(f) / kFazy;
            for (int t = 0; t < kDlugosc; ++t) {
                const double x = static_cast<double>(t - kH + 1) - ulamek;
                const double sinc = x == 0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
                const double r = x / kH;
                const double okno = r * r < 1 ? bessel0(kBeta * std::sqrt(1 - r * r)) / norma : 0;
                wagi[static_cast<std::size_t>(f)][static_cast<std::size_t>(t)] =
                    static_cast<float>(sinc * okno);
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
        const double podloga = std::min(std::floor(p), ostatni);
        const double ulamek = (p - podloga) * kFazy;
        const auto faza = std::min(static_cast<int>(ulamek), kFazy - 1);
        const auto w = static_cast<float>(ulamek - faza);
        const auto& a = wagi[static_cast<std::size_t>(faza)];
        const auto& b = wagi[static_cast<std::size_t>(faza) + 1];
        const float* x = historia_.data() + 2 * (static_cast<std::size_t>(podloga) - kH + 1);
        float lewy = 0;
        float prawy = 0;
        for (std::size_t t = 0; t < kDlugosc; ++t) {
            const float waga = a[t] + w * (b[t] - a[t]);
            lewy += waga * x[2 * t];
            prawy += waga * x[2 * t + 1];
        }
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
