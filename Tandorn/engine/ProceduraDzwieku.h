#pragma once

#include "Tandorn/engine/Korektor.h"
#include "Tandorn/engine/Pierscien.h"
#include "Tandorn/platform/SprzetAudio.h"
#include "Tandorn/platform/Zegar.h"

#include <array>

// The audio callback: turns each hardware block into mono samples in the
// ring and an anchor; in equalizer mode it first filters the players' stereo
// sound and writes it to the output. Runs on the audio thread; allocates
// nothing, takes no lock and never blocks.
namespace silnik {

// What one registered callback works on; everything lives as long as the engine.
struct KontekstProcedury {
    Pierscien* pierscien = nullptr;
    Korektor* korektor = nullptr;
    std::array<float, MAKS_KLATEK_EQ>* eqL = nullptr;
    std::array<float, MAKS_KLATEK_EQ>* eqP = nullptr;
    double sekNaTik = 1e-9;
    bool trybEQ = false; // fixed when the callback is made
    const platforma::Zegar* zegar = nullptr;
};

void blokDzwieku(const KontekstProcedury& k, const platforma::ZnacznikCzasu* teraz,
                 const platforma::ListaBuforow* wejscie,
                 const platforma::ZnacznikCzasu* czasWejscia, platforma::ListaBuforow* wyjscie,
                 const platforma::ZnacznikCzasu* czasWyjscia);

// Host seconds of a time stamp, or 0 when it is absent or unusable.
double sekundyZnacznika(const platforma::ZnacznikCzasu* z, double sekNaTik);

} // namespace silnik
