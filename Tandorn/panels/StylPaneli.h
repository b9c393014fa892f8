#pragma once

#include <QColor>
#include <QFont>

class QPainter;
class QRectF;
class QWidget;

// The dark look shared by the panels, whatever the desktop's theme is: the
// background grey, white at a given opacity for text and fills, the accent of
// switches and sliders, and fonts sized in points of the panels' geometry (one
// point is one device-independent pixel, whatever the font DPI is).
namespace stylPaneli {

// The opaque background grey (white level 0.09).
QColor tlo();
// White at the given opacity.
QColor biel(double alfa);
// Black at the given opacity.
QColor czern(double alfa);
// The accent of switched-on switches, slider fills and links.
QColor akcent();

// The system font (or its monospaced design) at a size in points.
QFont czcionka(double punkty, QFont::Weight waga = QFont::Normal, bool stalaSzerokosc = false);

// Gives the panel's root its dark palette and opaque background; children inherit it.
void ustawCiemnyWyglad(QWidget& panel);

// Whether a control shows its focus mark: it has the focus and the focus last
// moved by keyboard (a click clears the mark, as the desktop's own controls do).
bool fokusWidoczny(const QWidget& w);

// The keyboard focus mark around a control's shape.
void rysujFokus(QPainter& p, const QRectF& ksztalt, double promien);

} // namespace stylPaneli
