#include "Tandorn/widget/PrzygaszenieWidzetu.h"

#include <algorithm>

namespace widzet {

double alfaDocelowa(Przygaszanie przygaszanie, double sila, bool myszNad, bool panelOtwarty,
                    bool zmianaRozmiaru) {
    if (przygaszanie == Przygaszanie::nigdy || myszNad || panelOtwarty || zmianaRozmiaru) {
        return 1.0;
    }
    return sila;
}

void AnimacjaKrycia::start(double cel, double czas, double teraz) {
    od_ = wartosc(teraz);
    cel_ = cel;
    poczatek_ = teraz;
    koniec_ = teraz + std::max(0.0, czas);
}

double AnimacjaKrycia::wartosc(double teraz) const {
    if (teraz >= koniec_) {
        return cel_;
    }
    if (teraz <= poczatek_) {
        return od_;
    }
    // Eased in and out, as the platform's implicit view animations are.
    const double t = (teraz - poczatek_) / (koniec_ - poczatek_);
    const double s = t * t * (3 - 2 * t);
    return od_ + (cel_ - od_) * s;
}

} // namespace widzet
