#pragma once

#include "Tandorn/wave/StylFali.h"
#include "Tandorn/wave/TDOpcjeFali.h"

#include <array>

// The band arithmetic of the wave view, free of any window: how many bands a
// width holds, and how the engine's 64 levels are smoothed into those bands.
namespace pasmafali {

// Bands for a view `szerokosc` points wide in `styl`; `stala` ≥ 1 fixes the count.
int liczbaPasm(int styl, double szerokosc, long long stala, double gestosc);

// The smoothed state of the bands: level, peak, and when each peak was last raised.
struct StanPasm {
    std::array<float, stylfali::maksPasm> v{};
    std::array<float, stylfali::maksPasm> szczytW{};
    std::array<double, stylfali::maksPasm> trzymaj{};

    void zeruj();
    void zerujSzczyty();
};

// Maps the 64 engine levels onto `n` bands and moves them `dt` seconds on,
// `czas` being the frame's host time (for the peak hold).
void wygladz(StanPasm& stan, const float* poziomy, int n, int styl, const TDOpcjeFali& opcje,
             double dt, double czas);

// Neighbour smoothing of the wave and line shapes into `s` (n values); all 0
// when every band is silent (0.002 or less).
void wygladzPrzestrzennie(const float* v, int n, double* s);

// Every level and peak of the bands in use at `prog` or less.
bool wygaslo(const StanPasm& stan, int n, double prog = 0.003);

// Rounding to the nearest whole number, halves away from zero.
long long zaokraglij(double x);

} // namespace pasmafali
