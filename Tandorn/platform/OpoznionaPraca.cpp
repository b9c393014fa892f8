/*
 * Keeps one single-shot timer in step with one stored function, so at most one job is pending.
 */
#include "Tandorn/platform/OpoznionaPraca.h"

#include <algorithm>
#include <cmath>

namespace platforma {

OpoznionaPraca::OpoznionaPraca() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { wykonajTeraz(); });
}

void OpoznionaPraca::wykonajTeraz() {
    timer_.stop();
    // Emptied before the call, so work that schedules its successor from inside itself does not
    // lose it.
    auto praca = std::move(praca_);
    praca_ = nullptr;
    if (praca) {
        praca();
    }
}

void OpoznionaPraca::zaplanuj(double sekundy, std::function<void()> praca) {
    praca_ = std::move(praca);
    // Negative delays become 0; 0.5 s gives 500 ms.
    timer_.start(static_cast<int>(std::lround(std::max(0.0, sekundy) * 1000.0)));
}

void OpoznionaPraca::anuluj() {
    timer_.stop();
    praca_ = nullptr;
}

} // namespace platforma
