#include "Tandorn/platform/pulse/SprzatanieOdbiornikow.h"

#include "Tandorn/platform/Dziennik.h"
#include "Tandorn/platform/pulse/ZapytaniaPulse.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace platforma::pulse {
namespace {

bool prywatny(const Odbiornik& o) {
    return o.nazwa.startsWith(QLatin1String(kPrefiksPrywatnego)) && o.modul != PA_INVALID_INDEX;
}

} // namespace

bool procesZyje(int64_t pid) {
    if (pid <= 0) {
        return false;
    }
    // EPERM: it exists but belongs to someone else.
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) {
        return false;
    }
    return !procesZombie(pid);
}

bool porzucony(const Odbiornik& o) {
    if (!prywatny(o)) {
        return false;
    }
    if (!procesZyje(o.pidTandornu)) {
        return true;
    }
    // The pid lives, but it may be another program's by now.
    const int64_t start = startProcesu(o.pidTandornu);
    return o.startTandornu >= 0 && start >= 0 && start != o.startTandornu;
}

bool odbiornikProcesu(const Odbiornik& o, int64_t pid, int64_t start) {
    return prywatny(o) && pid > 0 && o.pidTandornu == pid && o.startTandornu == start;
}

int sprzatajPozostalosci(PetlaPulse& petla) {
    // A sink of a running instance (this one or another) is left alone.
    return sprzatajOdbiorniki(petla, porzucony);
}

int sprzatajOdbiorniki(PetlaPulse& petla, const std::function<bool(const Odbiornik&)>& wybrany) {
    const ObrazSerwera obraz = petla.obraz();
    std::vector<Odbiornik> porzucone;
    for (const auto& [indeks, o] : obraz.odbiorniki) {
        if (prywatny(o) && wybrany(o)) {
            porzucone.push_back(o);
        }
    }
    const auto cel = obraz.odbiornik(obraz.domyslny);
    int usuniete = 0;
    for (const auto& o : porzucone) {
        if (cel && cel->indeks != o.indeks) {
            for (const auto& [indeks, w] : obraz.wejscia) {
                if (w.odbiornik == o.indeks) {
                    przeniesWejscieBezCzekania(petla, w.indeks, cel->indeks);
                }
            }
        }
        // Unloading would move what is left to the default sink by itself;
        // the explicit moves above keep the choice ours.
        if (wyladujModulBezCzekania(petla, o.modul)) {
            ++usuniete;
            logujf("Tandorn: usunięto pozostawione wyjście %s", o.nazwa.toUtf8().constData());
        }
    }
    return usuniete;
}

} // namespace platforma::pulse
