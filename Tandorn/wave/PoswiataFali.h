#pragma once

#include "Tandorn/wave/RasterFali.h"

#include <cstdint>
#include <vector>

// The glow: a Gaussian-like blur of a shape's coverage. It is drawn and blurred
// at a reduced resolution (the blur removes the detail the lower resolution
// loses) and read back per frame row with bilinear scaling, so a frame costs a
// fraction of a full-size blur without visible steps. Buffers are reused while
// the size stays.
class PoswiataFali {
public:
    // Prepares the reduced buffer for a frame of `szerPx` × `wysPx` device pixels
    // showing a W×H-point view; returns how to draw the glowing shape into `bufor()`.
    rasterfali::Odwzorowanie przygotuj(double promien, double W, double H, double dpr, int szerPx,
                                       int wysPx);
    rasterfali::Pokrycie& bufor() { return maly_; }
    // Blurs what was drawn.
    void rozmyj();
    // The glow's coverage along frame row j (szerPx values); false when the row is empty.
    bool wiersz(int j, std::uint8_t* wyjscie) const;

    // The reduction factor used for a blur of `sigmaPx` device pixels.
    static int zmniejszenie(double sigmaPx);

private:
    rasterfali::Pokrycie maly_;
    std::vector<std::uint8_t> pomoc_;
    std::vector<std::uint8_t> pustyWiersz_; // per small row: nothing there after the blur
    std::vector<int> kolumna_;              // per frame column: left small column
    std::vector<int> wagaKolumny_;          // and the weight of the right one (0..256)
    std::vector<std::uint16_t> poziome_;    // small rows scaled to the frame's width (×256)
    std::vector<std::uint16_t> zera_;
    std::vector<int> sumy_;
    int d_ = 1, margines_ = 0, szerPx_ = 0, wysPx_ = 0;
    double sigma_ = 1;
};
