/*
 * Turns a button's kind, size and state into the colours, shapes and sizes to paint, and works out
 * where its symbol goes. wygladPrzycisku starts from a default WygladPrzycisku and fills in what
 * the kind needs, so a field that a kind leaves out keeps its default, such as no background for
 * the small one. The results depend on the arguments alone, so the functions can be called in any
 * order.
 */
#include "Tandorn/widget/WygladPrzycisku.h"

#include <algorithm>
#include <cmath>

namespace widzet {

namespace {

// Translucent white, which lets what lies beneath show through, unlike the opaque greys of
// szarosc.
QColor biel(double alfa) {
    return QColor::fromRgbF(1, 1, 1, static_cast<float>(alfa));
}

QColor szarosc(double g) {
    const auto s = static_cast<float>(g);
    return QColor::fromRgbF(s, s, s, 1);
}

// One value per state: pressed, hovered, otherwise.
double wedlugStanu(const StanPrzycisku& stan, double wcisniety, double najechany, double zwykly) {
    return stan.wcisniety ? wcisniety : stan.najechany ? najechany : zwykly;
}

} // namespace

// `wlaczony` affects only the `ikona` and `maly` kinds; the two oval ones look the same on or off.
WygladPrzycisku wygladPrzycisku(RodzajPrzycisku rodzaj, QSizeF rozmiar, StanPrzycisku stan,
                                const QColor& barwaAkcentu) {
    const double w = rozmiar.width();
    const double h = rozmiar.height();
    WygladPrzycisku wyglad;
    switch (rodzaj) {
    case RodzajPrzycisku::ikona:
        wyglad.tlo = WygladPrzycisku::Tlo::zaokraglone;
        wyglad.promien = 8;
        wyglad.barwaTla = biel(wedlugStanu(stan, 0.26, 0.20, 0.13));
        wyglad.barwaSymbolu = stan.wlaczony ? barwaAkcentu : szarosc(0.96);
        wyglad.punktySymbolu = 13;
        break;
    case RodzajPrzycisku::okragly:
        wyglad.tlo = WygladPrzycisku::Tlo::owal;
        wyglad.barwaTla = biel(wedlugStanu(stan, 0.22, 0.14, 0.07));
        wyglad.barwaSymbolu = biel(0.86);
        wyglad.punktySymbolu = 0.46 * std::min(w, h);
        break;
    case RodzajPrzycisku::glowny:
        wyglad.tlo = WygladPrzycisku::Tlo::owal;
        // Here the shades run the other way: the fill is white at rest and darkens under the
        // pointer and again when pressed.
        wyglad.barwaTla = szarosc(wedlugStanu(stan, 0.78, 0.92, 1.0));
        wyglad.barwaSymbolu = szarosc(0.07);
        wyglad.punktySymbolu = 0.42 * std::min(w, h);
        break;
    case RodzajPrzycisku::maly:
        // No pressed look: hover alone brightens the bare symbol.
        wyglad.barwaSymbolu = stan.wlaczony ? barwaAkcentu : biel(stan.najechany ? 1.0 : 0.8);
        // The tighter side decides: a 30 by 24 button gives min(20.64, 21) = 20.64.
        wyglad.punktySymbolu = std::min(0.86 * h, 0.7 * w);
        if (stan.wlaczony) {
            // For that size the dot spans x 13.5 to 16.5 and y 23 to 26, so 2 points lie below the
            // button.
            wyglad.kropka = QRectF(w / 2 - 1.5, h - 1, 3, 3);
        }
        break;
    }
    return wyglad;
}

// A 13 by 13 symbol in a 30 by 24 button has offsets 8.5 and 5.5, which round to 9 and 6.
QPointF poczatekSymbolu(const QRectF& granice, QSizeF symbol) {
    // Whole points of the button's own coordinates; std::round rounds halves away from zero.
    return granice.topLeft() + QPointF(std::round(granice.width() / 2 - symbol.width() / 2),
                                       std::round(granice.height() / 2 - symbol.height() / 2));
}

} // namespace widzet
