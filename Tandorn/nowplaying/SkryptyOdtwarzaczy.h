#pragma once

#include "Tandorn/nowplaying/Polecenie.h"
#include "Tandorn/nowplaying/WynikOdczytu.h"
#include "Tandorn/platform/UruchamiaczSkryptow.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The fixed texts sent to the players and the reading of their replies: pure
// functions, used by Odtwarzacze on the script thread.
namespace skrypty {

// The reading script of a player (a list of 11 items, or {"stopped"}).
const QString& odczytu(Zrodlo z);
// Music's artwork script: the raw data of the current track's first artwork.
const QString& okladkiMusic();

// Turns a reading script's outcome into a result; `teraz` stamps the reading.
WynikOdczytu przetworz(Zrodlo z, const std::optional<platforma::WartoscSkryptu>& odpowiedz,
                       int blad, const QDateTime& teraz);

// A one-line command script and whether its compiled form is worth keeping
// (fixed texts only, so the cache stays small).
struct TekstPolecenia {
    QString tekst;
    bool zapamietaj = false;
};
// Nothing for a seek to a position that is not a finite number or does not
// fit a 64-bit whole number once rounded.
std::optional<TekstPolecenia> polecenia(Zrodlo z, const Polecenie& p);

} // namespace skrypty
