#pragma once

#include "Tandorn/widget/IdPrzycisku.h"
#include "Tandorn/widget/RodzajPrzycisku.h"
#include "Tandorn/widget/TrybUkladu.h"

#include <QRectF>

#include <optional>
#include <vector>

namespace widzet {

// One text label of a layout: its frame, its font size in points, and whether the text is
// centred (otherwise the view aligns it to the label's own side).
struct Napis {
    QRectF r;
    double rozmiar = 0;
    bool srodek = false;
};

// One button of a layout: which button, its frame and its look.
struct PrzyciskUkladu {
    IdPrzycisku id;
    QRectF r;
    RodzajPrzycisku rodzaj;
};

// The widget's layout for one view size and the two layout flags: the mode and the frame of
// every element, in the view's flipped coordinates (origin top left, y downward), in points.
// A pure value: it draws nothing, and the same arguments always give the same record.
// Absent optionals are elements this layout does not show; the defaults below are what the
// wave-only mode leaves in each field.
struct Uklad {
    // bezFali: the player is shown without a wave. samaFala: wave-only mode, which wins over
    // bezFali.
    Uklad(double szerokosc, double wysokosc, bool bezFali, bool samaFala);

    // The mode for a size, for the player layouts; never samaFala, which only the flag selects.
    static TrybUkladu trybDla(double szerokosc, double wysokosc, bool bezFali);

    double W;
    double H;
    TrybUkladu tryb = TrybUkladu::samaFala;
    QRectF okl;
    Napis tytul{QRectF(), 14, false};
    Napis wyk{QRectF(), 12, false};
    std::optional<Napis> album;
    QRectF pasek;
    // The single time label of mini and standard; czasKrotki: it shows the position alone.
    std::optional<Napis> czas;
    bool czasKrotki = false;
    std::optional<Napis> czasL;
    std::optional<Napis> czasP;
    std::optional<QRectF> glos;
    // x of the speaker icon beside the volume slider; 0 without a volume slider.
    double glosIkonaX = 0;
    // Never narrower than 0 nor lower than 16, even when the widget is too short for it.
    std::optional<QRectF> fala;
    // The blurred cover background fills the widget.
    bool tlo = false;
    // Exactly the buttons shown, in placing order: the toolbar icons right to left, then the
    // transport buttons left to right.
    std::vector<PrzyciskUkladu> przyciski;
};

} // namespace widzet
