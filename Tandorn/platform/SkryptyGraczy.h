#pragma once

#include <QString>

// The fixed scripts the system sends to the players. The now-playing code
// sends them and the player runner recognises exactly these texts, so both
// take them from here.
namespace platforma {

// The reading scripts (a list of 11 items, or {"stopped"}).
const QString& skryptOdczytuSpotify();
const QString& skryptOdczytuMusic();
// Music's artwork script: the raw data of the current track's first artwork.
const QString& skryptOkladkiMusic();

} // namespace platforma
