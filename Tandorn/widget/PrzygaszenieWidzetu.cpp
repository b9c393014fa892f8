/*
 * Gives the target opacity and the eased path to it. Time comes only from the caller, so start()
 * and wartosc() must be given seconds of the same clock.
 */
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
    // Read before the other fields change, because wartosc() computes from them.
    od_ = wartosc(teraz);
    cel_ = cel;
    poczatek_ = teraz;
    koniec_ = teraz + std::max(0.0, czas);
}

double postepAnimacji(double poczatek, double czas, double teraz) {
    // Tested first, so a zero duration never reaches the division below.
    if (teraz >= poczatek + czas) {
        return 1;
    }
    if (teraz <= poczatek) {
        return 0;
    }
    // Eased in and out, as the platform's implicit view animations are.
    const double t = (teraz - poczatek) / czas;
    // A quarter of the time gives 0.0625 * 2.5, about 0.156 of the change.
    return t * t * (3 - 2 * t);
}

double AnimacjaKrycia::wartosc(double teraz) const {
    return od_ + (cel_ - od_) * postepAnimacji(poczatek_, koniec_ - poczatek_, teraz);
}

} // namespace widzet
