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

// A sink (output device) as the layer needs it.
struct Odbiornik {
    uint32_t indeks = 0;
    QString nazwa;
    QString opis;
    QString monitor; // the name of its monitor source
    uint32_t czestotliwosc = 0;
    uint8_t kanaly = 0;
    bool gra = false; // the sink's state is running
    uint64_t opoznienieUs = 0;
    uint32_t modul = UINT32_MAX; // owner module, UINT32_MAX when none
    int64_t pidTandornu = -1;    // the process that made this private sink, -1 for others
};

// A playback stream (sink input) and the client process behind it.
struct Wejscie {
    uint32_t indeks = 0;
    uint32_t odbiornik = 0; // index of the sink it plays into
    int64_t pid = -1;       // application.process.id, -1 when unknown
    QString aplikacja;      // application.name
    QString plik;           // application.process.binary
    QString idAplikacji;    // application.id
};

std::optional<QString> domyslnyOdbiornik(PetlaPulse& p);
std::optional<Odbiornik> odbiornik(PetlaPulse& p, const QString& nazwa);
std::optional<std::vector<Odbiornik>> odbiorniki(PetlaPulse& p);
std::optional<std::vector<Wejscie>> wejscia(PetlaPulse& p);

// Loads module-null-sink as a private sink of this process: the given name,
// description "Tandorn", stereo at the given rate. Gives the module's index.
std::optional<uint32_t> zaladujPrywatnyOdbiornik(PetlaPulse& p, const QString& nazwa,
                                                 uint32_t czestotliwosc);
// Unloads one module by its index (never by name: that unloads every null
// sink, the user's own included).
bool wyladujModul(PetlaPulse& p, uint32_t modul);
bool przeniesWejscie(PetlaPulse& p, uint32_t wejscie, uint32_t odbiornik);

// The name prefix and property that mark the private sinks of this program.
inline constexpr const char* kPrefiksPrywatnego = "Tandorn-";
inline constexpr const char* kWlasciwoscPid = "tandorn.pid";

} // namespace platforma::pulse
