#pragma once

#include "Tandorn/platform/OpoznionaPraca.h"

#include <functional>

// Folds a burst of requests for the same work into few runs: the first
// request after a quiet window runs the work at once (no added delay in
// ordinary use); requests during the window are folded into one run at its
// end, which opens the next window. The work therefore runs at most once per
// window however fast requests come, and the last request is never lost.
// With a longest window above the first, each window that ends with a run
// is followed by one twice as long, up to the longest, and a quiet window
// brings it back to the first: a short burst is answered within the first
// window, a steady stream at the pace of the longest. Main thread only.
namespace platforma {

class Skupienie {
public:
    Skupienie(double oknoSekund, std::function<void()> praca)
        : Skupienie(oknoSekund, oknoSekund, std::move(praca)) {}
    Skupienie(double oknoSekund, double najdluzszeOknoSekund, std::function<void()> praca);
    Skupienie(const Skupienie&) = delete;
    Skupienie& operator=(const Skupienie&) = delete;

    void zglos();
    // A window is open (a request now would wait for its end).
    bool otwarte() const { return koniec_.czeka(); }
    // The length of the open window, or of the last one.
    double okno() const { return okno_; }
    // Ends the open window now instead of at its time (tests step through windows this way).
    void zakonczOknoTeraz() { koniec_.wykonajTeraz(); }

private:
    void uruchomIOtworz();
    void naKoniecOkna();

    const double pierwsze_;
    const double najdluzsze_;
    double okno_;
    std::function<void()> praca_;
    OpoznionaPraca koniec_;
    bool zalegle_ = false;
};

} // namespace platforma
