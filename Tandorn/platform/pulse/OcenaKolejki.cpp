#include "Tandorn/platform/pulse/OcenaKolejki.h"

#include <algorithm>

namespace platforma::pulse {

double OcenaKolejki::ocen(double teraz, double opoznienie, double odbiornik) {
    // The sink's part is never the whole delay: an average that has reached
    // it comes from before the sink's latency fell (a sink left at its long
    // default latency until this stream asked for less), and followed down
    // over seconds it would read a queue far too short meanwhile (a stall's
    // excess left in it, played late). It starts again from this figure.
    if (odbiornik_ < 0 || odbiornik_ >= opoznienie) {
        odbiornik_ = odbiornik;
    } else {
        const double dt = std::max(0.0, teraz - ostatnio_);
        odbiornik_ += std::min(1.0, dt / kUsrednianie) * (odbiornik - odbiornik_);
    }
    ostatnio_ = teraz;
    // A part as long as the whole (a figure from before the sink's latency
    // fell, still the newest) leaves the whole as the queue.
    return odbiornik_ < opoznienie ? opoznienie - odbiornik_ : opoznienie;
}

} // namespace platforma::pulse
