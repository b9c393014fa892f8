#pragma once

#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <vector>

// A small software rasterizer for the wave's shapes: rectangles with rounded
// corners, bands under and between smooth curves, and strokes along them, as
// one byte of coverage a device pixel. The shapes are simple (bars and
// functions of x), so their coverage is computed directly; every buffer is
// kept and reused while the size stays.
namespace rasterfali {

// One byte of coverage a pixel, with the rows touched since the last clear.
class Pokrycie {
public:
    void przygotuj(int szerokosc, int wysokosc); // resizes when needed and clears
    void wyczysc();
    int szerokosc() const { return w_; }
    int wysokosc() const { return h_; }
    std::uint8_t* wiersz(int y) { return d_.data() + static_cast<size_t>(y) * w_; }
    const std::uint8_t* wiersz(int y) const { return d_.data() + static_cast<size_t>(y) * w_; }
    int pierwszyWiersz() const { return yMin_; } // first touched row (h when none)
    int ostatniWiersz() const { return yMax_; }  // last touched row (-1 when none)
    void dotknij(int y0, int y1);

private:
    int w_ = 0, h_ = 0;
    int yMin_ = 0, yMax_ = -1;
    std::vector<std::uint8_t> d_;
};

// How y-up points map to device pixels: px = x·skala + dx, py = (H − y)·skala + dy.
struct Odwzorowanie {
    double skala = 1;
    double dx = 0, dy = 0;
    double H = 0;
    double px(double x) const { return x * skala + dx; }
    double py(double y) const { return (H - y) * skala + dy; }
};

// How new coverage joins what is there: the larger of the two (overlapping
// pieces of one shape), the sum (pieces that never overlap, so edges they share
// fill as one without a seam), or one laid over the other (a stroke over a fill).
enum class Laczenie { maks, suma, nad };

// A curve sampled at the centre of every pixel column (y in device pixels, y
// down) between its first and last point.
class Profil {
public:
    // The Catmull-Rom curve through `k` y-up points, as `krzywa` draws it.
    void zKrzywej(const QPointF* punkty, int k, const Odwzorowanie& o, int kolumny);
    // A straight horizontal line at y (points) from x0 to x1 (points).
    void prosta(double y, double x0, double x1, const Odwzorowanie& o, int kolumny);
    double x0() const { return x0_; } // device pixels
    double x1() const { return x1_; }
    // y at the centre of column i; columns outside [x0, x1] hold the nearest end.
    double y(int i) const { return y_[static_cast<size_t>(i)]; }
    int kolumny() const { return static_cast<int>(y_.size()); }
    QPointF poczatek() const { return {x0_, yPocz_}; }
    QPointF koniec() const { return {x1_, yKon_}; }

private:
    std::vector<double> y_;
    std::vector<QPointF> lamana_; // the flattened curve, reused
    double x0_ = 0, x1_ = 0, yPocz_ = 0, yKon_ = 0;
};

// A rectangle (y-up points) with corner radius `promien`, scaled by `krycie`. Its
// coverage is added to what is there: the rectangles of a frame (bars, LED cells,
// caps) never overlap, and bars or cells that touch must show no seam.
void prostokat(Pokrycie& p, const Odwzorowanie& o, const QRectF& r, double promien,
               double krycie = 1);
// The area between two profiles over the columns both span, horizontally
// limited to [x0, x1] in points.
void pas(Pokrycie& p, const Profil& a, const Profil& b, double x0, double x1, const Odwzorowanie& o,
         double krycie = 1);
// A stroke of `grubosc` points along a profile; round caps reach past its ends.
void kreska(Pokrycie& p, const Profil& k, double grubosc, bool okragleKonce, const Odwzorowanie& o,
            Laczenie laczenie, double krycie = 1);
// A vertical stroke at x (points) from y0 to y1 (points), `grubosc` wide.
void pionowaKreska(Pokrycie& p, double x, double y0, double y1, double grubosc,
                   const Odwzorowanie& o, double krycie = 1);

} // namespace rasterfali
