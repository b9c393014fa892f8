#include "Tandorn/engine/Analiza.h"

#include <fftw3.h>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace silnik {

namespace {

// bufor = x × okno over n samples (n a multiple of 4; okno and bufor
// aligned by FFTW's allocator).
void okienkuj(const float* x, const float* okno, float* bufor, int n) {
#if defined(__SSE2__)
    for (int k = 0; k < n; k += 4) {
        _mm_store_ps(bufor + k, _mm_mul_ps(_mm_loadu_ps(x + k), _mm_load_ps(okno + k)));
    }
#else
    for (int k = 0; k < n; ++k) {
        bufor[k] = x[k] * okno[k];
    }
#endif
}

constexpr float DB_NA_OKTAWE = 3.0102999566398120f; // 10 log10 2

// How far each window (4096, 2048, 1024 points) reaches past the read position, s.
constexpr std::array<double, 3> WYPRZEDZENIE_OKIEN = {0.025, 0.021, 0.019};

} // namespace

Analiza::Analiza(const Pierscien& pierscien, StanPrzechwytu& stan,
                 std::function<void()> odswiezOpoznienie)
    : pierscien_(pierscien), stan_(stan), odswiezOpoznienie_(std::move(odswiezOpoznienie)) {
    for (std::size_t i = 0; i < F_.size(); ++i) {
        KontekstFFT& f = F_[i];
        f.n = DLUGOSCI_FFT[i];
        const auto n = static_cast<std::size_t>(f.n);
        f.okno = fftwf_alloc_real(n);
        f.bufor = fftwf_alloc_real(n);
        f.widmo = fftwf_alloc_real(n + 2);
        // The normalised Hann window (peak 1.633): its scale is part of the
        // absolute dB thresholds of the levels.
        for (std::size_t k = 0; k < n; ++k) {
            f.okno[k] = static_cast<float>(
                0.8165 * (1.0 - std::cos(2.0 * std::numbers::pi * static_cast<double>(k) /
                                         static_cast<double>(n))));
            f.bufor[k] = 0;
        }
        f.plan = fftwf_plan_dft_r2c_1d(f.n, f.bufor, reinterpret_cast<fftwf_complex*>(f.widmo),
                                       FFTW_ESTIMATE);
    }
    przygotujPasma();
}

Analiza::~Analiza() {
    for (KontekstFFT& f : F_) {
        fftwf_destroy_plan(f.plan);
        fftwf_free(f.okno);
        fftwf_free(f.bufor);
        fftwf_free(f.widmo);
    }
}

void Analiza::przygotujPasma() {
    pasma_ = silnik::przygotujPasma(stan_.fs);
}

const float* Analiza::poziomy(Analiza& a, double t, double& odstep, double& ostatnia) {
    const double d = t - ostatnia;
    if (d < 0.1 && ostatnia > 0 && d > 0.002) {
        odstep += (std::min(d, 1.0 / 24.0) - odstep) * 0.1;
    }
    ostatnia = t;
    a.analizuj(t, odstep);
    return a.wejscie_.data();
}

const float* Analiza::poziomyDla(double t) {
    return poziomy(*this, t, odstepKlatek_, ostatniaGlowna_);
}

const float* Analiza::poziomyPomocniczeDla(double t) {
    return poziomy(*this, t, odstepPomocniczy_, ostatniaPomocnicza_);
}

