/*
 * Processes one hardware block, from input buffers to published ring samples. Plain mode averages
 * the input channels straight into the ring; equalizer mode silences the output, splits the input
 * into two work buffers, filters them, writes them out and stores their mean. Both paths number
 * the samples from the current write count and end in one opublikuj call, which advances it. An
 * early return for lack of input publishes nothing, so the ring's counters stay as they were.
 */
#include "Tandorn/engine/ProceduraDzwieku.h"

#include "Tandorn/platform/Zegar.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace silnik {

using platforma::BuforAudio;
using platforma::ListaBuforow;
using platforma::ZnacznikCzasu;

// Callers take 0 as the sign to fall back to another time, so a usable stamp has to come out
// positive. With sekNaTik at 1e-9, 2500000000 ticks give 2.5 s.
double sekundyZnacznika(const ZnacznikCzasu* z, double sekNaTik) {
    if (z == nullptr || (z->flagi & ZnacznikCzasu::flagaCzasHosta) == 0 || z->czasHosta == 0) {
        return 0;
    }
    const double s = static_cast<double>(z->czasHosta) * sekNaTik;
    return s > 0 ? s : 0;
}

namespace {

// A channel count of 0 is taken as 1, which keeps klatki from dividing by zero.
std::uint32_t kanalyBufora(const BuforAudio& b) {
    return std::max<std::uint32_t>(b.kanaly, 1);
}

// Frames of a buffer with c interleaved channels; 0 below one frame.
std::uint32_t klatki(const BuforAudio& b, std::uint32_t c) {
    // Samples are 4-byte floats: 4096 bytes with 2 channels hold 512 frames, and an incomplete
    // last frame is dropped.
    return b.bajty / (4u * c);
}

// Plain mode: the mean of all channels into the ring. Returns the frame count.
std::uint32_t zmiksujDoPierscienia(Pierscien& r, const ListaBuforow& we, std::uint64_t z0,
                                   float& szczyt) {
    std::uint64_t z = z0;
    if (we.liczba == 1) {
        const BuforAudio& b = we.bufory[0];
        const std::uint32_t c = kanalyBufora(b);
        const std::uint32_t n = klatki(b, c);
        const float* d = b.dane;
        const float fc = static_cast<float>(c);
        for (std::uint32_t i = 0; i < n; ++i) {
            float m;
            if (c == 1) {
                m = d[i];
            } else if (c == 2) {
                m = (d[2 * i] + d[2 * i + 1]) / 2.0f;
            } else {
                float s = 0;
                for (std::uint32_t j = 0; j < c; ++j) {
                    s += d[i * c + j];
                }
                m = s / fc;
            }
            r.zapisz(z++, m);
            szczyt = std::max(szczyt, std::fabs(m));
        }
        return n;
    }
    // Several one-channel buffers. Never read past the shortest one; a buffer
    // without data counts as silence.
    std::uint32_t n = we.bufory[0].bajty / 4u;
    // The first buffer sets the limit without a null test because blokDzwieku has already returned
    // if it has no data.
    for (std::uint32_t k = 1; k < we.liczba; ++k) {
        if (we.bufory[k].dane != nullptr) {
            n = std::min(n, we.bufory[k].bajty / 4u);
        }
    }
    // Buffers without data still count in the divisor: two at 0.6 and one missing give 1.2 / 3 =
    // 0.4.
    const float fc = static_cast<float>(we.liczba);
    for (std::uint32_t i = 0; i < n; ++i) {
        float s = 0;
        for (std::uint32_t k = 0; k < we.liczba; ++k) {
            const float* d = we.bufory[k].dane;
            s += d != nullptr ? d[i] : 0.0f;
        }
        const float m = s / fc;
        r.zapisz(z++, m);
        szczyt = std::max(szczyt, std::fabs(m));
    }
    return n;
}

// Equalizer mode: the players' stereo sound into the two work buffers.
std::uint32_t rozdzielKanaly(const ListaBuforow& we, float* l, float* p) {
    // The sound is taken from the end of the list. If the last buffer has one channel, it is the
    // right side and the one before it the left; when that one is missing, the last serves both
    // sides.
    const BuforAudio& zrodlo = we.bufory[we.liczba - 1];
    if (zrodlo.kanaly < 2) {
        std::uint32_t n = std::min<std::uint32_t>(zrodlo.bajty / 4u, MAKS_KLATEK_EQ);
        const BuforAudio* lewy = &zrodlo;
        if (we.liczba >= 2 && we.bufory[we.liczba - 2].dane != nullptr) {
            lewy = &we.bufory[we.liczba - 2];
            // Never read past the end of a shorter left buffer.
            n = std::min(n, lewy->bajty / 4u);
        }
        std::memcpy(l, lewy->dane, n * sizeof(float));
        std::memcpy(p, zrodlo.dane, n * sizeof(float));
        return n;
    }
    const std::uint32_t c = zrodlo.kanaly;
    const std::uint32_t n = std::min<std::uint32_t>(klatki(zrodlo, c), MAKS_KLATEK_EQ);
    const float* d = zrodlo.dane;
    for (std::uint32_t i = 0; i < n; ++i) {
        l[i] = d[i * c];
        p[i] = d[i * c + 1];
    }
    return n;
}

// Channels are numbered across all output buffers; even ones get the left
// channel, odd ones the right.
void zapiszWyjscie(ListaBuforow& wy, const float* l, const float* p, std::uint32_t n) {
    // k0 is the number of the buffer's first channel and advances past buffers without data too.
    // Two one-channel buffers get left and right; a four-channel one gets left, right, left,
    // right.
    std::uint32_t k0 = 0;
    for (std::uint32_t k = 0; k < wy.liczba; ++k) {
        const BuforAudio& b = wy.bufory[k];
        const std::uint32_t c = kanalyBufora(b);
        if (b.dane != nullptr) {
            const std::uint32_t ile = std::min(klatki(b, c), n);
            for (std::uint32_t j = 0; j < c; ++j) {
                const float* zrodlo = (k0 + j) % 2 == 0 ? l : p;
                for (std::uint32_t i = 0; i < ile; ++i) {
                    b.dane[i * c + j] = zrodlo[i];
                }
            }
        }
        k0 += c;
    }
}

} // namespace

