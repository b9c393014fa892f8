#pragma once

#include "Tandorn/wave/RasterFali.h"

#include <QColor>
#include <QImage>
#include <QPolygonF>

class QPainter;

// The equalizer's response curve, drawn by hand: the coverage of a thick
// polyline with round joins, from each pixel's distance to its segments, laid
// into an image that is blitted. Qt's own antialiased stroke of the same line
// costs about a millisecond on every repaint; this costs a few microseconds.
// The buffers are kept while the size stays.
class KrzywaKorektora {
public:
    // Draws the polyline (points of the painter) `grubosc` points wide in `barwa`
    // over an area of `rozmiar` points from the painter's origin.
    void rysuj(QPainter& p, const QPolygonF& punkty, double grubosc, const QColor& barwa,
               QSizeF rozmiar, double dpr);

    // The coverage of the last drawing (0...255 a device pixel), for tests.
    const rasterfali::Pokrycie& pokrycie() const { return pokrycie_; }

private:
    rasterfali::Pokrycie pokrycie_;
    QImage obraz_;
};
