#pragma once

#include "Tandorn/platform/pulse/PetlaPulse.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Giving the players' streams back from a private sink without holding the
// main thread: the moves go out from the loop's thread at a set moment (when
// the filtered copy still queued is about to end), the private sink is
// unloaded after them when its tap has been destroyed meanwhile, and the end
// is reported on the main thread. Every field is read and written under the
// loop's lock.
namespace platforma::pulse {

struct OddawanieTapu {
    PetlaPulse* petla = nullptr;
    uint64_t pokolenie = 0; // the connection the indices belong to
    // Each stream and the sink it goes back to.
    std::vector<std::pair<uint32_t, uint32_t>> ruchy;
    // The private sink's module, once its tap is gone: unloaded after the moves.
    uint32_t modul = PA_INVALID_INDEX;
    bool wyslane = false;    // the moves went out
    bool zakonczone = false; // the server answered them
    int zostalo = 0;
    std::function<void()> poZakonczeniu; // runs on the main thread
};

// Main thread, under the loop's lock: the moves go out `zaSekund` from now
// on the loop's thread (at once when no timer can be set).
void zaplanujOddanie(const std::shared_ptr<OddawanieTapu>& oddanie, double zaSekund);
// Under the loop's lock: the moves go out now unless they went already (a
// connection about to close).
void wyslijOddanie(const std::shared_ptr<OddawanieTapu>& oddanie);

} // namespace platforma::pulse
