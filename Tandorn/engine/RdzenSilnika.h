#pragma once

#include "Tandorn/engine/Analiza.h"
#include "Tandorn/engine/Korektor.h"
#include "Tandorn/engine/Pierscien.h"
#include "Tandorn/platform/SprzetAudio.h"
#include "Tandorn/platform/Zegar.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>

// Everything the engine keeps for the life of the process: capture objects,
// ring, equalizer and analysis. One copy per engine object (the process has
// one, the shared engine); made on the main thread.
namespace silnik {

using ZbiorProcesow = std::set<platforma::IdObiektuAudio>;

struct Rdzen {
    // The hardware may be absent: every start then fails at step 2.
    Rdzen(platforma::SprzetAudio* sprzetAudio, const platforma::Zegar& zegarHosta);

    platforma::SprzetAudio* const sprzet;
    const platforma::Zegar& zegar;

    // Made first: the host timebase, then the FFT contexts and the bands at 48 kHz.
    double sekNaTik;
    StanPrzechwytu przechwyt; // fs and the latency estimate

    // The capture of the current start; 0 = none.
    platforma::IdObiektuAudio tapID = 0;
    platforma::IdObiektuAudio agregatID = 0;
    platforma::IdProcedury procID = 0;
    platforma::IdObiektuAudio wyjscieID = 0;
    bool trybEQ = false;
    std::optional<ZbiorProcesow> tapniete;
    // 0 none, 1 tap only, 2 tap + default output (plain fallback), 3 equalizer.
    std::int32_t uklad = 0;

    Pierscien pierscien;
    Korektor korektor;
    std::array<float, MAKS_KLATEK_EQ> eqL{};
    std::array<float, MAKS_KLATEK_EQ> eqP{};
    Analiza analiza;
};

} // namespace silnik
