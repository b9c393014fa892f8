/*
 * Derives a caption's opacity and next change purely from the given time and its three fields.
 */
#include "Tandorn/app/PrzebiegNapisu.h"

#include <algorithm>

double PrzebiegNapisu::koniec() const {
    return poczatek + przez + (przejscia ? kZnikanie : 0.0);
}

double PrzebiegNapisu::alfa(double t) const {
    if (t < poczatek || skonczony(t)) {
        return 0;
    }
    if (!przejscia) {
        return 1;
    }
    const double wejscie = (t - poczatek) / kPojawianie;
    // With poczatek 10 and przez 2, wejscie is 0.5 at 10.06 and wyjscie is 0.5 at 12.15; the
    // smaller wins, so a short przez may never reach full opacity.
    const double wyjscie = 1.0 - (t - poczatek - przez) / kZnikanie;
    return std::clamp(std::min(wejscie, wyjscie), 0.0, 1.0);
}

bool PrzebiegNapisu::wRuchu(double t) const {
    if (!przejscia || t < poczatek || skonczony(t)) {
        return false;
    }
    return t < poczatek + kPojawianie || t >= poczatek + przez;
}

double PrzebiegNapisu::nastepnaZmiana(double t) const {
    if (wRuchu(t) || skonczony(t)) {
        return t;
    }
    if (t < poczatek) {
        return poczatek;
    }
    return przejscia ? poczatek + przez : koniec();
}
