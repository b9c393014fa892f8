/*
 * Rasterises a polyline in two passes. Each segment first writes its coverage, one byte per device
 * pixel, into a shared buffer; a table then turns the bytes into premultiplied colours in an
 * image, and the touched part of it is drawn. Points are scaled by `dpr` on the way in and back on
 * the way out.
 */
#include "Tandorn/panels/KrzywaKorektora.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The coverage of one segment, joined to what is there by the larger value
// (the segments overlap at their joins).
void odcinek(rasterfali::Pokrycie& p, QPointF a, QPointF b, double polowa) {
    // Coverage ends half a pixel beyond the half width, so one pixel of margin takes in every
    // pixel the segment can touch.
    const double zasieg = polowa + 1;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x(), b.x()) - zasieg)));
    const int x1 =
        std::min(p.szerokosc() - 1, static_cast<int>(std::ceil(std::max(a.x(), b.x()) + zasieg)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y(), b.y()) - zasieg)));
    const int y1 =
        std::min(p.wysokosc() - 1, static_cast<int>(std::ceil(std::max(a.y(), b.y()) + zasieg)));
    // The box is clipped to the buffer and comes out empty when the segment lies wholly outside.
    if (x1 < x0 || y1 < y0) {
        return;
    }
    p.dotknij(y0, y1);
    const QPointF ab = b - a;
    const double dlugosc2 = QPointF::dotProduct(ab, ab);
    for (int y = y0; y <= y1; ++y) {
        std::uint8_t* wiersz = p.wiersz(y);
        for (int x = x0; x <= x1; ++x) {
            const QPointF c(x + 0.5, y + 0.5);
            // The nearest place on the segment, as a fraction of its length. Clamping to the ends
            // is what makes the caps and joins round; a segment of no length stays at 0, which
            // avoids a division by zero and gives a dot.
            const double t = dlugosc2 > 0
                                 ? std::clamp(QPointF::dotProduct(c - a, ab) / dlugosc2, 0.0, 1.0)
                                 : 0.0;
            const QPointF d = c - (a + ab * t);
            const double odleglosc = std::sqrt(QPointF::dotProduct(d, d));
            // A pixel-wide ramp across the edge.
            const double pokrycie = std::clamp(polowa + 0.5 - odleglosc, 0.0, 1.0);
            // With a half width of 1.5, a pixel centre 1 away gets 255, one 1.5 away gets 128 and
            // one 2 away gets 0.
            const auto bajt = static_cast<std::uint8_t>(pokrycie * 255 + 0.5);
            wiersz[x] = std::max(wiersz[x], bajt);
        }
    }
}

} // namespace

void KrzywaKorektora::rysuj(QPainter& p, const QPolygonF& punkty, double grubosc,
                            const QColor& barwa, QSizeF rozmiar, double dpr) {
    const int w = static_cast<int>(std::ceil(rozmiar.width() * dpr));
    const int h = static_cast<int>(std::ceil(rozmiar.height() * dpr));
    pokrycie_.przygotuj(w, h);
    // A new image is left unfilled, and a kept one still holds the last curve. Neither shows,
    // because every pixel of the rectangle drawn at the end is overwritten first, zero coverage
    // included.
    if (obraz_.width() != w || obraz_.height() != h) {
        obraz_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    }
    for (qsizetype i = 0; i + 1 < punkty.size(); ++i) {
        odcinek(pokrycie_, punkty[i] * dpr, punkty[i + 1] * dpr, grubosc * dpr / 2);
    }
    const int y0 = pokrycie_.pierwszyWiersz();
    const int y1 = pokrycie_.ostatniWiersz();
    if (y1 < y0) {
        return;
    }
    // The columns the line can touch, and the premultiplied colour of each coverage.
    const double zasieg = grubosc * dpr / 2 + 1;
    const QRectF obrys = punkty.boundingRect();
    const int x0 = std::max(0, static_cast<int>(std::floor(obrys.left() * dpr - zasieg)));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(obrys.right() * dpr + zasieg)));
    QRgb tabela[256];
    // The image format is premultiplied, so each channel is scaled by the same alpha. For white at
    // alpha 0.2, coverage 128 gives about 0.1, stored as 26 in all four channels.
    for (int k = 0; k < 256; ++k) {
        const double a = barwa.alphaF() * k / 255.0;
        tabela[k] = qRgba(
            static_cast<int>(barwa.red() * a + 0.5), static_cast<int>(barwa.green() * a + 0.5),
            static_cast<int>(barwa.blue() * a + 0.5), static_cast<int>(a * 255 + 0.5));
    }
    for (int y = y0; y <= y1; ++y) {
        const std::uint8_t* zrodlo = pokrycie_.wiersz(y);
        auto* cel = reinterpret_cast<QRgb*>(obraz_.scanLine(y));
        for (int x = x0; x <= x1; ++x) {
            cel[x] = tabela[zrodlo[x]];
        }
    }
    // The source is in device pixels, the target in points: at `dpr` 2, column 10 lands at x 5.
    const QRectF zrodlo(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    p.drawImage(QRectF(x0 / dpr, y0 / dpr, zrodlo.width() / dpr, zrodlo.height() / dpr), obraz_,
                zrodlo);
}
