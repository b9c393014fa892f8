#pragma once

#include "Tandorn/platform/mpris/RegulyNazw.h"

#include "Tandorn/platform/UruchamiaczSkryptow.h"

#include <QString>
#include <QVariantMap>

// Turns a player's properties into the reply of a reading script: either an
// error number or the list the script returns ({state} for a stopped player,
// otherwise eleven items). Pure: works on values already read from the bus.
namespace platforma::mpris {

// The properties of org.mpris.MediaPlayer2.Player as one GetAll gives them,
// with "Metadata" already a QVariantMap. Items: texts, real numbers for the
// duration (ms) and the position (s), Booleans, a whole number for the volume.
// A length over 100 hours, not a number or not above 0 is no length (0); Shuffle of any type
// but a Boolean and LoopStatus other than "Track" or "Playlist" are off.
WynikWykonania odpowiedzOdczytu(Rola rola, const QVariantMap& wlasciwosci);

// The longest track length taken from a player, in microseconds: 100 hours.
inline constexpr double najdluzszyUtworUs = 100.0 * 3600 * 1e6;

// The track id of the metadata (object path or text); empty when none.
QString identyfikatorUtworu(const QVariantMap& metadane);
// The metadata stands for a current track: not empty, and not the
// protocol's "no track" id alone.
bool jestUtwor(const QVariantMap& metadane);

} // namespace platforma::mpris
