#pragma once

#include <array>

namespace widzet {

// The nine buttons of the widget, in declaration order: the four toolbar icons, then the
// five transport buttons from left to right.
enum class IdPrzycisku {
    zamknij,      // close the widget
    wyglad,       // appearance panel
    przygaszanie, // dimming on/off
    korektor,     // equalizer panel
    losowo,       // shuffle
    poprzedni,    // previous track
    graj,         // play/pause
    nastepny,     // next track
    powtarzaj,    // repeat
};

// Every identifier in declaration order, for code that makes one button per identifier.
inline constexpr std::array<IdPrzycisku, 9> wszystkiePrzyciski{
    IdPrzycisku::zamknij,  IdPrzycisku::wyglad,   IdPrzycisku::przygaszanie,
    IdPrzycisku::korektor, IdPrzycisku::losowo,   IdPrzycisku::poprzedni,
    IdPrzycisku::graj,     IdPrzycisku::nastepny, IdPrzycisku::powtarzaj,
};

} // namespace widzet
