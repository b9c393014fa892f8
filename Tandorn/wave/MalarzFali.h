#pragma once

#include "Tandorn/wave/PoswiataFali.h"
#include "Tandorn/wave/RasterFali.h"
#include "Tandorn/wave/SciezkiFali.h"
#include "Tandorn/wave/WygladFali.h"

#include <QImage>

#include <utility>
#include <vector>

class QPainter;

// Paints one frame of the wave view in its drawing order: retro background,
// unlit LED grid, glow, the gradient shown through the shape and line, the
// outline, the peak caps. The frame is composed in its own image in one pass
// over the pixels from coverage buffers (Qt's antialiased path filling spreads
// its spans over worker threads, which costs more than the drawing itself for
// shapes this small) and then copied to the painter in one blit.
class MalarzFali {
public:
    // `wersja` names what the looks and shapes show: a frame already composed for
    // the same version, size and scale is painted again as it is.
    void maluj(QPainter& p, const WygladFali& wyglad, const SciezkiFali& sciezki, double W,
               double H, double dpr, unsigned wersja);
    // The frame of `wersja` at `dpr`, composed unless it is the one composed last.
    const QImage& aktualna(const WygladFali& wyglad, const SciezkiFali& sciezki, double W, double H,
                           double dpr, unsigned wersja);
    // The pixel rows of the frame composed last that hold anything (first, last;
    // first > last when none).
    std::pair<int, int> wierszeTresci() const { return wierszeTresci_; }
    // Composes the frame at `dpr` device pixels a point and returns it.
    const QImage& klatka(const WygladFali& wyglad, const SciezkiFali& sciezki, double W, double H,
                         double dpr);

private:
    void rasteryzuj(rasterfali::Pokrycie& cel, const SciezkiFali::Scena& s,
                    const rasterfali::Odwzorowanie& o, double alfaMaski, bool poswiata);
    void dodatki(const WygladFali& wyglad, const SciezkiFali::Scena& s,
                 const rasterfali::Odwzorowanie& o);
    void siatka(const SciezkiFali::Siatka& s, const rasterfali::Odwzorowanie& o, int szer, int wys);
    void gradient(const WygladFali& wyglad, int szer, int wys);
    void sklej(const WygladFali& wyglad, bool zSiatka, bool zPoswiata);

    QImage obraz_;
    unsigned wersjaObrazu_ = 0;
    bool obrazGotowy_ = false;
    double dprObrazu_ = 0;
    rasterfali::Pokrycie maska_, dodatek_, siatka_;
    rasterfali::Profil gora_, dol_, krawedz_;
    PoswiataFali poswiata_;
    std::vector<QRgb> barwyGradientu_; // premultiplied, per column or per row
    bool gradientPoziomy_ = true;
    QList<QColor> gradientDla_; // what the colours above were computed for
    QPointF odDla_, doDla_;
    int szerDla_ = -1, wysDla_ = -1;
    QColor barwaDodatku_;
    unsigned wersjaSiatki_ = ~0u;
    double dprSiatki_ = 0;
    std::vector<std::uint8_t> wierszPoswiaty_;
    std::pair<int, int> wierszeTresci_{0, -1};
};