void blokDzwieku(const KontekstProcedury& k, const ZnacznikCzasu* teraz,
                 const ListaBuforow* wejscie, const ZnacznikCzasu* czasWejscia,
                 ListaBuforow* wyjscie, const ZnacznikCzasu* czasWyjscia) {
    double t0 = sekundyZnacznika(teraz, k.sekNaTik);
    if (t0 <= 0) {
        t0 = k.zegar->monotoniczne();
    }
    // Without a usable stamp for the block itself, the callback's own time stands in for the
    // anchor.
    double ta = sekundyZnacznika(k.trybEQ ? czasWyjscia : czasWejscia, k.sekNaTik);
    if (ta <= 0) {
        ta = t0;
    }

    Pierscien& r = *k.pierscien;
    float szczyt = 0;
    std::uint64_t z0 = 0;
    std::uint32_t ile = 0;
    if (!k.trybEQ) {
        if (wejscie == nullptr || wejscie->liczba == 0 || wejscie->bufory[0].dane == nullptr) {
            return;
        }
        z0 = r.zapisanoPisarz();
        ile = zmiksujDoPierscienia(r, *wejscie, z0, szczyt);
    } else {
        if (wyjscie != nullptr) {
            // Silence goes in first, so that neither an early return nor a block shorter than the
            // output buffer leaves stale data to be played.
            for (std::uint32_t i = 0; i < wyjscie->liczba; ++i) {
                BuforAudio& b = wyjscie->bufory[i];
                if (b.dane != nullptr) {
                    std::memset(b.dane, 0, b.bajty);
                }
            }
        }
        if (wejscie == nullptr || wejscie->liczba == 0 ||
            wejscie->bufory[wejscie->liczba - 1].dane == nullptr) {
            return;
        }
        float* l = k.eqL->data();
        float* p = k.eqP->data();
        ile = rozdzielKanaly(*wejscie, l, p);
        szczyt = k.korektor->filtruj(l, p, static_cast<int>(ile));
        if (wyjscie != nullptr) {
            zapiszWyjscie(*wyjscie, l, p, ile);
        }
        // The write count has not moved since the block began, as only opublikuj changes it. The
        // ring receives the filtered sound, so the analysis follows what is heard.
        z0 = r.zapisanoPisarz();
        for (std::uint32_t i = 0; i < ile; ++i) {
            r.zapisz(z0 + i, (l[i] + p[i]) * 0.5f);
        }
    }
    const double t = k.zegar->monotoniczne();
    // The peak must exceed 1e-5, which is -100 dB relative to 1.0, for the block to count as
    // sound.
    r.opublikuj(z0, ta, ile, t, szczyt > 1e-5f);
}

} // namespace silnik
