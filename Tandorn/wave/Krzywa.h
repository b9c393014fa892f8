#pragma once

#include <QPainterPath>
#include <QPointF>

// Appends to `sciezka` a smooth curve through `k` points (uniform Catmull-Rom
// with repeated end points, as cubic Béziers). It starts with a move to the
// first point, or with a line to it when `zRuchem` is false; with fewer than
// two points only that first step happens.
void krzywa(QPainterPath& sciezka, const QPointF* punkty, int k, bool zRuchem);
