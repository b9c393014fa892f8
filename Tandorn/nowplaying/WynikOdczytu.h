#pragma once

#include "Tandorn/nowplaying/Odczyt.h"

// The outcome of reading one player once.
struct WynikOdczytu {
    enum class Rodzaj {
        utwor,     // a complete reading, in `odczyt`
        blad,      // the script failed or gave nothing; its number in `numerBledu`
        nicNieGra, // the player runs but reports nothing (stopped, no track, short reply)
        brakZgody, // the user has not allowed us to control the player
    };

    Rodzaj rodzaj = Rodzaj::nicNieGra;
    Odczyt odczyt;      // for `utwor`
    int numerBledu = 0; // for `blad`: -1 no number or no script, 0 ran but returned nothing

    static WynikOdczytu utwor(Odczyt o) { return {Rodzaj::utwor, std::move(o), 0}; }
    static WynikOdczytu blad(int numer) { return {Rodzaj::blad, {}, numer}; }
    static WynikOdczytu nicNieGra() { return {Rodzaj::nicNieGra, {}, 0}; }
    static WynikOdczytu brakZgody() { return {Rodzaj::brakZgody, {}, 0}; }

    bool operator==(const WynikOdczytu&) const = default;
};
