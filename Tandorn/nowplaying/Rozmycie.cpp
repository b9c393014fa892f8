/*
 * Makes the blurred background by scaling the cover to a small square, unpacking it into doubles,
 * blurring along rows and then along columns, and rounding back to bytes. The two passes together
 * equal one two-dimensional Gaussian, at 31 + 31 weights per pixel instead of 961. Values stay in
 * floating point between the passes, so rounding happens once, at the end.
 */
#include "Tandorn/nowplaying/Okladka.h"

#include <QColorSpace>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace okladka {

namespace {

constexpr int bok = 48;
constexpr double sigma = 5.0;
constexpr int promien = 15; // three sigmas hold all but a negligible part of the weight

using Wagi = std::array<double, 2 * promien + 1>;

// Built on the first call and kept. Dividing by the sum makes the weights add up to 1, so an
// evenly coloured area keeps its value. Before that, the centre weighs 1 and a pixel 5 away
// exp(-25 / 50) = 0.61.
const Wagi& wagi() {
    static const Wagi w = [] {
        Wagi t{};
        double suma = 0.0;
        for (int i = -promien; i <= promien; ++i) {
            t[static_cast<std::size_t>(i + promien)] = std::exp(-(i * i) / (2.0 * sigma * sigma));
            suma += t[static_cast<std::size_t>(i + promien)];
        }
        for (double& x : t) {
            x /= suma;
        }
        return t;
    }();
    return w;
}

using Plaszczyzna = std::array<std::array<double, 4>, bok * bok>;

// One pass of the separable blur along rows (poziomo) or columns; a pixel
// outside the bitmap takes the value of the nearest edge pixel, as if the
// edges went on outward without limit.
void przebieg(const Plaszczyzna& z, Plaszczyzna& do_, bool poziomo) {
    const Wagi& w = wagi();
    for (int y = 0; y < bok; ++y) {
        for (int x = 0; x < bok; ++x) {
            std::array<double, 4> suma{};
            for (int i = -promien; i <= promien; ++i) {
                // For x = 2 and i = -10 the index -8 becomes 0. Repeating the edge pixel keeps the
                // full weight of 1, where leaving it out would darken the border.
                const int xx = poziomo ? std::clamp(x + i, 0, bok - 1) : x;
                const int yy = poziomo ? y : std::clamp(y + i, 0, bok - 1);
                const auto& p = z[static_cast<std::size_t>(yy * bok + xx)];
                const double waga = w[static_cast<std::size_t>(i + promien)];
                for (int c = 0; c < 4; ++c) {
                    suma[static_cast<std::size_t>(c)] += waga * p[static_cast<std::size_t>(c)];
                }
            }
            // The target must be a different plane from the source, because later pixels still
            // read the unblurred values.
            do_[static_cast<std::size_t>(y * bok + x)] = suma;
        }
    }
}

} // namespace

QImage tlo(const QImage& obraz) {
    const QImage duza = bitmapa(obraz, bok);
    if (duza.isNull()) {
        return {};
    }
    // Each plane takes 48 × 48 × 4 doubles, about 72 KB, so they live on the heap and not on the
    // stack.
    auto a = std::make_unique<Plaszczyzna>();
    auto b = std::make_unique<Plaszczyzna>();
    for (int y = 0; y < bok; ++y) {
        const uchar* linia = duza.constScanLine(y);
        for (int x = 0; x < bok; ++x) {
            for (int c = 0; c < 4; ++c) {
                (*a)[static_cast<std::size_t>(y * bok + x)][static_cast<std::size_t>(c)] =
                    linia[x * 4 + c];
            }
        }
    }
    przebieg(*a, *b, true);
    // The second pass writes back into the first plane, which is the one read out below.
    przebieg(*b, *a, false);
    QImage wynik(bok, bok, QImage::Format_RGBA8888_Premultiplied);
    wynik.setColorSpace(QColorSpace(QColorSpace::SRgb));
    for (int y = 0; y < bok; ++y) {
        uchar* linia = wynik.scanLine(y);
        for (int x = 0; x < bok; ++x) {
            for (int c = 0; c < 4; ++c) {
                const double v =
                    (*a)[static_cast<std::size_t>(y * bok + x)][static_cast<std::size_t>(c)];
                // Clamping keeps a rounded value from wrapping round in the byte. Colour and alpha
                // go through the same weights and rounding, so no colour exceeds its alpha, as the
                // premultiplied format requires.
                linia[x * 4 + c] = static_cast<uchar>(std::clamp(std::lround(v), 0L, 255L));
            }
        }
    }
    return wynik;
}

} // namespace okladka
