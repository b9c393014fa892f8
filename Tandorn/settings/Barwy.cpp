#include "Tandorn/settings/Barwy.h"

#include <algorithm>
#include <cmath>

QColor kolorHSL(double h, double s, double l) {
    const double S = std::clamp(s, 0.0, 100.0) / 100.0;
    const double L = std::clamp(l, 0.0, 100.0) / 100.0;
    // fmod keeps the dividend's sign; the second fmod folds negative hues.
    const double H = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
    const double C = (1.0 - std::fabs(2.0 * L - 1.0)) * S;
    const double X = C * (1.0 - std::fabs(H - 2.0 * std::trunc(H / 2.0) - 1.0));
    const double m = L - C / 2.0;
    double r = 0, g = 0, b = 0;
    if (H < 1) {
        r = C;
        g = X;
    } else if (H < 2) {
        r = X;
        g = C;
    } else if (H < 3) {
        g = C;
        b = X;
    } else if (H < 4) {
        g = X;
        b = C;
    } else if (H < 5) {
        r = X;
        b = C;
    } else {
        r = C;
        b = X;
    }
    // Each sum lies in 0...1, but rounding can leave it a hair below 0 (m = L - C / 2 for
    // a dark saturated colour); QColor would then make an extended-range colour with
    // negative components instead of an sRGB one.
    const auto skladowa = [m](double v) { return static_cast<float>(std::clamp(v + m, 0.0, 1.0)); };
    return QColor::fromRgbF(skladowa(r), skladowa(g), skladowa(b), 1.0f);
}

QList<double> hslZKoloru(const QColor& kolor) {
    // Another colour model converts to sRGB; a colour that cannot be converted is used as it is.
    QColor rgb = kolor.spec() == QColor::Rgb ? kolor : kolor.toRgb();
    if (!rgb.isValid()) {
        rgb = kolor;
    }
    const double r = rgb.redF(), g = rgb.greenF(), b = rgb.blueF();
    const double M = std::max({r, g, b});
    const double n = std::min({r, g, b});
    const double delta = M - n;
    const double L = (M + n) / 2.0;
    double H = 0, S = 0;
    if (delta > 0) {
        S = delta / (1.0 - std::fabs(2.0 * L - 1.0));
        // Red wins a tie for the largest component, then green.
        if (r == M) {
            H = std::fmod((g - b) / delta + 6.0, 6.0);
        } else if (g == M) {
            H = (b - r) / delta + 2.0;
        } else {
            H = (r - g) / delta + 4.0;
        }
    }
    // std::round rounds halves away from zero; a hue that rounds to 360 is 0.
    const double barwa = std::fmod(std::round(H * 60.0), 360.0);
    return {barwa, std::round(S * 100.0), std::round(L * 100.0)};
}
