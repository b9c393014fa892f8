/*
 * Turns band frequencies, gains and a Q into filter coefficients and runs stereo blocks through
 * them. przyjmij stores a changed hand-over, przelicz turns the stored values into a coefficient
 * set and swaps it in, and filtruj picks up whichever set is live when a block begins. A true
 * result from przyjmij has no audible effect until przelicz runs. The filter memory survives both
 * block ends and set swaps, until wyczyscStan zeroes it.
 */
#include "Tandorn/engine/Korektor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace silnik {

bool Korektor::przyjmij(const QList<double>& czestotliwosci, double q, const QList<double>& db) {
    // Frequencies past the sixteenth are dropped, yet db must match the shortened count: 20
    // frequencies need exactly 17 gains, the preamp and 16 bands.
    const int n = std::min(static_cast<int>(czestotliwosci.size()), MAKS_PASM);
    // Written so that a NaN Q is refused as well.
    if (!(q > 0)) {
        return false;
    }
    if (db.size() != n + 1) {
        return false;
    }
    // Nothing has been stored up to here, so a refused hand-over leaves the old settings whole.
    bool zmiana = n != eqPasma_ || q != eqQ_;
    for (int i = 0; i < n; ++i) {
        const double f = czestotliwosci[i];
        if (f != eqCzest_[static_cast<std::size_t>(i)]) {
            eqCzest_[static_cast<std::size_t>(i)] = f;
            zmiana = true;
        }
    }
    for (int j = 0; j <= n; ++j) {
        // Compared after narrowing to float, the stored type; a double such as 0.1 would otherwise
        // differ from its stored copy each time.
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
        // Bands at or above 0.45 fs (21.6 kHz at 48 kHz) or within 0.05 dB of flat keep the exact
        // values 1, 0, 0, 0, 0, which filtruj recognises by equality and skips.
        if (!(f >= 0.45 * fs || std::fabs(g) < 0.05)) {
            // Peaking filter of the RBJ audio-equalizer cookbook.
            const double A = std::pow(10.0, g / 40.0);
            // A is the square root of the peak gain, hence 40 and not 20 above: 6 dB gives A =
            // 1.413 and A² = 1.995 at the centre.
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

// Leaves samples up to 0.9 alone and bends louder ones towards 1.0, with equal slope at the join
// so that there is no kink: 1.0 becomes 0.9 + 0.1 · tanh(1) = 0.976.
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
    std::array<Sekcja, MAKS_PASM> sekcje{};
    std::array<PamiecSekcji*, MAKS_PASM> pamiecL{};
    std::array<PamiecSekcji*, MAKS_PASM> pamiecP{};
    int ile = 0;
    for (int b = 0; b < liczba; ++b) {
        const auto& w = z.wsp[static_cast<std::size_t>(b)];
        const Sekcja c{w[0].load(std::memory_order_relaxed), w[1].load(std::memory_order_relaxed),
                       w[2].load(std::memory_order_relaxed), w[3].load(std::memory_order_relaxed),
                       w[4].load(std::memory_order_relaxed)};
        // A pass-through band is skipped and keeps its memory.
        if (c.b0 == 1.0f && c.b1 == 0.0f && c.b2 == 0.0f && c.a1 == 0.0f && c.a2 == 0.0f) {
            continue;
        }
        // Active bands are packed together for the cascade, but each keeps the memory of its own
        // band number b, so a neighbour going flat does not hand it foreign history.
        const auto i = static_cast<std::size_t>(ile++);
        sekcje[i] = c;
        pamiecL[i] = &eqStan_[0][static_cast<std::size_t>(b)];
        pamiecP[i] = &eqStan_[1][static_cast<std::size_t>(b)];
    }

    // Kept for the rare block in which a channel blows up.
    const std::array<Pamiec, 2> poczatek = eqStan_;
    const auto bajty = static_cast<std::size_t>(n) * sizeof(float);
    std::memcpy(wejscie_[0].data(), lewy, bajty);
    std::memcpy(wejscie_[1].data(), prawy, bajty);

    kaskadaStereo(lewy, prawy, n, g, sekcje.data(), ile, pamiecL.data(), pamiecP.data());

    float* kanaly[2] = {lewy, prawy};
    const std::array<PamiecSekcji* const*, 2> pamiec = {pamiecL.data(), pamiecP.data()};
    float szczyt = 0.0f;
    for (std::size_t c = 0; c < 2; ++c) {
        float* x = kanaly[c];
        bool skonczone = true;
        for (int i = 0; i < n; ++i) {
            skonczone = skonczone && std::isfinite(x[i]);
        }
        if (!skonczone) {
            // A non-finite output clears the channel's whole memory at that
            // sample, which only the sample-by-sample order can reproduce.
            eqStan_[c] = poczatek[c];
            // The stereo pass has overwritten both samples and memory, so the rerun starts from
            // the saved copies. The pointers in pamiec[c] stay valid because the restore assigns
            // eqStan_[c] in place.
            kaskadaKanalu(x, wejscie_[c].data(), n, g, sekcje.data(), ile, pamiec[c],
                          eqStan_[c].data(), MAKS_PASM);
        }
        for (int i = 0; i < n; ++i) {
            x[i] = miekkieObciecie(x[i]);
            // Measured after the soft limit, so the peak describes what is output.
            szczyt = std::max(szczyt, std::fabs(x[i]));
        }
    }
    return szczyt;
}

} // namespace silnik
