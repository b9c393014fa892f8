/*
 * Applies a gain and then a chain of second-order filter sections to audio samples, each section's
 * output feeding the next. Section memory lives with the caller and is carried from call to call,
 * so consecutive blocks join without a break. One channel is filtered sample by sample, with an
 * optional reset when the output stops being finite. Stereo is filtered in place: with SSE2 the
 * sections and both channels advance together in vector lanes, otherwise each channel goes through
 * the one-channel code. Both ways store memory in the same order: x1, x2, y1, y2.
 */
#include "Tandorn/engine/Kaskada.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace silnik {

// x and wejscie may be the same buffer, since a sample is read before its place is written. A null
// wszystkie turns the non-finite check off.
void kaskadaKanalu(float* x, const float* wejscie, int n, float wzmocnienie, const Sekcja* sekcje,
                   int ile, PamiecSekcji* const* pamiec, PamiecSekcji* wszystkie,
                   int ileWszystkich) {
    for (int i = 0; i < n; ++i) {
        float v = wejscie[i] * wzmocnienie;
        for (int s = 0; s < ile; ++s) {
            const Sekcja& c = sekcje[s];
            PamiecSekcji& m = *pamiec[s];
            // Direct form I: m holds the last two inputs, then the last two outputs. The feedback
            // terms are subtracted, with the leading denominator coefficient taken as 1.
            const float y = c.b0 * v + c.b1 * m[0] + c.b2 * m[1] - c.a1 * m[2] - c.a2 * m[3];
            // The right side is built from the old memory before it is assigned, so m[0] and m[2]
            // shift correctly.
            m = {v, m[0], y, m[2]};
            v = y;
        }
        // A NaN or infinity left in the feedback memory would spoil the samples that follow, so
        // the whole set is zeroed, not just this chain's ile sections.
        if (wszystkie != nullptr && !std::isfinite(v)) {
            for (int s = 0; s < ileWszystkich; ++s) {
                wszystkie[s].fill(0.0f);
            }
            v = 0.0f;
        }
        x[i] = v;
    }
}

