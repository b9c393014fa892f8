#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <array>
#include <optional>

// Plain geometry of the slider and the corner handles, apart from any window.
namespace widzet {

// The value a pointer at `x` (slider coordinates) gives on a slider `szerokosc` wide: x over
// the width, or x itself on a slider narrower than one point, clamped to 0…1.
double wartoscSuwaka(double x, double szerokosc);

// The slider's drawing in a w × h box with a track `grubosc` thick: the track, and the filled
// part when the filled length w × value is over half a point (never shorter than the track is
// thick, so a small value shows a dot).
struct RysunekSuwaka {
    QRectF tor;
    std::optional<QRectF> wypelnienie;
    double promien = 0;
};
RysunekSuwaka rysunekSuwaka(double w, double h, double grubosc, double wartosc);

// The slider's value as accessibility reports it: value × 100 rounded half away from zero.
int wartoscDostepna(double wartosc);

// The four L-shaped corner handles of a W × H overlay, in the order top-left, top-right,
// bottom-right, bottom-left: each a line from 17 points out along one edge to the corner,
// turning there in a quarter circle of radius 13, and out 17 points along the other edge,
// 5 points inside the edges.
std::array<QPainterPath, 4> uchwytyRogow(double W, double H);

// A path from a toward the corner c, turning there toward b with an arc of radius r tangent
// to both legs (PostScript's arct), then on to b.
QPainterPath lukDoPunktu(QPointF a, QPointF c, QPointF b, double r);

} // namespace widzet
