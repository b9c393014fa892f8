#pragma once

#include "Tandorn/settings/Wyliczenia.h"

// The widget's dimming: the opacity it should have and the animation that takes it there.
namespace widzet {

inline constexpr double opoznienieWyjscia = 0.8; // hover-out delay, seconds
inline constexpr double czasPrzygaszania = 0.25; // fade, seconds

// Full opacity while dimming is off, the pointer is over the widget, a panel is open or a
// resize runs; otherwise the dimming strength.
double alfaDocelowa(Przygaszanie przygaszanie, double sila, bool myszNad, bool panelOtwarty,
                    bool zmianaRozmiaru);

// How far an eased (slow-fast-slow) animation of `czas` seconds begun at `poczatek` is at
// `teraz`: 0 before it, 1 from its end on.
double postepAnimacji(double poczatek, double czas, double teraz);

// One opacity moving from one value to another over a duration, read at any moment of an
// injectable clock (seconds). Before the first start it stands at 1.
class AnimacjaKrycia {
public:
    // Starts from the value at `teraz` (so a fade reversed midway does not jump).
    void start(double cel, double czas, double teraz);
    double wartosc(double teraz) const;
    double cel() const { return cel_; }
    bool trwa(double teraz) const { return teraz < koniec_; }

private:
    double od_ = 1;
    double cel_ = 1;
    double poczatek_ = 0;
    double koniec_ = 0;
};

} // namespace widzet
