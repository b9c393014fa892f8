#pragma once

#include <QDateTime>

// The two clocks of the system: the wall clock that readings and daily rules
// use, and the host's monotonic media clock (seconds) that frame times and
// audio anchors use. Objects that keep time take the clock they read as a
// parameter; tests hand them a clock they move instead of sleeping.
namespace platforma {

class Zegar {
public:
    virtual ~Zegar() = default;
    virtual QDateTime teraz() const = 0;
    // Seconds of CLOCK_MONOTONIC (or the test's stand-in).
    virtual double monotoniczne() const = 0;
};

// The system's own clocks (UTC wall clock, CLOCK_MONOTONIC). Immutable and
// alive for the whole process.
const Zegar& zegarSystemu();

// The real host clock: CLOCK_MONOTONIC in seconds.
double sekundyMonotoniczneSystemu();

} // namespace platforma
