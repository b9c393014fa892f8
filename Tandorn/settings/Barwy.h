#pragma once

#include <QColor>
#include <QList>

// Conversions between [hue°, saturation %, lightness %] triples and sRGB
// colours, as the custom-colour editor edits and the settings store them.

// Any values are accepted: saturation and lightness are clamped to 0...100, the
// hue wraps onto the circle (negative or above 360 included).
QColor kolorHSL(double h, double s, double l);

// [hue 0...359, saturation 0...100, lightness 0...100], whole numbers rounded
// half away from zero, of the colour in sRGB.
QList<double> hslZKoloru(const QColor& kolor);
