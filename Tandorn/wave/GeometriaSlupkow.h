#pragma once

#include "Tandorn/wave/TDOpcjeFali.h"

#include <QRectF>

// Geometry of the bar styles (bars, retro) and of the LED columns, in points
// with y growing upwards and the origin at the bottom left.
namespace geometriaslupkow {

struct UkladSlupkow {
    double komorka = 0;   // W / n
    double przerwa = 0;   // gap between bars
    double szerokosc = 0; // bar width
    double x(int i) const { return i * (przerwa + szerokosc); }
};

UkladSlupkow ukladSlupkow(bool retro, int n, double W, double przerwa);

// One bar of level `v`: its rectangle and corner radius (0 for a plain rectangle).
struct Slupek {
    QRectF prostokat;
    double promien = 0;
};
Slupek slupek(const UkladSlupkow& u, int i, float v, double H, int kotwica, bool retro,
              double zaokraglenie);

// Height of a peak cap.
double wysokoscKapsla(double H);
// The cap rectangles of band i (two mirrored ones for the centre anchor); returns their count.
int kapsle(const UkladSlupkow& u, int i, float szczyt, double H, int kotwica, QRectF wynik[2]);

struct UkladLed {
    double komorka = 0;
    double przerwa = 0;     // gap between columns
    double szerokosc = 0;   // segment width
    double skok = 0;        // pitch of the rows
    double przerwaSeg = 0;  // gap between segments of a column
    double wysokoscSeg = 0; // segment height
    double promien = 0;     // corner radius of a segment
    int rzedy = 0;          // rows (per half for the centre anchor)
    double x(int c) const { return c * (przerwa + szerokosc); }
};

UkladLed ukladLed(int n, double W, double H, const TDOpcjeFali& opcje);

// The cells of row `rzad` in a column at x (two mirrored ones for the centre anchor).
int komorkiLed(const UkladLed& u, int kotwica, int rzad, double H, double x, QRectF wynik[2]);

// Lit segments of a level; the row of a peak (0 for none above the lit ones).
int zapaloneLed(float v, int rzedy);
int szczytLed(float szczyt, int rzedy);

} // namespace geometriaslupkow
