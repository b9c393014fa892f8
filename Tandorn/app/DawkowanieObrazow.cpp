#include "Tandorn/app/DawkowanieObrazow.h"

#include <algorithm>

bool DawkowanieObrazow::mozna(double t) {
    // A clock that went back (a test, a resumed machine) never blocks sending.
    if (t - ostatni_ >= kOdstep - kLuz || t < ostatni_) {
        ostatni_ = t;
        return true;
    }
    return false;
}

double DawkowanieObrazow::czekaj(double t) const {
    return std::max(0.0, ostatni_ + kOdstep - t);
}
