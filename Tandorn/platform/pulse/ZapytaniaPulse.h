#pragma once

#include "Tandorn/platform/pulse/PetlaPulse.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Synchronous questions and orders to the sound server, each waiting at most
// the bound of PetlaPulse and giving nothing (or false) on failure or
// time-out. Main thread only; each takes the loop's lock itself.
namespace platforma::pulse {

std::optional<QString> domyslnyOdbiornik(PetlaPulse& p);
std::optional<Odbiornik> odbiornik(PetlaPulse& p, const QString& nazwa);
std::optional<std::vector<Odbiornik>> odbiorniki(PetlaPulse& p);
std::optional<std::vector<Wejscie>> wejscia(PetlaPulse& p);

// Loads module-null-sink as a private sink of this process: the given name,
// description "Tandorn", stereo at the given rate, marked with this process's
// id and start time. Gives the module's index.
std::optional<uint32_t> zaladujPrywatnyOdbiornik(PetlaPulse& p, const QString& nazwa,
                                                 uint32_t czestotliwosc);
// Unloads one module by its index (never by name: that unloads every null
// sink, the user's own included).
bool wyladujModul(PetlaPulse& p, uint32_t modul);
bool przeniesWejscie(PetlaPulse& p, uint32_t wejscie, uint32_t odbiornik);
// The same orders without waiting for the answer (the server carries out one
// connection's orders in the order sent). False when they could not be sent.
bool wyladujModulBezCzekania(PetlaPulse& p, uint32_t modul);
bool przeniesWejscieBezCzekania(PetlaPulse& p, uint32_t wejscie, uint32_t odbiornik);

// When a process started, in clock ticks after boot (/proc/<pid>/stat);
// -1 when there is no such process. With the pid it names one process for
// good: a pid alone may be taken by another program later.
int64_t startProcesu(int64_t pid);
// Whether that process has ended and only waits for its parent to reap it.
bool procesZombie(int64_t pid);

} // namespace platforma::pulse
