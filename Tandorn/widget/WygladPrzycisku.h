#pragma once

#include "Tandorn/widget/RodzajPrzycisku.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace widzet {

// What a widget button draws in one state, computed apart from any window: the background
// shape and colour, the symbol's colour and point size, and the accent dot of the small look.
struct WygladPrzycisku {
    enum class Tlo { brak, zaokraglone, owal };
    Tlo tlo = Tlo::brak;
    QColor barwaTla;
    // Corner radius of the rounded background.
    double promien = 0;
    QColor barwaSymbolu;
    double punktySymbolu = 0;
    // The accent dot's box, in the button's coordinates (it reaches below the bottom edge).
    std::optional<QRectF> kropka;
};

struct StanPrzycisku {
    bool najechany = false;
    bool wcisniety = false;
    bool wlaczony = false;
};

// The look for a button of `rozmiar` (its bounds, origin at 0, 0). Pressed wins over hovered.
WygladPrzycisku wygladPrzycisku(RodzajPrzycisku rodzaj, QSizeF rozmiar, StanPrzycisku stan,
                                const QColor& barwaAkcentu);

// Where a symbol of natural size `symbol` stands in the button's bounds `granice`: centred, its
// origin at whole points of the button's own coordinates (halves away from zero).
QPointF poczatekSymbolu(const QRectF& granice, QSizeF symbol);

} // namespace widzet
