#include "Tandorn/platform/pulse/OcenaKolejki.h"

#include <algorithm>

namespace platforma::pulse {

double OcenaKolejki::ocen(double teraz, double opoznienie, double odbiornik) {
    if (odbiornik_ < 0) {
        odbiornik_ = odbiornik;
    } else {
        const double dt = std::max(0.0, teraz - ostatnio_);
        odbiornik_ += std::min(1.0, dt / kUsrednianie) * (odbiornik - odbiornik_);
    }
    ostatnio_ = teraz;
    // A part as long as the whole (a figure from before the sink's latency
    // fell) leaves the whole as the queue.
    return odbiornik_ < opoznienie ? opoznienie - odbiornik_ : opoznienie;
}

} // namespace platforma::pulse
