#pragma once

#include <QString>
#include <QStringView>

// The per-style drawing options of the wave view: twelve plain doubles, set by
// field name from the configuration tables and compared bit for bit.
struct TDOpcjeFali {
    double gestosc = 1;      // band density, multiplies the automatic band count
    double czulosc = 1;      // sensitivity, multiplies each level before smoothing
    double przerwa = 1;      // gap factor between bars or LED columns
    double grubosc = 2;      // line width in points (used within 0.5 to 12)
    double opadanie = 1;     // fall-time factor; 0 or less counts as 1
    double os = 0;           // anchor as a whole number: 0 centre, 1 bottom, 2 top
    double kierunek = 0;     // gradient direction: 1 vertical, otherwise horizontal
    double zaokraglenie = 1; // corners: 0 square, 1 small radius, otherwise full
    double szczyty = 0;      // peak caps when not 0
    double wypelnienie = 1;  // fill under the line when not 0
    double obrys = 1;        // outline of the wave shape when not 0
    double poswiata = 0;     // glow when not 0

    // Sets the field whose name equals the key exactly; any other key changes nothing.
    void ustaw(QStringView klucz, double wartosc);

    // The anchor as the drawing reads it (the whole-number part).
    int kotwica() const { return static_cast<int>(os); }

    // Equal when all twelve values are bit-for-bit equal (so NaN equals the same NaN
    // and 0 differs from -0: the view skips only a truly unchanged record).
    bool operator==(const TDOpcjeFali& inny) const;
};
