#include "Tandorn/app/IkonaPaska.h"

#include "Tandorn/platform/Symbole.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

QImage obrazIkonyPaska(QSize rozmiar, const QColor& barwa, double skala) {
    QImage obraz(rozmiar * skala, QImage::Format_ARGB32_Premultiplied);
    obraz.setDevicePixelRatio(skala);
    obraz.fill(Qt::transparent);
    if (rozmiar.isEmpty()) {
        return obraz;
    }
    // The symbol nearly the item's height (a little room for its halo), smaller in a low item.
    const double punkty = std::clamp(rozmiar.height() - 6.0, 6.0, 18.0);
    const QImage symbol = platforma::symbol(QStringLiteral("waveform"), punkty, barwa, skala);
    if (symbol.isNull()) {
        return obraz;
    }
    const QSizeF s = symbol.deviceIndependentSize();
    QPainter p(&obraz);
    p.drawImage(QPointF(std::round((rozmiar.width() - s.width()) / 2 * skala) / skala,
                        std::round((rozmiar.height() - s.height()) / 2 * skala) / skala),
                symbol);
    return obraz;
}

namespace {

// sRGB component (0..255) to linear light, as the luminance formula takes it.
const std::array<double, 256>& liniowo() {
    static const std::array<double, 256> tablica = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double v = i / 255.0;
            t[static_cast<std::size_t>(i)] =
                v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return tablica;
}

// The lightness of the picture's strokes (relative luminance, 0 black, 1
// white), weighted by their opacity.
double jasnoscKresek(const QImage& obraz) {
    const auto& lin = liniowo();
    double suma = 0;
    double waga = 0;
    for (int y = 0; y < obraz.height(); ++y) {
        const auto* wiersz = reinterpret_cast<const QRgb*>(obraz.constScanLine(y));
        for (int x = 0; x < obraz.width(); ++x) {
            const int a = qAlpha(wiersz[x]);
            if (a == 0) {
                continue;
            }
            // Premultiplied: the colour is the stored value over the alpha.
            const auto skladowa = [a](int v) { return static_cast<std::size_t>(v * 255 / a); };
            suma += (0.2126 * lin[skladowa(qRed(wiersz[x]))] +
                     0.7152 * lin[skladowa(qGreen(wiersz[x]))] +
                     0.0722 * lin[skladowa(qBlue(wiersz[x]))]) *
                    a;
            waga += a;
        }
    }
    return waga > 0 ? suma / waga : 0;
}

// x × a / 255 for each of the four 8-bit channels of `x` (the raster engine's
// rounding, so the result matches a painter's).
inline uint razy(uint x, uint a) {
    uint t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

} // namespace

const QImage& ObwodkaPaska::zastosuj(const QImage& obraz) {
    if (obraz.isNull()) {
        wynik_ = QImage();
        return wynik_;
    }
    const QImage zrodlo = obraz.format() == QImage::Format_ARGB32_Premultiplied
                              ? obraz
                              : obraz.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Light strokes (above mid grey's luminance) get a dark halo, dark ones a light halo.
    const uint halo = jasnoscKresek(zrodlo) > 0.18 ? 0 : 255;
    const int w = zrodlo.width();
    const int h = zrodlo.height();
    const int r = std::max(1, static_cast<int>(std::lround(zrodlo.devicePixelRatio())));
    if (wynik_.size() != zrodlo.size()) {
        wynik_ = QImage(zrodlo.size(), QImage::Format_ARGB32_Premultiplied);
    }
    wynik_.setDevicePixelRatio(zrodlo.devicePixelRatio());
    // The halo's coverage: the strongest alpha within r pixels (a square
    // neighbourhood), taken along the rows first, then down the columns.
    wiersze_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* wiersz = reinterpret_cast<const QRgb*>(zrodlo.constScanLine(y));
        uchar* cel = wiersze_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int x = 0; x < w; ++x) {
            int a = 0;
            for (int xx = std::max(0, x - r); xx <= std::min(w - 1, x + r); ++xx) {
                a = std::max(a, qAlpha(wiersz[xx]));
            }
            cel[x] = static_cast<uchar>(a);
        }
    }
    for (int y = 0; y < h; ++y) {
        const auto* wiersz = reinterpret_cast<const QRgb*>(zrodlo.constScanLine(y));
        auto* cel = reinterpret_cast<QRgb*>(wynik_.scanLine(y));
        const int od = std::max(0, y - r);
        const int doW = std::min(h - 1, y + r);
        for (int x = 0; x < w; ++x) {
            uint a = 0;
            for (int yy = od; yy <= doW; ++yy) {
                a = std::max<uint>(
                    a, wiersze_[static_cast<std::size_t>(yy) * static_cast<std::size_t>(w) +
                                static_cast<std::size_t>(x)]);
            }
            // A little short of opaque, so the halo reads as an edge, not a box.
            a = a * 200 / 255;
            const uint c = halo * a / 255;
            const QRgb tlo = qRgba(static_cast<int>(c), static_cast<int>(c), static_cast<int>(c),
                                   static_cast<int>(a));
            // The picture over its halo (source over, premultiplied).
            const QRgb s = wiersz[x];
            const uint as = qAlpha(s);
            cel[x] = as == 255 ? s : as == 0 ? tlo : s + razy(tlo, 255 - as);
        }
    }
    return wynik_;
}

QImage zObwodka(const QImage& obraz) {
    ObwodkaPaska obwodka;
    return obwodka.zastosuj(obraz);
}
