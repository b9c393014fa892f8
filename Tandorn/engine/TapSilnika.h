#pragma once

#include "Tandorn/engine/RdzenSilnika.h"

#include <cstdint>

// The engine's capture on the audio hardware (tap, aggregate device,
// callback) and what it reads from the hardware around it: the players'
// processes and the output latency. Main thread.
namespace silnik {

// 0 on success, else the failed step 2, 3, 4 or 5 with the platform status
// of the failed call in `status` (left alone at step 3). The device's start
// (step 5) goes on after a success: `poStarcie` receives its outcome later
// (see SprzetAudio::uruchomUrzadzenie).
int uruchomTap(Rdzen& r, std::int32_t& status, bool korektor, platforma::WynikAudio poStarcie);
void sprzatajTap(Rdzen& r);
// Process objects of the music players (by bundle identifier).
ZbiorProcesow procesyOdtwarzaczy(const Rdzen& r);
void odczytajOpoznienie(Rdzen& r);

} // namespace silnik
