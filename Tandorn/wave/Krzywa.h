#pragma once

#include <QPainterPath>
#include <QPointF>

// Appends to `sciezka` a smooth curve through `k` points (uniform Catmull-Rom
// with repeated end points, as cubic Béziers). It starts with a move to the
// first point, or with a line to it when `zRuchem` is false; with fewer than
// two points only that first step happens.
void krzywa(QPainterPath& sciezka, const QPointF* punkty, int k, bool zRuchem);

// The control points of the cubic segment from point i to point i + 1 of that curve.
struct OdcinekKrzywej {
    QPointF c1, c2;
};
OdcinekKrzywej odcinekKrzywej(const QPointF* punkty, int k, int i);
