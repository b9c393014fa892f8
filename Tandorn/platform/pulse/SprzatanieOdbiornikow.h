#pragma once

#include "Tandorn/platform/pulse/PetlaPulse.h"

// Repair after a run that died in equalizer mode: its private sink would keep
// a player silent for good. Finds the private sinks whose process is gone
// (or whose pid now belongs to a process that started at another time),
// moves their streams to the default sink and unloads them (by module index).
namespace platforma::pulse {

// Works from the connection's copy of the server's state and sends its
// orders without waiting. Gives the number of sinks it unloads.
int sprzatajPozostalosci(PetlaPulse& petla);

// Whether a sink is a private sink left by a process that no longer runs.
bool porzucony(const Odbiornik& o);

// Whether a process with that id still runs on this machine.
bool procesZyje(int64_t pid);

} // namespace platforma::pulse
