#include "Tandorn/platform/Skupienie.h"

#include <algorithm>

namespace platforma {

Skupienie::Skupienie(double oknoSekund, double najdluzszeOknoSekund, std::function<void()> praca)
    : pierwsze_(oknoSekund), najdluzsze_(std::max(oknoSekund, najdluzszeOknoSekund)),
      okno_(oknoSekund), praca_(std::move(praca)) {}

void Skupienie::zglos() {
    if (otwarte()) {
        zalegle_ = true;
        return;
    }
    okno_ = pierwsze_;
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
        okno_ = std::min(okno_ * 2.0, najdluzsze_);
        uruchomIOtworz();
    }
}

} // namespace platforma
