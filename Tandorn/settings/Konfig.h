#pragma once

#include "Tandorn/settings/Wyliczenia.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// One colour palette. `wlasna` marks the user-edited palette, whose colours come
// from Ustawienia::barwyWlasne; `dynamiczna` one whose colours come from the cover.
struct Paleta {
    QString id;
    bool dynamiczna = false;
    QList<QColor> barwy;
    bool wlasna = false;

    bool operator==(const Paleta&) const = default;
};

// One widget size preset, in points.
struct Rozmiar {
    QString id;
    double w = 0;
    double h = 0;

    bool operator==(const Rozmiar&) const = default;
};

// A closed range of doubles.
struct Zakres {
    double dolna = 0;
    double gorna = 1;

    bool operator==(const Zakres&) const = default;
};

// One choice of a choice option: its id (tail of "opcja.<option>.<id>") and value.
struct WartoscOpcji {
    QString id;
    double w = 0;

    bool operator==(const WartoscOpcji&) const = default;
};

// One per-style drawing option of the wave view: `id` is the wave options
// field it sets; `domyslne` maps a style's text value to its default, and the
// option applies only to the styles it names.
struct OpcjaDostosowania {
    QString id;
    RodzajOpcji rodzaj = RodzajOpcji::suwak;
    Zakres zakres;
    double krok = 1;
    QString jednostka;
    QList<WartoscOpcji> wartosci;
    QMap<QString, double> domyslne;

    // The default for the style; nothing when the option does not apply to it.
    std::optional<double> domyslnaDla(Styl styl) const;
    // Whether v is a value the option can take: a finite slider value inside the
    // range (with a 1e-9 tolerance, not clamped), exactly one choice's value, or
    // exactly 0 or 1 for a toggle.
    bool dopuszcza(double v) const;
    // A slider value as the editor shows it: "120%" for a "%" option, otherwise
    // one decimal in the user's locale, a space and the unit ("2.5 px", "2,5 px").
    QString tekst(double v) const;

    bool operator==(const OpcjaDostosowania&) const = default;
};

// One equalizer preset: the preamp gain, then one gain per band, in dB.
struct UstawienieKorektora {
    QString id;
    QList<double> db;

    bool operator==(const UstawienieKorektora&) const = default;
};

// The constant tables of the system's looks and sounds, built once on first use
// (thread-safe) and shared for the life of the process.
namespace Konfig {

// 14 palettes; the first is the default and fallback, the last the cover's.
const QList<Paleta>& palety();
// The user's own palette ("custom"), not one of palety().
const Paleta& paletaWlasna();
const QList<Rozmiar>& rozmiary();
// 12 drawing options, in the order the editor lists them.
const QList<OpcjaDostosowania>& dostosowanie();
// The drawing option with this id; nullptr when there is none.
const OpcjaDostosowania* opcja(const QString& id);
// 12 equalizer presets; the first ("plasko", all zero) is the default.
const QList<UstawienieKorektora>& korektorUstawienia();
// The 10 band centre frequencies in Hz.
const QList<double>& korektorPasma();

// The preset id reserved for gains the user edited by hand.
inline constexpr char kUstawienieWlasne[] = "wlasne";

} // namespace Konfig
