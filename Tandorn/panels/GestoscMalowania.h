#pragma once

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

// The density at which a painter really draws, in device pixels a point: its
// device's, or more when a widget is painted into an image of a higher density.
inline double gestoscMalowania(const QPainter& p) {
    const double urzadzenie = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    return std::max(urzadzenie, p.deviceTransform().m11());
}
