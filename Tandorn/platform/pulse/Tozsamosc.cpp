/*
 * Picks the application identifier for a playback stream, falling back to a whole-name,
 * case-insensitive match on its properties.
 */
#include "Tandorn/platform/pulse/Tozsamosc.h"

#include "Tandorn/platform/RejestrAplikacji.h"

namespace platforma::pulse {

std::optional<QString> identyfikatorZWlasciwosci(const KlientStrumienia& klient) {
    const auto jest = [](const QString& s) {
        return s.compare(QLatin1String("spotify"), Qt::CaseInsensitive) == 0;
    };
    if (jest(klient.aplikacja) || jest(klient.plik)) {
        return QString::fromLatin1(idSpotify);
    }
    return std::nullopt;
}

std::optional<QString> identyfikatorKlienta(const KlientStrumienia& klient,
                                            const RejestrProcesow& rejestr) {
    // An empty std::function would throw when called, and a pid of -1 names no process, so both
    // skip the registry.
    if (rejestr && klient.pid > 0) {
        if (auto id = rejestr(klient.pid)) {
            return id;
        }
    }
    return identyfikatorZWlasciwosci(klient);
}

} // namespace platforma::pulse
