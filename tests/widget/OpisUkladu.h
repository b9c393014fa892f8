/*
 * Turns a layout and its parts into arrays, tuples and small structs that compare by value, and
 * teaches GoogleTest to print them. Tests build a layout, pass a part through r, n or przyciski,
 * and compare the result with literal numbers. Empty optionals stay empty on the way, so a missing
 * element can be expected just like a frame.
 */
#pragma once

#include "Tandorn/widget/Uklad.h"

#include <array>
#include <optional>
#include <ostream>
#include <tuple>
#include <vector>

// Plain, printable copies of a layout's parts, so that tests compare frames exactly (QRectF's
// own comparison is fuzzy) and failures print readable values.
namespace widzet {

inline void PrintTo(TrybUkladu tryb, std::ostream* os) {
    *os << tekst(tryb);
}

// The enum value is the index, so the names have to follow the order of IdPrzycisku, and a new
// button needs its entry at the same place.
inline const char* nazwa(IdPrzycisku id) {
    static constexpr const char* nazwy[] = {"zamknij",  "wyglad",   "przygaszanie",
                                            "korektor", "losowo",   "poprzedni",
                                            "graj",     "nastepny", "powtarzaj"};
    return nazwy[static_cast<int>(id)];
}

inline void PrintTo(IdPrzycisku id, std::ostream* os) {
    *os << nazwa(id);
}

inline void PrintTo(RodzajPrzycisku rodzaj, std::ostream* os) {
    // Indexed by the enum value too, so it has to match the order of RodzajPrzycisku.
    static constexpr const char* nazwy[] = {"ikona", "okragly", "glowny", "maly"};
    *os << nazwy[static_cast<int>(rodzaj)];
}

} // namespace widzet

namespace opis {

// A size and its flags, naming a case in failure messages.
inline void rozmiar(std::ostream* os, double W, double H, const char* flagi) {
    *os << W << " x " << H << flagi;
}

// A frame as (x, y, width, height).
using R = std::array<double, 4>;

inline R r(const QRectF& p) {
    return {p.x(), p.y(), p.width(), p.height()};
}

inline std::optional<R> r(const std::optional<QRectF>& p) {
    return p ? std::optional<R>(r(*p)) : std::nullopt;
}

// The default comparison covers the frame, the size and the centring flag, all of them exactly.
struct N {
    R r;
    double rozmiar;
    bool srodek = false;
    bool operator==(const N&) const = default;
};

inline void PrintTo(const N& n, std::ostream* os) {
    *os << "(" << n.r[0] << ", " << n.r[1] << ", " << n.r[2] << ", " << n.r[3] << ") size "
        << n.rozmiar << (n.srodek ? " centred" : "");
}

inline N n(const widzet::Napis& p) {
    return {r(p.r), p.rozmiar, p.srodek};
}

inline std::optional<N> n(const std::optional<widzet::Napis>& p) {
    return p ? std::optional<N>(n(*p)) : std::nullopt;
}

using P = std::tuple<widzet::IdPrzycisku, R, widzet::RodzajPrzycisku>;

// Keeps the layout's order, so comparing the result also checks the sequence of the buttons.
inline std::vector<P> przyciski(const widzet::Uklad& u) {
    std::vector<P> wynik;
    for (const auto& p : u.przyciski) {
        wynik.emplace_back(p.id, r(p.r), p.rodzaj);
    }
    return wynik;
}

inline std::vector<widzet::IdPrzycisku> identyfikatory(const widzet::Uklad& u) {
    std::vector<widzet::IdPrzycisku> wynik;
    for (const auto& p : u.przyciski) {
        wynik.push_back(p.id);
    }
    return wynik;
}

// Returns the first button with this id, or nothing if the layout has none; a caller that
// dereferences the result relies on the mode having that button.
inline std::optional<R> przycisk(const widzet::Uklad& u, widzet::IdPrzycisku id) {
    for (const auto& p : u.przyciski) {
        if (p.id == id) {
            return r(p.r);
        }
    }
    return std::nullopt;
}

} // namespace opis
