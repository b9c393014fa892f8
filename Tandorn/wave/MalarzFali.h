#pragma once

#include "Tandorn/wave/PoswiataFali.h"
#include "Tandorn/wave/SciezkiFali.h"
#include "Tandorn/wave/WygladFali.h"

class QPainter;

// Paints one frame of the wave view in its drawing order: retro background,
// unlit LED grid, glow, the gradient shown through the shape and line, the
// outline, the peak caps. The painter comes in with the view's own transform
// (y down, points); the paths are y-up and flipped here once.
class MalarzFali {
public:
    void maluj(QPainter& p, const WygladFali& wyglad, const SciezkiFali& sciezki, double W,
               double H, double dpr);

private:
    PoswiataFali poswiata_;
};
