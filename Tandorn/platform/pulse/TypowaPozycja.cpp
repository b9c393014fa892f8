/*
 * Measures how far each new figure strays from the median of the last kFigur.
 */
#include "Tandorn/platform/pulse/TypowaPozycja.h"

#include "Tandorn/platform/pulse/Mediana.h"

#include <cmath>

namespace platforma::pulse {

double TypowaPozycja::poprawka(std::uint64_t zrobiona, double pozycja) {
    if (ile_ > 0 && zrobiona == ostatnia_) {
        return poprawka_;
    }
    ostatnia_ = zrobiona;
    // Overwrites the oldest once full: the 22nd figure lands in slot 0.
    pozycje_[ile_ % kFigur] = pozycja;
    ++ile_;
    if (ile_ < kFigur) {
        return poprawka_ = 0;
    }
    auto pozycje = pozycje_;
    const double odTypowej = pozycja - mediana(pozycje);
    if (std::fabs(odTypowej) > kNajdalej) {
        // A real move: the figures start again from this one.
        pozycje_[0] = pozycja;
        // The next 19 figures give 0; the 20th completes the set.
        ile_ = 1;
        return poprawka_ = 0;
    }
    return poprawka_ = odTypowej;
}

void TypowaPozycja::wyczysc() {
    ile_ = 0;
    poprawka_ = 0;
}

} // namespace platforma::pulse
