#include "Tandorn/platform/pulse/OdczytyPoPrzestoju.h"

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
    const std::size_t n = std::min(ile_, kPojemnosc);
    if (n < kNajmniej) {
        if (teraz >= koniec_) {
            czeka_ = false;
        }
        return 0;
    }
    czeka_ = false;
    auto odczyty = odczyty_;
    const auto srodek = odczyty.begin() + static_cast<std::ptrdiff_t>(n / 2);
    std::nth_element(odczyty.begin(), srodek, odczyty.begin() + static_cast<std::ptrdiff_t>(n));
    double mediana = *srodek;
    if (n % 2 == 0) {
        mediana = (mediana + *std::max_element(odczyty.begin(), srodek)) / 2;
    }
    return std::fabs(mediana) > kDokladnosc ? mediana : 0;
}

} // namespace platforma::pulse
