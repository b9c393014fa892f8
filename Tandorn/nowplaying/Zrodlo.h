#pragma once

#include <QString>

#include <array>
#include <optional>

// The two supported music sources. The order of the cases is the order in
// which the poll looks at the players.
namespace platforma {
class RejestrAplikacji;
}

enum class Zrodlo { spotify, music };

namespace zrodlo {

inline constexpr std::array<Zrodlo, 2> wszystkie{Zrodlo::spotify, Zrodlo::music};

// "spotify" or "music".
QString tekst(Zrodlo z);
// Exactly one of the text values; any other text gives nothing.
std::optional<Zrodlo> zTekstu(const QString& tekst);
// The name shown to the user: "Spotify", or the localized name of Music
// (looked up on each call).
QString nazwa(Zrodlo z);
// The player's bundle identifier.
QString identyfikator(Zrodlo z);
// True when the player runs, as the running-applications registry says.
// Only asks, never launches. Main thread.
bool dziala(const platforma::RejestrAplikacji& rejestr, Zrodlo z);

} // namespace zrodlo
