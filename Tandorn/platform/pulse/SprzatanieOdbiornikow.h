#pragma once

#include "Tandorn/platform/pulse/PetlaPulse.h"

#include <functional>

// Repair after a run that died in equalizer mode: its private sink would keep
// a player silent for good. Finds the private sinks whose process is gone
// (or whose pid now belongs to a process that started at another time),
// moves their streams to the default sink and unloads them (by module index).
namespace platforma::pulse {

// Works from the connection's copy of the server's state and sends its
// orders without waiting. Gives the number of sinks it unloads.
int sprzatajPozostalosci(PetlaPulse& petla);

// The same repair for the private sinks that `wybrany` picks (only private
// sinks with an owner module are offered to it).
int sprzatajOdbiorniki(PetlaPulse& petla, const std::function<bool(const Odbiornik&)>& wybrany);

// Whether a sink is a private sink left by a process that no longer runs.
bool porzucony(const Odbiornik& o);

// Whether a sink is a private sink of the process with that id and start time.
bool odbiornikProcesu(const Odbiornik& o, int64_t pid, int64_t start);

// Whether a process with that id still runs on this machine (a zombie, which
// has ended and waits for its parent, does not).
bool procesZyje(int64_t pid);

} // namespace platforma::pulse
