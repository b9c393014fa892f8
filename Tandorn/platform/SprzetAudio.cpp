#include "Tandorn/platform/SprzetAudio.h"

#include <atomic>
#include <ctime>

namespace platforma {
namespace {

std::atomic<SprzetAudio*> biezacy{nullptr};

} // namespace

PodstawaCzasu podstawaCzasuHosta() {
    // Host ticks are nanoseconds of CLOCK_MONOTONIC.
    return PodstawaCzasu{1, 1};
}

std::uint64_t czasHostaWTikach() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000u +
           static_cast<std::uint64_t>(ts.tv_nsec);
}

SprzetAudio* sprzetAudio() {
    return biezacy.load(std::memory_order_acquire);
}

void ustawSprzetAudio(SprzetAudio* sprzet) {
    biezacy.store(sprzet, std::memory_order_release);
}

} // namespace platforma
