#pragma once

#include "Tandorn/wave/TDOpcjeFali.h"

#include <QColor>
#include <QList>
#include <QPointF>

#include <optional>

// The looks of the wave view that follow from its style, colours and options
// (the gradient rule), computed apart from any painting.
struct WygladFali {
    QList<QColor> gradient; // sRGB colours spread evenly along the gradient
    QPointF od{0, 0.5};     // start and end of the gradient in the unit square, y up
    QPointF doPunktu{1, 0.5};
    bool tlo = false; // black retro background
    double kryciaTla = 1;
    bool siatka = false; // the unlit LED grid
    bool obrys = false;  // outline of the wave shape
    bool kapsle = false; // peak caps in their own colour
    QColor barwaSzczytow;
    double alfaMaski = 1; // how strongly the shape shows the gradient
    bool poswiata = false;
    QColor akcent; // colour of the glow
};

// The default colours of a new view and the default peak-cap colour.
QList<QColor> domyslneBarwyFali();
QColor domyslnaBarwaSzczytow();

WygladFali wygladFali(int styl, const QList<QColor>& barwy, const TDOpcjeFali& opcje,
                      double kryciaTla, const std::optional<QColor>& barwaSzczytow);

// The accent of a colour list: the middle one of three or more, else the first;
// white for none. The colour is returned as it is.
QColor akcent(const QList<QColor>& barwy);

// The view's accent: the middle colour of three or more, else the first, as sRGB;
// white when there is none or it cannot be converted.
QColor akcentWidoku(const QList<QColor>& barwy);

// Blur radius of the glow in points for a view `H` points high (2 to 8).
double promienPoswiaty(double H);
