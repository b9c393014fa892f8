#include "Tandorn/engine/Korektor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace silnik {

bool Korektor::przyjmij(const QList<double>& czestotliwosci, double q, const QList<double>& db) {
    const int n = std::min(static_cast<int>(czestotliwosci.size()), MAKS_PASM);
    // Written so that a NaN Q is refused as well.
    if (!(q > 0)) {
        return false;
    }
    if (db.size() != n + 1) {
        return false;
    }
    bool zmiana = n != eqPasma_ || q != eqQ_;
    for (int i = 0; i < n; ++i) {
        const double f = czestotliwosci[i];
        if (f != eqCzest_[static_cast<std::size_t>(i)]) {
            eqCzest_[static_cast<std::size_t>(i)] = f;
            zmiana = true;
        }
    }
    for (int j = 0; j <= n; ++j) {
        const float g = static_cast<float>(db[j]);
        if (g != eqDb_[static_cast<std::size_t>(j)]) {
            eqDb_[static_cast<std::size_t>(j)] = g;
            zmiana = true;
        }
    }
    eqPasma_ = n;
    eqQ_ = q;
    return zmiana;
}

void Korektor::przelicz(double fs) {
    const int s = 1 - eqIndeks_.load(std::memory_order_acquire);
    ZestawEQ& z = eqBufory_[static_cast<std::size_t>(s)];
    z.liczba.store(eqPasma_, std::memory_order_relaxed);
    z.wzmocnienie.store(static_cast<float>(std::pow(10.0, static_cast<double>(eqDb_[0]) / 20.0)),
                        std::memory_order_relaxed);
    for (int i = 0; i < eqPasma_; ++i) {
        const double f = eqCzest_[static_cast<std::size_t>(i)];
        const double g = eqDb_[static_cast<std::size_t>(i) + 1];
        std::array<double, 5> w{1, 0, 0, 0, 0};
        if (!(f >= 0.45 * fs || std::fabs(g) < 0.05)) {
            // Peaking filter of the RBJ audio-equalizer cookbook.
            const double A = std::pow(10.0, g / 40.0);
            const double om = 2.0 * std::numbers::pi * f / fs;
            const double alfa = std::sin(om) / (2.0 * eqQ_);
            const double a0 = 1.0 + alfa / A;
            w = {(1.0 + alfa * A) / a0, -2.0 * std::cos(om) / a0, (1.0 - alfa * A) / a0,
                 -2.0 * std::cos(om) / a0, (1.0 - alfa / A) / a0};
        }
        for (std::size_t k = 0; k < 5; ++k) {
            z.wsp[static_cast<std::size_t>(i)][k].store(static_cast<float>(w[k]),
                                                        std::memory_order_relaxed);
        }
    }
    // The exchange publishes the set (full barrier); the old live set is the spare now.
    eqIndeks_.exchange(s, std::memory_order_acq_rel);
}

void Korektor::wyczyscStan() {
    for (auto& kanal : eqStan_) {
        for (auto& pasmo : kanal) {
            pasmo.fill(0.0f);
        }
    }
}

namespace {

float miekkieObciecie(float x) {
    const float a = std::fabs(x);
    if (a > 0.9f) {
        const float y = 0.9f + 0.1f * std::tanh((a - 0.9f) / 0.1f);
        return x < 0 ? -y : y;
    }
    return x;
}

} // namespace

