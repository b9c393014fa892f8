/*
 * Builds each AppleScript text once, on first use, and returns a reference to that same string
 * from then on. Both reading scripts answer with the same item order, so one parser can serve
 * either player.
 */
#include "Tandorn/platform/SkryptyGraczy.h"

namespace platforma {

const QString& skryptOdczytuSpotify() {
    static const QString tekst = QStringLiteral(
        "tell application id \"com.spotify.client\"\n"
        "    set s to player state as text\n"
        "    if s is \"stopped\" then return {s}\n"
        "    set t to current track\n"
        "    return {s, id of t, name of t, artist of t, album of t, artwork url of t, duration "
        "of t, player position, shuffling, repeating, sound volume}\n"
        "end tell");
    return tekst;
}

// Each `try` keeps its default (0 or "") when the track lacks that property, so the list still has
// 11 items. Duration is scaled from seconds to milliseconds, 200.5 becoming 200500, and "" fills
// the place of Spotify's artwork url.
const QString& skryptOdczytuMusic() {
    static const QString tekst = QStringLiteral(
        "tell application id \"com.apple.Music\"\n"
        "    set s to player state as text\n"
        "    if s is \"stopped\" then return {s}\n"
        "    set t to current track\n"
        "    set d to 0\n"
        "    try\n"
        "        set d to (duration of t) * 1000\n"
        "    end try\n"
        "    set i to \"\"\n"
        "    try\n"
        "        set i to (persistent ID of t)\n"
        "    end try\n"
        "    return {s, i, name of t, artist of t, album of t, \"\", d, player position, shuffle "
        "enabled, (song repeat is not off), sound volume}\n"
        "end tell");
    return tekst;
}

const QString& skryptOkladkiMusic() {
    static const QString tekst = QStringLiteral(
        "tell application id \"com.apple.Music\" to return data of artwork 1 of current track");
    return tekst;
}

} // namespace platforma
