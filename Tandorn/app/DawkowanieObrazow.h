#pragma once

// Caps the rate of images sent to the tray host: each image crosses to the
// desktop's panel process (over D-Bus or X), so more than the cap would move
// the wave's cost into the panel. A frame that comes too soon is held back and
// sent when its turn comes, so the last frame of an animation is never lost.
class DawkowanieObrazow {
public:
    static constexpr double kNaSekunde = 30;
    static constexpr double kOdstep = 1 / kNaSekunde;
    // A frame clock of whole milliseconds at kNaSekunde ticks 33 and 34 ms
    // apart: a frame this much before its turn goes at once rather than
    // through a second timer a fraction of a millisecond later (a frame held
    // back still waits its whole turn).
    static constexpr double kLuz = 0.002;

    // A frame is ready at monotonic time `t`: true when it may be sent now
    // (and counts as sent); otherwise it waits czekaj(t) seconds.
    bool mozna(double t);
    double czekaj(double t) const;
    // A frame was sent at `t` (a held-back one, or the first after the icon).
    void wyslano(double t) { ostatni_ = t; }

private:
    double ostatni_ = -1e9;
};
