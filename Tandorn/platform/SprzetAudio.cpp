#include "Tandorn/platform/SprzetAudio.h"

namespace platforma {
PodstawaCzasu podstawaCzasuHosta() {
    // Host ticks are nanoseconds of CLOCK_MONOTONIC.
    return PodstawaCzasu{1, 1};
}

} // namespace platforma
