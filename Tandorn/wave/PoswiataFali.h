#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>

#include <vector>

class QPainter;

// The glow: a Gaussian-like blur of a path in one colour, drawn under the shape.
// It is blurred at a reduced resolution (the blur removes the detail that the
// lower resolution loses) and scaled up smoothly, so a frame costs a fraction of
// a full-size blur; its buffers are kept and reused while the size stays.
class PoswiataFali {
public:
    // What glows: a filled path, or a path stroked with round caps and joins.
    struct Zrodlo {
        const QPainterPath* sciezka = nullptr;
        double gruboscObrysu = 0; // 0 fills the path
    };

    // Paints the glow of `zrodlo` (y-up points of a W×H view) onto `p`, whose
    // transform is the view's own (y down, points). `promien` is the blur radius
    // in points; `dpr` the device pixel ratio of the target.
    void maluj(QPainter& p, const Zrodlo& zrodlo, const QColor& barwa, double krycie,
               double promien, double W, double H, double dpr);

    // The reduction factor used for a blur of `sigmaPx` device pixels.
    static int zmniejszenie(double sigmaPx);

private:
    void rozmyj(double sigma);

    QImage maly_;  // the path at reduced resolution
    QImage wynik_; // the coloured glow at reduced resolution
    std::vector<quint8> alfa_, pomoc_;
};
