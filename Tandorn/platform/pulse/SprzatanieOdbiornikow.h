#pragma once

#include "Tandorn/platform/pulse/PetlaPulse.h"

// Start-up repair: a private sink left behind by a run that died in
// equalizer mode would keep a player silent for good. Finds the private sinks
// whose process is gone, moves their streams to the default sink and unloads
// them (by module index). Gives the number of sinks removed.
namespace platforma::pulse {

int sprzatajPozostalosci(PetlaPulse& petla);

// Whether a process with that id still runs on this machine.
bool procesZyje(int64_t pid);

} // namespace platforma::pulse