float Korektor::filtruj(float* lewy, float* prawy, int n) {
    if (n <= 0) {
        return 0.0f;
    }
    // One set for the whole block, copied out of the shared atomics.
    const ZestawEQ& z =
        eqBufory_[static_cast<std::size_t>(eqIndeks_.load(std::memory_order_acquire))];
    const int liczba =
        std::clamp(static_cast<int>(z.liczba.load(std::memory_order_relaxed)), 0, MAKS_PASM);
    const float g = z.wzmocnienie.load(std::memory_order_relaxed);
    std::array<Wspolczynniki, MAKS_PASM> w{};
    std::array<int, MAKS_PASM> aktywne{};
    int ileAktywnych = 0;
    for (int b = 0; b < liczba; ++b) {
        const auto& zrodlo = z.wsp[static_cast<std::size_t>(b)];
        Wspolczynniki& c = w[static_cast<std::size_t>(b)];
        c = {zrodlo[0].load(std::memory_order_relaxed), zrodlo[1].load(std::memory_order_relaxed),
             zrodlo[2].load(std::memory_order_relaxed), zrodlo[3].load(std::memory_order_relaxed),
             zrodlo[4].load(std::memory_order_relaxed)};
        // A pass-through band is skipped and keeps its memory.
        if (!(c.b0 == 1.0f && c.b1 == 0.0f && c.b2 == 0.0f && c.a1 == 0.0f && c.a2 == 0.0f)) {
            aktywne[static_cast<std::size_t>(ileAktywnych++)] = b;
        }
    }

    float* kanaly[2] = {lewy, prawy};
    float szczyt = 0.0f;
    for (std::size_t c = 0; c < 2; ++c) {
        szczyt = std::max(szczyt, filtrujKanal(kanaly[c], n, w.data(), aktywne.data(), ileAktywnych,
                                               g, eqStan_[c], wejscie_[c].data()));
    }
    return szczyt;
}

// One channel, band after band over the whole block: each band's recursion
// runs over consecutive samples, which keeps the values identical to the
// sample-by-sample cascade. Only a non-finite output (the reset of the whole
// memory mid-block) needs the sample-by-sample order; then the block is run
// again that way from the memory and input it started with.
float Korektor::filtrujKanal(float* x, int n, const Wspolczynniki* w, const int* aktywne,
                             int ileAktywnych, float wzmocnienie, Pamiec& pamiec, float* wejscie) {
    std::memcpy(wejscie, x, static_cast<std::size_t>(n) * sizeof(float));
    const Pamiec poczatek = pamiec;

    for (int i = 0; i < n; ++i) {
        x[i] *= wzmocnienie;
    }
    for (int a = 0; a < ileAktywnych; ++a) {
        const Wspolczynniki c = w[aktywne[a]];
        auto& m = pamiec[static_cast<std::size_t>(aktywne[a])];
        float x1 = m[0], x2 = m[1], y1 = m[2], y2 = m[3];
        for (int i = 0; i < n; ++i) {
            const float xi = x[i];
            const float y = c.b0 * xi + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
            x2 = x1;
            x1 = xi;
            y2 = y1;
            y1 = y;
            x[i] = y;
        }
        m = {x1, x2, y1, y2};
    }

    bool skonczone = true;
    for (int i = 0; i < n; ++i) {
        skonczone = skonczone && std::isfinite(x[i]);
    }
    if (!skonczone) {
        pamiec = poczatek;
        for (int i = 0; i < n; ++i) {
            float v = wejscie[i] * wzmocnienie;
            for (int a = 0; a < ileAktywnych; ++a) {
                const Wspolczynniki& c = w[aktywne[a]];
                auto& m = pamiec[static_cast<std::size_t>(aktywne[a])];
                const float y = c.b0 * v + c.b1 * m[0] + c.b2 * m[1] - c.a1 * m[2] - c.a2 * m[3];
                m = {v, m[0], y, m[2]};
                v = y;
            }
            if (!std::isfinite(v)) {
                for (auto& p : pamiec) {
                    p.fill(0.0f);
                }
                v = 0.0f;
            }
            x[i] = v;
        }
    }

    float szczyt = 0.0f;
    for (int i = 0; i < n; ++i) {
        x[i] = miekkieObciecie(x[i]);
        szczyt = std::max(szczyt, std::fabs(x[i]));
    }
    return szczyt;
}

} // namespace silnik