#if defined(__SSE2__)
namespace {

// A wavefront over the sections: lanes (section s, channel c) sit in vector
// s / 2 at lane 2 (s % 2) + c, and at step t section s works on sample
// t − s, taking as input what section s − 1 produced at step t − 1 (its y1).
// Each lane's recursion still runs over consecutive samples, but all
// sections and both channels advance together instead of one long
// dependency chain per section.
template <int V>
void fala(float* lewy, float* prawy, int n, float g, const Sekcja* sekcje, int ile,
          PamiecSekcji* const* pamiecL, PamiecSekcji* const* pamiecP) {
    __m128 b0[V], b1[V], b2[V], a1[V], a2[V], x1[V], x2[V], y1[V], y2[V];
    for (int k = 0; k < V; ++k) {
        alignas(16) float c[5][4] = {};
        alignas(16) float m[4][4] = {};
        for (int j = 0; j < 4; ++j) {
            const int s = 2 * k + j / 2;
            // With an odd ile the last vector's upper two lanes have no section; their zero
            // coefficients and memory keep them idle.
            if (s >= ile) {
                continue;
            }
            const Sekcja& w = sekcje[s];
            c[0][j] = w.b0;
            c[1][j] = w.b1;
            c[2][j] = w.b2;
            c[3][j] = w.a1;
            c[4][j] = w.a2;
            const PamiecSekcji& p = j % 2 == 0 ? *pamiecL[s] : *pamiecP[s];
            for (int q = 0; q < 4; ++q) {
                m[q][j] = p[static_cast<std::size_t>(q)];
            }
        }
        b0[k] = _mm_load_ps(c[0]);
        b1[k] = _mm_load_ps(c[1]);
        b2[k] = _mm_load_ps(c[2]);
        a1[k] = _mm_load_ps(c[3]);
        a2[k] = _mm_load_ps(c[4]);
        x1[k] = _mm_load_ps(m[0]);
        x2[k] = _mm_load_ps(m[1]);
        y1[k] = _mm_load_ps(m[2]);
        y2[k] = _mm_load_ps(m[3]);
    }

    const __m128 wzm = _mm_set1_ps(g);
    const int ostatnia = ile - 1;
    const int kOstatni = ostatnia / 2;
    // The last section runs ile - 1 samples behind the first, so 3 sections over 256 samples take
    // 258 steps.
    const int kroki = n + ostatnia;
    for (int t = 0; t < kroki; ++t) {
        __m128 we = _mm_setzero_ps();
        if (t < n) {
            we = _mm_mul_ps(_mm_setr_ps(lewy[t], prawy[t], 0.0f, 0.0f), wzm);
        }
        // Ramps at both ends: a section outside its samples keeps its memory.
        const bool rampa = t < ostatnia || t >= n;
        // Runs downwards because vector k reads y1[k - 1], which must still hold the previous
        // step's output.
        for (int k = V - 1; k >= 0; --k) {
            // The lower pair takes the upper pair of the vector before, or the new input for
            // vector 0; the upper pair takes this vector's own lower pair.
            const __m128 x = k > 0 ? _mm_shuffle_ps(y1[k - 1], y1[k], _MM_SHUFFLE(1, 0, 3, 2))
                                   : _mm_shuffle_ps(we, y1[0], _MM_SHUFFLE(1, 0, 1, 0));
            __m128 y = _mm_mul_ps(b0[k], x);
            y = _mm_add_ps(y, _mm_mul_ps(b1[k], x1[k]));
            y = _mm_add_ps(y, _mm_mul_ps(b2[k], x2[k]));
            y = _mm_sub_ps(y, _mm_mul_ps(a1[k], y1[k]));
            y = _mm_sub_ps(y, _mm_mul_ps(a2[k], y2[k]));
            if (!rampa) {
                x2[k] = x1[k];
                x1[k] = x;
                y2[k] = y1[k];
                y1[k] = y;
            } else {
                // i0 and i1 are the samples that sections 2k and 2k + 1 work on. With n = 4 and t
                // = 4, section 0 is past its end and keeps its memory, while section 1 handles
                // sample 3.
                const int i0 = t - 2 * k;
                const int i1 = i0 - 1;
                const int m0 = i0 >= 0 && i0 < n ? -1 : 0;
                const int m1 = i1 >= 0 && i1 < n ? -1 : 0;
                const __m128 m = _mm_castsi128_ps(_mm_set_epi32(m1, m1, m0, m0));
                const auto wybierz = [&](__m128 a, __m128 b) {
                    return _mm_or_ps(_mm_and_ps(m, a), _mm_andnot_ps(m, b));
                };
                // x2 and y2 are set first, while x1 and y1 still hold the values they take over.
                x2[k] = wybierz(x1[k], x2[k]);
                x1[k] = wybierz(x, x1[k]);
                y2[k] = wybierz(y1[k], y2[k]);
                y1[k] = wybierz(y, y1[k]);
            }
        }
        if (t >= ostatnia) {
            alignas(16) float wy[4];
            _mm_store_ps(wy, y1[kOstatni]);
            // The output index never passes the input already read, so writing in place destroys
            // no unread sample.
            const int i = t - ostatnia;
            // An even last section sits in lanes 0 and 1, an odd one in lanes 2 and 3.
            const int pas = 2 * (ostatnia % 2);
            lewy[i] = wy[pas];
            prawy[i] = wy[pas + 1];
        }
    }

    for (int k = 0; k < V; ++k) {
        alignas(16) float m[4][4];
        _mm_store_ps(m[0], x1[k]);
        _mm_store_ps(m[1], x2[k]);
        _mm_store_ps(m[2], y1[k]);
        _mm_store_ps(m[3], y2[k]);
        for (int j = 0; j < 4; ++j) {
            const int s = 2 * k + j / 2;
            if (s >= ile) {
                continue;
            }
            PamiecSekcji& p = j % 2 == 0 ? *pamiecL[s] : *pamiecP[s];
            p = {m[0][j], m[1][j], m[2][j], m[3][j]};
        }
    }
}

} // namespace
#endif

void kaskadaStereo(float* lewy, float* prawy, int n, float wzmocnienie, const Sekcja* sekcje,
                   int ile, PamiecSekcji* const* pamiecL, PamiecSekcji* const* pamiecP) {
    // Handled apart because zero sections would give the table below an index of -1.
    if (ile == 0) {
        for (int i = 0; i < n; ++i) {
            lewy[i] *= wzmocnienie;
            prawy[i] *= wzmocnienie;
        }
        return;
    }
#if defined(__SSE2__)
    using Fala = void (*)(float*, float*, int, float, const Sekcja*, int, PamiecSekcji* const*,
                          PamiecSekcji* const*);
    static constexpr Fala fale[] = {fala<1>, fala<2>, fala<3>, fala<4>,
                                    fala<5>, fala<6>, fala<7>, fala<8>};
    // Rounds up to whole vectors: 5 sections give index 2, fala<3>. The table covers at most 16
    // sections.
    fale[(ile + 1) / 2 - 1](lewy, prawy, n, wzmocnienie, sekcje, ile, pamiecL, pamiecP);
#else
    // Without SIMD: sample by sample (the non-finite rule is the caller's).
    kaskadaKanalu(lewy, lewy, n, wzmocnienie, sekcje, ile, pamiecL, nullptr, 0);
    kaskadaKanalu(prawy, prawy, n, wzmocnienie, sekcje, ile, pamiecP, nullptr, 0);
#endif
}

} // namespace silnik
