#include "Tandorn/platform/pulse/PracaStraznika.h"

#include "Tandorn/platform/Dziennik.h"
#include "Tandorn/platform/pulse/SprzatanieOdbiornikow.h"

#include <cerrno>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace platforma::pulse {
namespace {

// How long the guardian waits for the server to show the sinks gone.
constexpr auto kLimitPotwierdzenia = std::chrono::seconds(2);
// A move ordered by a client that disconnects right after the reply can be
// lost on PipeWire; a client that stays this long loses none.
constexpr auto kPozostanie = std::chrono::milliseconds(50);

} // namespace

KoniecCzuwania czuwaj(int gniazdo) {
    for (;;) {
        char znak = 0;
        const ssize_t n = read(gniazdo, &znak, 1);
        if (n == 1 && znak == kZwolnienieStraznika) {
            return KoniecCzuwania::zwolniony;
        }
        if (n == 0 || (n < 0 && errno != EINTR)) {
            return KoniecCzuwania::wlascicielSkonczyl;
        }
    }
}

int sprzatajPoWlascicielu(int64_t pid, int64_t start) {
    PetlaPulse petla;
    if (const int blad = petla.polacz()) {
        logujf("Tandorn: strażnik nie połączył się z serwerem dźwięku (błąd %d)", blad);
        return -1;
    }
    const auto wlasny = [&](const Odbiornik& o) { return odbiornikProcesu(o, pid, start); };
    const int usuniete = sprzatajOdbiorniki(petla, wlasny);
    if (usuniete == 0) {
        return 0;
    }
    // The orders went out without waiting: the copy of the server's state
    // shows when the server has carried them out.
    const auto koniec = std::chrono::steady_clock::now() + kLimitPotwierdzenia;
    const auto zostaly = [&] {
        for (const auto& [indeks, o] : petla.obraz().odbiorniki) {
            if (wlasny(o)) {
                return true;
            }
        }
        return false;
    };
    while (zostaly() && petla.gotowe() && std::chrono::steady_clock::now() < koniec) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(kPozostanie);
    return usuniete;
}

} // namespace platforma::pulse
