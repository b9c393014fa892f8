/*
 * Supplies the system's UTC wall clock and monotonic time through one shared object without state
 * of its own.
 */
#include "Tandorn/platform/Zegar.h"

#include <ctime>

namespace platforma {
namespace {

class ZegarSystemu final : public Zegar {
public:
    QDateTime teraz() const override { return QDateTime::currentDateTimeUtc(); }
    double monotoniczne() const override { return sekundyMonotoniczneSystemu(); }
};

const ZegarSystemu systemowy;

} // namespace

double sekundyMonotoniczneSystemu() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Nanoseconds are scaled and added to the seconds: 12 s and 500000000 ns give 12.5.
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

const Zegar& zegarSystemu() {
    return systemowy;
}

} // namespace platforma
