/*
 * Reduces a cover to a few colours, an accent and a blurred background. przetworz leads the way:
 * probki shrinks the cover with bitmapa and reads 16 pixels as Hsb, barwyZProbek picks distinct
 * colours from them, and tlo makes the background separately from the same cover. A null cover, or
 * one that yields no samples, ends early with the greys and no accent.
 */
#include "Tandorn/nowplaying/Okladka.h"

#include <QColorSpace>

#include <algorithm>
#include <cmath>

namespace okladka {

const QList<QColor>& szare() {
    static const QList<QColor> barwy{QColor::fromRgbF(89 / 255.f, 89 / 255.f, 97 / 255.f),
                                     QColor::fromRgbF(179 / 255.f, 179 / 255.f, 189 / 255.f),
                                     QColor::fromRgbF(250 / 255.f, 250 / 255.f, 255 / 255.f)};
    return barwy;
}

// Area-averaged scaling stands for high-quality interpolation.
QImage bitmapa(const QImage& obraz, int bok) {
    // The copy is shallow and detaches on conversion, so the caller's image keeps its colour
    // space. An image without a colour space is used as it is.
    QImage zrodlo = obraz;
    if (zrodlo.colorSpace().isValid() && zrodlo.colorSpace() != QColorSpace(QColorSpace::SRgb)) {
        zrodlo.convertToColorSpace(QColorSpace::SRgb);
    }
    return zrodlo.scaled(bok, bok, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

// For (0.2, 0.4, 0.8) the spread is 0.6, so saturation is 0.75 and hue is (-0.2 / 0.6 + 4) / 6 =
// 0.611. Black skips the division and gets saturation 0.
Hsb hsbZRgb(double r, double g, double b) {
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    const double delta = mx - mn;
    Hsb w;
    w.b = mx;
    w.s = mx > 0.0 ? delta / mx : 0.0;
    if (delta > 0.0) {
        double h = 0.0;
        if (mx == r) {
            h = (g - b) / delta;
        } else if (mx == g) {
            h = (b - r) / delta + 2.0;
        } else {
            h = (r - g) / delta + 4.0;
        }
        h /= 6.0;
        // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.083, which wraps to 0.917.
        if (h < 0.0) {
            h += 1.0;
        }
        w.h = h;
    }
    return w;
}

std::vector<Hsb> probki(const QImage& obraz) {
    const QImage mala = bitmapa(obraz, 12);
    std::vector<Hsb> wynik;
    if (mala.isNull()) {
        return wynik;
    }
    // These are the middles of four 3-pixel cells along each side. The visiting order matters,
    // because the stable sort in barwyZProbek keeps it between equal samples.
    for (int x : {1, 4, 7, 10}) {
        for (int y : {1, 4, 7, 10}) {
            const uchar* p = mala.constScanLine(y) + x * 4; // the alpha byte is not used
            wynik.push_back(hsbZRgb(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0));
        }
    }
    return wynik;
}

namespace {

// Hue is a circle, so 0.95 and 0.05 are 0.1 apart, not 0.9.
double odlegloscBarw(double a, double b) {
    const double d = std::abs(a - b);
    return std::min(d, 1.0 - d);
}

QColor barwa(double h, double s, double b) {
    return QColor::fromHsvF(static_cast<float>(std::clamp(h, 0.0, 1.0)),
                            static_cast<float>(std::clamp(s, 0.0, 1.0)),
                            static_cast<float>(std::clamp(b, 0.0, 1.0)));
}

} // namespace

BarwyOkladki barwyZProbek(std::vector<Hsb> probki) {
    std::stable_sort(probki.begin(), probki.end(),
                     [](const Hsb& a, const Hsb& b) { return a.s * a.b > b.s * b.b; });
    std::vector<Hsb> wziete;
    for (const Hsb& p : probki) {
        if (wziete.size() == 3) {
            break;
        }
        // Skips rather than stops, because the order by product does not order saturation: 0.17 ×
        // 1.0 ranks above 0.4 × 0.4, yet only the second qualifies.
        if (p.s < 0.18 || p.b < 0.15) {
            continue;
        }
        // True for an empty list, so the first sample that qualifies is taken whatever its hue.
        const bool daleko = std::all_of(wziete.begin(), wziete.end(), [&](const Hsb& w) {
            return odlegloscBarw(p.h, w.h) >= 0.06;
        });
        if (daleko) {
            wziete.push_back(p);
        }
    }
    if (wziete.empty()) {
        return {std::nullopt, szare(), std::nullopt};
    }
    BarwyOkladki w;
    const Hsb& pierwsza = wziete.front(); // the largest product, not the brightest
    // Must be computed before the sort below, which moves the elements this reference points into.
    w.akcent = barwa(pierwsza.h, std::max(0.5, pierwsza.s), std::max(0.9, pierwsza.b));
    if (wziete.size() == 1) {
        // A single hue is given twice, darker and at full brightness, so that the list still has
        // two colours.
        w.barwy = {barwa(pierwsza.h, std::max(0.5, pierwsza.s), std::max(0.55, pierwsza.b)),
                   barwa(pierwsza.h, std::max(0.5, pierwsza.s), 1.0)};
        return w;
    }
    std::stable_sort(wziete.begin(), wziete.end(),
                     [](const Hsb& a, const Hsb& b) { return a.b < b.b; });
    const double n = static_cast<double>(wziete.size());
    for (std::size_t i = 0; i < wziete.size(); ++i) {
        const Hsb& p = wziete[i];
        const double k = static_cast<double>(i + 1);
        // The brightness floor rises with the position: 0.68, 0.82, 0.95 for three colours, 0.75
        // and 0.95 for two. Since the samples are sorted from dark to bright, the result stays in
        // that order even where the floor lifts a dark one.
        w.barwy.append(barwa(p.h, std::max(0.5, p.s), std::max(p.b, 0.55 + 0.4 * k / n)));
    }
    return w;
}

BarwyOkladki przetworz(const QImage& obraz) {
    if (obraz.isNull()) {
        return {std::nullopt, szare(), std::nullopt};
    }
    std::vector<Hsb> p = probki(obraz);
    if (p.empty()) {
        return {std::nullopt, szare(), std::nullopt};
    }
    BarwyOkladki w = barwyZProbek(std::move(p));
    QImage t = tlo(obraz);
    // A failed background leaves `tlo` absent but keeps the colours.
    if (!t.isNull()) {
        w.tlo = std::move(t);
    }
    return w;
}

} // namespace okladka
