#include "Tandorn/platform/pulse/SprzatanieOdbiornikow.h"

#include "Tandorn/platform/Dziennik.h"
#include "Tandorn/platform/pulse/ZapytaniaPulse.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace platforma::pulse {

bool procesZyje(int64_t pid) {
    if (pid <= 0) {
        return false;
    }
    // EPERM: it exists but belongs to someone else.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

int sprzatajPozostalosci(PetlaPulse& petla) {
    const auto lista = odbiorniki(petla);
    if (!lista) {
        return 0;
    }
    std::vector<Odbiornik> porzucone;
    for (const auto& o : *lista) {
        // A sink of a running instance (this one or another) is left alone.
        if (o.nazwa.startsWith(QLatin1String(kPrefiksPrywatnego)) && o.modul != PA_INVALID_INDEX &&
            !procesZyje(o.pidTandornu)) {
            porzucone.push_back(o);
        }
    }
    if (porzucone.empty()) {
        return 0;
    }
    const auto domyslny = domyslnyOdbiornik(petla);
    const auto cel = domyslny ? odbiornik(petla, *domyslny) : std::nullopt;
    const auto strumienie = wejscia(petla);
    int usuniete = 0;
    for (const auto& o : porzucone) {
        if (cel && cel->indeks != o.indeks && strumienie) {
            for (const auto& w : *strumienie) {
                if (w.odbiornik == o.indeks) {
                    przeniesWejscie(petla, w.indeks, cel->indeks);
                }
            }
        }
        // Unloading would move what is left to the default sink by itself;
        // the explicit moves above keep the choice ours.
        if (wyladujModul(petla, o.modul)) {
            ++usuniete;
            logujf("Tandorn: usunięto pozostawione wyjście %s", o.nazwa.toUtf8().constData());
        }
    }
    return usuniete;
}

} // namespace platforma::pulse