void Analiza::analizuj(double t, double odstep) {
    const double cel = t + 2.0 * odstep;
    // Both views asking for the same frame share one analysis.
    if (std::fabs(cel - ostatniCel_) <= 0.0015 && t >= ostatniaAnaliza_) {
        return;
    }
    const double dt =
        ostatniaAnaliza_ > 0 ? std::clamp(t - ostatniaAnaliza_, 0.001, 0.25) : 1.0 / 60.0;
    ostatniaAnaliza_ = t;
    ++liczbaAnaliz_;
    if (t - stan_.ostatniOdczytOpoznienia >= 1.0) {
        stan_.ostatniOdczytOpoznienia = t;
        if (odswiezOpoznienie_) {
            odswiezOpoznienie_();
        }
    }

    // Acquire order: write count, last-block time, anchor counter, anchor, samples.
    const std::uint64_t z = pierscien_.zapisano();
    const double ostatniDzwiek = pierscien_.ostatniDzwiek();
    bool cisza = z < 4096 || t - ostatniDzwiek > 0.3;
    if (!cisza) {
        const std::int64_t nr = pierscien_.kotwicaNr();
        const bool zKotwica = nr > 0;
        double pos = 0;
        if (zKotwica) {
            const Kotwica a = pierscien_.kotwica(nr);
            pos =
                (cel - stan_.opoznienieWyjscia - a.czas) * stan_.fs + static_cast<double>(a.probka);
        }
        const double zd = static_cast<double>(z);
        std::int64_t od = INT64_MAX;
        std::int64_t doo = 0;
        for (std::size_t i = 0; i < F_.size(); ++i) {
            const double n = F_[i].n;
            double koniec = zKotwica ? pos + WYPRZEDZENIE_OKIEN[i] * stan_.fs : zd;
            // Never past the write position, never more than the readable span
            // behind it, never before stream sample 0.
            koniec =
                std::max({n, zd - static_cast<double>(ZASIEG_ODCZYTU) + n, std::min(zd, koniec)});
            konceOkien_[i] = static_cast<std::int64_t>(std::round(koniec));
            od = std::min(od, konceOkien_[i] - F_[i].n);
            doo = std::max(doo, konceOkien_[i]);
        }
        // The windows overlap: one copy out of the ring serves all three
        // (each window its own copy at sample rates where they lie too far apart).
        const bool razem = doo - od <= static_cast<std::int64_t>(probki_.size());
        if (razem) {
            pierscien_.kopiuj(static_cast<std::uint64_t>(od), static_cast<std::size_t>(doo - od),
                              probki_.data());
        }
        for (std::size_t i = 0; i < F_.size(); ++i) {
            KontekstFFT& f = F_[i];
            const std::int64_t start = konceOkien_[i] - f.n;
            if (!razem) {
                pierscien_.kopiuj(static_cast<std::uint64_t>(start), static_cast<std::size_t>(f.n),
                                  probki_.data());
            }
            okienkuj(probki_.data() + (razem ? start - od : 0), f.okno, f.bufor, f.n);
            fftwf_execute(f.plan);
        }
        policzPasma();

        float m = -200.0f;
        for (float v : db_) {
            m = std::max(m, v);
        }
        const auto fdt = static_cast<float>(dt);
        if (m > szczyt_) {
            szczyt_ = m;
        } else {
            szczyt_ += (1.0f - std::exp(-fdt / 6.0f)) * (m - szczyt_);
        }
        szczyt_ = std::max(szczyt_, 25.0f);
        const float w = 1.0f - std::exp(-fdt / 4.0f);
        for (std::size_t j = 0; j < LICZBA_PASM; ++j) {
            if (szczytB_[j] < db_[j]) {
                szczytB_[j] = db_[j];
            } else {
                szczytB_[j] += (db_[j] - szczytB_[j]) * w;
            }
        }
        cisza = m < 0;
    }

    for (std::size_t j = 0; j < LICZBA_PASM; ++j) {
        if (cisza) {
            wejscie_[j] = 0;
            continue;
        }
        const float sb = std::isnan(szczytB_[j]) ? szczyt_ - 30.0f : szczytB_[j];
        const float ref = 0.5f * std::max(szczyt_ - 30.0f, sb) + 0.5f * szczyt_ - 30.0f;
        wejscie_[j] = std::clamp((db_[j] - ref) / 30.0f, 0.0f, 1.0f);
    }
    ostatniCel_ = cel;
}

// Band power: the packed transform's bins are twice the DFT's, so the power
// of bin k is 4 × |X_k|² of FFTW's unnormalised output.
void Analiza::policzPasma() {
    for (std::size_t j = 0; j < LICZBA_PASM; ++j) {
        const KontekstFFT& f = F_[static_cast<std::size_t>(pasma_.zrodlo[j])];
        const float* x = f.widmo;
        float s = 0;
        for (int k = pasma_.binOd[j]; k < pasma_.binDo[j]; ++k) {
            const float re = x[2 * k];
            const float im = x[2 * k + 1];
            s += 4.0f * (re * re + im * im);
        }
        const auto ile = static_cast<float>(pasma_.binDo[j] - pasma_.binOd[j]);
        // 10 log10 v as 10 log10(2) × log2 v: the same in single precision, and
        // log2f is the faster of the two.
        db_[j] = DB_NA_OKTAWE * std::log2(s / ile * 4096.0f / static_cast<float>(f.n) + 1e-12f) +
                 pasma_.nachylenie[j];
    }
}

} // namespace silnik
