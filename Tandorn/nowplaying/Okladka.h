#pragma once

#include <QColor>
#include <QImage>
#include <QList>

#include <optional>
#include <vector>

// What a cover gives the widget and the cover palette.
struct BarwyOkladki {
    std::optional<QImage> tlo;    // 48 by 48 blurred copy of the cover
    QList<QColor> barwy;          // two or three colours of the cover, or the greys; never empty
    std::optional<QColor> akcent; // absent when the greys are used
};

// One colour sample as hue (fraction of the circle), saturation and
// brightness, all 0 to 1. A grey has hue 0.
struct Hsb {
    double h = 0.0;
    double s = 0.0;
    double b = 0.0;
};

// Turns a cover into its blurred background, colours and accent. Stateless;
// main thread.
namespace okladka {

// The three greys used whenever there is no cover or it gives no colours.
const QList<QColor>& szare();

BarwyOkladki przetworz(const QImage& obraz);

// The steps of `przetworz`, apart for tests and benchmarks.
// The cover scaled to a square bitmap of `bok` pixels in sRGB, premultiplied
// alpha, bytes red, green, blue, alpha.
QImage bitmapa(const QImage& obraz, int bok);
// The 16 samples of the 12 by 12 sample bitmap, column by column.
std::vector<Hsb> probki(const QImage& obraz);
Hsb hsbZRgb(double r, double g, double b);
// Colours and accent from the samples (the greys and no accent when none qualifies).
BarwyOkladki barwyZProbek(std::vector<Hsb> probki);
// The 48 by 48 background: the cover scaled, blurred (sigma 5, edges extended
// outward) and cropped back to 48 by 48.
QImage tlo(const QImage& obraz);

} // namespace okladka
