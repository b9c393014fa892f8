#pragma once

#include <array>

// The equalizer's chain of peaking sections (direct form I), for both
// channels at once. Sections are computed in single precision with exactly
// the operations and order of the sample-by-sample cascade
// y = b0·x + b1·x1 + b2·x2 − a1·y1 − a2·y2, so every way of running them
// gives the same numbers.
namespace silnik {

struct Sekcja {
    float b0, b1, b2, a1, a2;
};
using PamiecSekcji = std::array<float, 4>; // x1 x2 y1 y2

// Multiplies each sample by `wzmocnienie`, then runs it through `ile`
// sections in order, in place. pamiecL[s] / pamiecP[s] is section s's
// memory for the left / right channel. Non-finite values are not treated.
void kaskadaStereo(float* lewy, float* prawy, int n, float wzmocnienie, const Sekcja* sekcje,
                   int ile, PamiecSekcji* const* pamiecL, PamiecSekcji* const* pamiecP);

// One channel, sample by sample, with the blow-up rule: when a sample's
// output is not finite, the whole memory `pamiec` (all `ileWszystkich`
// sections) is cleared and the sample becomes 0 (no rule when `wszystkie` is null).
void kaskadaKanalu(float* x, const float* wejscie, int n, float wzmocnienie, const Sekcja* sekcje,
                   int ile, PamiecSekcji* const* pamiec, PamiecSekcji* wszystkie,
                   int ileWszystkich);

} // namespace silnik
