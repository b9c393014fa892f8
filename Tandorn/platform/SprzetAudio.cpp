#include "Tandorn/platform/SprzetAudio.h"

#include <atomic>

namespace platforma {
namespace {

std::atomic<SprzetAudio*> biezacy{nullptr};

} // namespace

PodstawaCzasu podstawaCzasuHosta() {
    // Host ticks are nanoseconds of CLOCK_MONOTONIC.
    return PodstawaCzasu{1, 1};
}

SprzetAudio* sprzetAudio() {
    return biezacy.load(std::memory_order_acquire);
}

void ustawSprzetAudio(SprzetAudio* sprzet) {
    biezacy.store(sprzet, std::memory_order_release);
}

} // namespace platforma
