/*
 * Builds a smooth path through given points, taking each segment's control points from its
 * neighbours.
 */
#include "Tandorn/wave/Krzywa.h"

#include <algorithm>

void krzywa(QPainterPath& sciezka, const QPointF* punkty, int k, bool zRuchem) {
    if (k <= 0) {
        return;
    }
    if (zRuchem) {
        sciezka.moveTo(punkty[0]);
    } else {
        sciezka.lineTo(punkty[0]);
    }
    for (int i = 0; i + 1 < k; ++i) {
        const OdcinekKrzywej o = odcinekKrzywej(punkty, k, i);
        sciezka.cubicTo(o.c1, o.c2, punkty[i + 1]);
    }
}

OdcinekKrzywej odcinekKrzywej(const QPointF* punkty, int k, int i) {
    // Clamped indices repeat the end points; i + 1 must be below k. For x = 0, 6, 12 and i = 1 the
    // controls are 8 and 11.
    const QPointF& p0 = punkty[std::max(i - 1, 0)];
    const QPointF& p1 = punkty[i];
    const QPointF& p2 = punkty[i + 1];
    const QPointF& p3 = punkty[std::min(i + 2, k - 1)];
    return {p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0};
}
