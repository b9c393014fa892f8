#include "Tandorn/app/IkonaPaska.h"

#include "Tandorn/platform/Symbole.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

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

// Relative luminance of an sRGB colour (0 black, 1 white).
double luminancja(const QColor& c) {
    const auto liniowo = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * liniowo(c.redF()) + 0.7152 * liniowo(c.greenF()) + 0.0722 * liniowo(c.blueF());
}

// The lightness of the picture's strokes, weighted by their opacity.
double jasnoscKresek(const QImage& obraz) {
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
            const QColor c(qRed(wiersz[x]) * 255 / a, qGreen(wiersz[x]) * 255 / a,
                           qBlue(wiersz[x]) * 255 / a);
            suma += luminancja(c) * a;
            waga += a;
        }
    }
    return waga > 0 ? suma / waga : 0;
}

} // namespace

QImage zObwodka(const QImage& obraz) {
    if (obraz.isNull()) {
        return obraz;
    }
    const QImage zrodlo = obraz.format() == QImage::Format_ARGB32_Premultiplied
                              ? obraz
                              : obraz.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Light strokes (above mid grey's luminance) get a dark halo, dark ones a light halo.
    const QColor halo = jasnoscKresek(zrodlo) > 0.18 ? QColor(0, 0, 0) : QColor(255, 255, 255);
    const int w = zrodlo.width();
    const int h = zrodlo.height();
    const int r = std::max(1, static_cast<int>(std::lround(zrodlo.devicePixelRatio())));
    // The halo's coverage: the strongest alpha within r pixels (a square neighbourhood).
    QImage wynik(zrodlo.size(), QImage::Format_ARGB32_Premultiplied);
    wynik.setDevicePixelRatio(zrodlo.devicePixelRatio());
    for (int y = 0; y < h; ++y) {
        auto* cel = reinterpret_cast<QRgb*>(wynik.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int a = 0;
            for (int yy = std::max(0, y - r); yy <= std::min(h - 1, y + r); ++yy) {
                const auto* wiersz = reinterpret_cast<const QRgb*>(zrodlo.constScanLine(yy));
                for (int xx = std::max(0, x - r); xx <= std::min(w - 1, x + r); ++xx) {
                    a = std::max(a, qAlpha(wiersz[xx]));
                }
            }
            // A little short of opaque, so the halo reads as an edge, not a box.
            a = a * 200 / 255;
            cel[x] = qRgba(halo.red() * a / 255, halo.green() * a / 255, halo.blue() * a / 255, a);
        }
    }
    QPainter p(&wynik);
    p.drawImage(QPointF(0, 0), zrodlo);
    return wynik;
}
