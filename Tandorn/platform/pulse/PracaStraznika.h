#pragma once

#include <cstdint>

// The work of the guardian program (tandorn-straznik): it watches one end of
// a socket pair whose other end only its owner, a running Tandorn, holds.
// However the owner ends (a crash or SIGKILL included), the kernel closes
// that end; the guardian then gives the players' streams on the owner's
// private sinks back to the default sink and unloads those sinks. An owner
// that gave its sinks back in order sends one byte first, and the guardian
// leaves without touching the server.
namespace platforma::pulse {

// The byte that releases the guardian.
inline constexpr char kZwolnienieStraznika = 'z';

enum class KoniecCzuwania {
    zwolniony,         // the owner gave its sinks back and released the guardian
    wlascicielSkonczyl // the owner's end closed without a word: it has ended
};

// Blocks until the owner releases the guardian or ends.
KoniecCzuwania czuwaj(int gniazdo);

// Connects to the sound server, moves the streams on the private sinks of
// the process with that id and start time to the default sink, unloads
// those sinks and waits (bounded) until the server shows them gone. Gives
// the number of sinks unloaded, -1 when the server could not be reached.
int sprzatajPoWlascicielu(int64_t pid, int64_t start);

} // namespace platforma::pulse
