#pragma once

#include "Tandorn/platform/SkryptyGraczy.h"
#include "Tandorn/platform/mpris/RegulyNazw.h"

#include <QString>

#include <optional>

// The script texts the player runner recognises, turned into operations.
// Only the system's fixed reading and artwork scripts and its one-line
// commands are recognised; any other text is no script at all.
namespace platforma::mpris {

struct OperacjaSkryptu {
    enum class Rodzaj {
        odczyt,
        okladka,
        grajPauza,
        nastepny,
        poprzedni,
        pozycja,
        losowo,
        powtarzaj,
        glosnosc
    };

    Rodzaj rodzaj = Rodzaj::odczyt;
    Rola rola = Rola::spotify;
    // pozycja: whole seconds; glosnosc: 0...100 as written.
    qint64 liczba = 0;
    // losowo, powtarzaj: on or off.
    bool wlaczone = false;

    bool operator==(const OperacjaSkryptu&) const = default;
};

std::optional<OperacjaSkryptu> rozpoznajSkrypt(const QString& tekst);

// The exact texts of the reading scripts and of the Music artwork script.
const QString& skryptOdczytu(Rola rola);
using platforma::skryptOkladkiMusic;

} // namespace platforma::mpris
