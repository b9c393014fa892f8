#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// Who is behind a playback stream: the bundle identifier of its client
// process. The running-applications registry answers by process id; until it
// knows a process, the stream's own application properties decide.
namespace platforma::pulse {

struct KlientStrumienia {
    int64_t pid = -1;
    QString aplikacja;   // application.name
    QString plik;        // application.process.binary
    QString idAplikacji; // application.id
};

// The registry's answer for a process id, std::nullopt when it does not know it.
using RejestrProcesow = std::function<std::optional<QString>(int64_t pid)>;

// The mapping by properties: "spotify" as application or binary name is the
// Spotify client, "com.spotify.client". Other clients have no identifier.
std::optional<QString> identyfikatorZWlasciwosci(const KlientStrumienia& klient);

// The registry first, then the properties.
std::optional<QString> identyfikatorKlienta(const KlientStrumienia& klient,
                                            const RejestrProcesow& rejestr);

} // namespace platforma::pulse
