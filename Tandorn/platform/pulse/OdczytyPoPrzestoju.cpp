/*
 * Gathers how far the queue is off its target after a stall and gives the median once as the
 * correction to make.
 */
#include "Tandorn/platform/pulse/OdczytyPoPrzestoju.h"

#include "Tandorn/platform/pulse/Mediana.h"

#include <algorithm>
#include <cmath>

namespace platforma::pulse {

void OdczytyPoPrzestoju::zacznij(double teraz, double koniec) {
    ile_ = 0;
    czeka_ = true;
    od_ = teraz + kPo;
    koniec_ = koniec;
}

void OdczytyPoPrzestoju::dodaj(double teraz, double odchylka) {
    if (!czeka_ || teraz >= koniec_) {
        return;
    }
    // The newest count: a ring, once full.
    odczyty_[ile_ % kPojemnosc] = odchylka;
    ++ile_;
}

double OdczytyPoPrzestoju::rozstrzygnij(double teraz) {
    if (!czeka_ || teraz < od_) {
        return 0;
    }
    // ile_ runs on past the ring's size: after 40 readings it is 40 and the next goes to slot 8,
    // yet only the 32 slots count.
    const std::size_t n = std::min(ile_, kPojemnosc);
    if (n < kNajmniej) {
        if (teraz >= koniec_) {
            czeka_ = false;
        }
        return 0;
    }
    czeka_ = false;
    auto odczyty = odczyty_;
    const double m = mediana(std::span<double>(odczyty.data(), n));
    return std::fabs(m) > kDokladnosc ? m : 0;
}

} // namespace platforma::pulse
