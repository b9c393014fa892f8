#pragma once

#include <pulse/introspect.h>

#include <QString>

#include <cstdint>
#include <map>
#include <optional>

// What the layer knows of the server's sinks and playback streams, and the
// copy of it that a connection keeps current from the server's change events,
// so that the main thread reads it without asking the server.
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
    // When that process started (clock ticks after boot, as /proc gives it),
    // -1 when the sink does not say: a pid alone may have been reused.
    int64_t startTandornu = -1;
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

Odbiornik zOpisu(const pa_sink_info& i);
Wejscie zOpisu(const pa_sink_input_info& i);

// The server as the last events left it.
struct ObrazSerwera {
    QString domyslny;      // the default sink's name, empty when there is none
    bool pipeWire = false; // PipeWire's pulse server rather than PulseAudio
    std::map<uint32_t, Odbiornik> odbiorniki;
    std::map<uint32_t, Wejscie> wejscia;

    std::optional<Odbiornik> odbiornik(const QString& nazwa) const;
};

// The name prefix and properties that mark the private sinks of this program.
inline constexpr const char* kPrefiksPrywatnego = "Tandorn-";
inline constexpr const char* kWlasciwoscPid = "tandorn.pid";
inline constexpr const char* kWlasciwoscStartu = "tandorn.start";

} // namespace platforma::pulse
