#pragma once

#include "Tandorn/platform/pulse/SprzetPulse.h"

#include <pulse/def.h>

// The objects behind the ids that SprzetPulse hands out, shared by its
// source files.
namespace platforma::pulse {

struct SprzetPulse::Tap {
    OpisTapu opis;
    QString zrodlo; // the monitor source that is recorded
    // The default sink's monitor, which stands in until the players' streams
    // have moved (a tap of processes only).
    QString zastepstwo;
    uint32_t czestotliwosc = 0;
    // The connection the tap was made on: module and stream indices mean
    // nothing to a restarted server, so a tap from an earlier connection
    // must not unload or move anything.
    uint64_t pokolenie = 0;
    // A muted tap of processes owns a private null sink.
    bool prywatny = false;
    QString nazwaOdbiornika;
    uint32_t modul = PA_INVALID_INDEX;
    uint32_t indeksOdbiornika = PA_INVALID_INDEX;
    std::set<int64_t> pidy;
    // Moved playback streams and the sink each came from.
    std::map<uint32_t, uint32_t> przeniesione;
    // The monitor delivered data: the players' streams may move now.
    bool przenosi = false;
    // The hand-back of its streams, while one is under way.
    std::shared_ptr<OddawanieTapu> oddanie;
};

struct SprzetPulse::Agregat {
    IdObiektuAudio tap = 0;
    QString wyjscie; // sink played into; empty for a capture-only device
    ProceduraAudio procedura;
    IdProcedury procedura_id = 0;
    std::unique_ptr<Przechwytywanie> przechwyt;
    // Handed to the callback; filled in place on every block, so the audio
    // thread allocates nothing.
    BuforAudio we{};
    BuforAudio wy{};
    ListaBuforow listaWe{};
    ListaBuforow listaWy{};
};

// The shared status values for libpulse error codes.
std::int32_t statusAudio(int bladPulse);

} // namespace platforma::pulse
