/*
 * Chooses how many bands fit a view, then frame by frame turns engine levels into eased band
 * heights and held peaks. The caller owns the StanPasm: wygladz advances it, wygladzPrzestrzennie
 * blends its levels without changing them, and wygaslo tells when levels and peaks have both sunk.
 * Slots are indexed by band, so these calls need the same n.
 */
#include "Tandorn/wave/PasmaFali.h"

#include <algorithm>
#include <cmath>

namespace pasmafali {

namespace {

int ograniczInt(long long x, int od, int doo) {
    return static_cast<int>(std::clamp<long long>(x, od, doo));
}

// r(x) = ⌊x + 0.5⌋ of the automatic count.
long long wPol(double x) {
    return static_cast<long long>(std::floor(x + 0.5));
}

} // namespace

long long zaokraglij(double x) {
    return std::llround(x);
}

int liczbaPasm(int styl, double szerokosc, long long stala, double gestosc) {
    // A fixed count skips both width and density; 1 is raised to 2.
    if (stala >= 1) {
        return ograniczInt(stala, 2, stylfali::maksPasm);
    }
    int n = 0;
    switch (styl) {
    case stylfali::slupki:
        n = ograniczInt(wPol(szerokosc / 17), 24, 48);
        break;
    case stylfali::led:
        n = ograniczInt(wPol(szerokosc / 26), 12, 32);
        break;
    case stylfali::retro:
        n = szerokosc >= 760 ? 38 : 19;
        break;
    default:
        n = ograniczInt(wPol(szerokosc / 11), 32, 64);
        break;
    }
    if (gestosc == 1) {
        return n;
    }
    // A NaN density must not reach the integer conversion.
    const double skalowane = n * gestosc;
    if (!(skalowane == skalowane)) {
        return n;
    }
    // Clamping before wPol keeps a huge density inside the integer range. A 520-point LED view has
    // 20 bands; density 0.25 makes 5, raised to 6.
    return ograniczInt(wPol(std::clamp(skalowane, 0.0, 1e6)), 6, stylfali::maksPasm);
}

void StanPasm::zeruj() {
    v.fill(0);
    zerujSzczyty();
}

void StanPasm::zerujSzczyty() {
    szczytW.fill(0);
    trzymaj.fill(0);
}

void wygladz(StanPasm& stan, const float* poziomy, int n, int styl, const TDOpcjeFali& opcje,
             double dt, double czas) {
    if (n <= 0) {
        return;
    }
    n = std::min(n, stylfali::maksPasm);
    const double e = opcje.opadanie > 0 ? opcje.opadanie : 1;
    // The exponential form makes easing independent of frame rate: a 25 ms step closes about 63%
    // of a rise, whether taken whole or in two halves.
    const double kR = 1 - std::exp(-dt / 0.025);
    const double kF = 1 - std::exp(-dt / (0.075 * e));
    const double fR = 2.2 / e * dt;
    const double fP = 0.6 / e * dt;
    const double trzymanie = 0.3 * e;
    // Retro and LED rise at once and fall in a straight line, like a meter.
    const bool liniowo = styl == stylfali::retro || styl == stylfali::led;
    const bool szczyty = opcje.szczyty != 0;
    for (int i = 0; i < n; ++i) {
        // Each band takes the loudest level of its slice. With 64 levels and n = 24, band 0 covers
        // levels 0 to 1 and band 1 covers 2 to 4.
        const int lo = stylfali::maksPasm * i / n;
        const int hi = stylfali::maksPasm * (i + 1) / n;
        const int ostatni = hi > lo ? hi - 1 : lo;
        float o = 0;
        for (int k = lo; k <= ostatni; ++k) {
            o = std::max(o, poziomy[k]);
        }
        if (opcje.czulosc != 1) {
            o = std::min(o * static_cast<float>(opcje.czulosc), 1.0f);
        }
        float& v = stan.v[i];
        if (liniowo) {
            v = o > v ? o : std::max(static_cast<float>(v - fR), o);
        } else {
            v += static_cast<float>((o - v) * (o > v ? kR : kF));
        }
        if (szczyty) {
            // Equality counts too, so a steady level keeps restarting the hold.
            if (v >= stan.szczytW[i]) {
                stan.szczytW[i] = v;
                stan.trzymaj[i] = czas;
            } else if (czas - stan.trzymaj[i] > trzymanie) {
                stan.szczytW[i] = std::max(static_cast<float>(stan.szczytW[i] - fP), v);
            }
        }
    }
}

void wygladzPrzestrzennie(const float* v, int n, double* s) {
    const bool slychac = std::any_of(v, v + n, [](float x) { return x > 0.002; });
    for (int j = 0; j < n; ++j) {
        if (!slychac) {
            s[j] = 0;
            continue;
        }
        // An end band stands in for its missing neighbour. Levels 0, 0.6, 0 become 0.1, 0.4, 0.1.
        const double lewy = v[std::max(j - 1, 0)];
        const double prawy = v[std::min(j + 1, n - 1)];
        s[j] = (4.0 * v[j] + lewy + prawy) / 6.0;
    }
}

bool wygaslo(const StanPasm& stan, int n, double prog) {
    n = std::min(n, stylfali::maksPasm);
    for (int i = 0; i < n; ++i) {
        if (stan.v[i] > prog || stan.szczytW[i] > prog) {
            return false;
        }
    }
    return true;
}

} // namespace pasmafali
