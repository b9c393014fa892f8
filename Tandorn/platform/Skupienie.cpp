#include "Tandorn/platform/Skupienie.h"

namespace platforma {

Skupienie::Skupienie(double oknoSekund, std::function<void()> praca)
    : okno_(oknoSekund), praca_(std::move(praca)) {}

void Skupienie::zglos() {
    if (otwarte()) {
        zalegle_ = true;
        return;
    }
    uruchomIOtworz();
}

void Skupienie::uruchomIOtworz() {
    zalegle_ = false;
    // The window opens before the work runs, so a request the work itself
    // makes is folded too.
    koniec_.zaplanuj(okno_, [this] { naKoniecOkna(); });
    praca_();
}

void Skupienie::naKoniecOkna() {
    if (zalegle_) {
        uruchomIOtworz();
    }
}

} // namespace platforma
