#pragma once

#include "Tandorn/widget/Uklad.h"

#include <algorithm>

// The pieces the layout's constructor is built from: the two rows shared by several modes and
// the geometry of each mode. Internal to the layout; the rest of the widget uses Uklad alone.
namespace widzet::uklad {

// Widths, slider lengths and cover sides never go below zero, however small the widget.
inline double nieujemna(double wartosc) {
    return std::max(0.0, wartosc);
}

inline Napis napis(double x, double y, double w, double h, double rozmiar, bool srodek = false) {
    return Napis{QRectF(x, y, nieujemna(w), h), rozmiar, srodek};
}

void dodaj(Uklad& u, IdPrzycisku id, QRectF r, RodzajPrzycisku rodzaj);

// Places the toolbar icons of u.tryb right to left and returns L, the x of the leftmost one.
double pasekNarzedzi(Uklad& u);

// Appends the five transport buttons as one row: s is the side of the round buttons, m the
// width of shuffle and repeat; the play button is larger and centred on its neighbours.
void sterowanie(Uklad& u, double x, double y, double s, double m);

// Each mode places its elements into u and returns its wave frame as computed, before the
// wave's minimum size is applied (the caller decides whether a wave is shown at all).
QRectF samaFala(Uklad& u);
QRectF mini(Uklad& u, double L);
QRectF standard(Uklad& u, double L);
QRectF duzy(Uklad& u, bool bezFali);
QRectF pelny(Uklad& u);
QRectF pionowy(Uklad& u, bool bezFali);

} // namespace widzet::uklad
