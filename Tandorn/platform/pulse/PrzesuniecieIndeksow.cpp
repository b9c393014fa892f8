#include "Tandorn/platform/pulse/PrzesuniecieIndeksow.h"

#include <cmath>

namespace platforma::pulse {

void PrzesuniecieIndeksow::poCieciu(double sekundy, double teraz) {
    czeka_ = true;
    czasCiecia_ = teraz;
    poCieciu_ = sekundy;
}

double PrzesuniecieIndeksow::kolejkaPoCieciu(double teraz) const {
    if (!czeka_ || teraz - czasCiecia_ > kWaznosc) {
        return std::nan("");
    }
    return poCieciu_ - (teraz - czasCiecia_);
}

void PrzesuniecieIndeksow::sprawdz(double kolejka, double graOd, double teraz) {
    if (!czeka_) {
        return;
    }
    const double oczekiwana = kolejkaPoCieciu(teraz);
    if (std::isnan(oczekiwana)) {
        // No figures came in time.
        czeka_ = false;
        return;
    }
    if (std::isnan(kolejka)) {
        return;
    }
    czeka_ = false;
    if (graOd < teraz - czasCiecia_) {
        // Not playing, or it started or ran dry after the cut.
        return;
    }
    if (oczekiwana <= 0) {
        // It played past all it was given: it ran dry since.
        return;
    }
    const double rozjazd = kolejka - oczekiwana;
    przesuniecie_ = std::fabs(rozjazd) > kRozjazd ? rozjazd : 0;
}

} // namespace platforma::pulse
