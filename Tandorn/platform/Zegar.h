#pragma once

#include <QDateTime>

// The two clocks of the system: the wall clock that readings and daily rules
// use, and the host's monotonic media clock (seconds) that frame times and
// audio anchors use. Tests install their own clock to move time instead of
// sleeping.
namespace platforma {

class Zegar {
public:
    virtual ~Zegar() = default;
    virtual QDateTime teraz() const = 0;
    // Seconds of CLOCK_MONOTONIC (or the test's stand-in).
    virtual double monotoniczne() const = 0;
};

// The clock in force; the system clock unless a test installed another.
const Zegar& zegar();
// Installs a clock (not owned); nullptr restores the system clock.
void ustawZegar(const Zegar* nowy);

// Shortcuts of the clock in force.
inline QDateTime teraz() {
    return zegar().teraz();
}
inline double sekundyMonotoniczne() {
    return zegar().monotoniczne();
}

// The real host clock, independent of any test clock: CLOCK_MONOTONIC in seconds.
double sekundyMonotoniczneSystemu();

} // namespace platforma
