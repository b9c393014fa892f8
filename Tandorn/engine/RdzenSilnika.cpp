/*
 * Builds the engine's long-lived state and hands the analysis its latency-reading callback.
 */
#include "Tandorn/engine/RdzenSilnika.h"
#include "Tandorn/engine/TapSilnika.h"

namespace silnik {

namespace {

double sekundNaTik() {
    const platforma::PodstawaCzasu p = platforma::podstawaCzasuHosta();
    // The timebase fraction is nanoseconds per tick: 125 / 3 gives about 4.17e-8 s.
    return static_cast<double>(p.licznik) / static_cast<double>(p.mianownik) * 1e-9;
}

} // namespace

Rdzen::Rdzen(platforma::SprzetAudio* sprzetAudio, const platforma::Zegar& zegarHosta)
    : sprzet(sprzetAudio), zegar(zegarHosta), sekNaTik(sekundNaTik()),
      analiza(pierscien, przechwyt, [this] { odczytajOpoznienie(*this); }) {}

} // namespace silnik
