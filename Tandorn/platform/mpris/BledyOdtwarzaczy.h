#pragma once

#include "Tandorn/platform/UruchamiaczSkryptow.h"

// The error numbers of the MPRIS runner beyond the ones every runner shares,
// and the bound on one request to a player.
namespace platforma::mpris {

// The player answered the request with an error of its own (a refused
// property write, for one): the script host's "event handler failed".
inline constexpr int bladOdtwarzacza = -10000;

// How long one request to a player may take before it counts as unanswered.
inline constexpr int limitCzasuMs = 2000;

} // namespace platforma::mpris
