#pragma once

// The caption's course in time, computed from the monotonic clock: it fades
// in over 0.12 s from the moment it is shown, stays for the duration given
// (counted from that same moment), then fades out over 0.3 s and is gone.
// Without a compositor there are no fades: it shows at once and goes when
// its duration ends. A new caption starts a new course, so an earlier fade
// can never cut a later caption short.
struct PrzebiegNapisu {
    static constexpr double kPojawianie = 0.12;
    static constexpr double kZnikanie = 0.3;

    double poczatek = 0; // monotonic seconds
    double przez = 0;    // seconds until the fade-out starts
    bool przejscia = true;

    // Opacity at time t, 0 to 1.
    double alfa(double t) const;
    // The caption is gone (and its window can be hidden) from this time on.
    double koniec() const;
    bool skonczony(double t) const { return t >= koniec(); }
    // The opacity is changing at time t (a fade is running).
    bool wRuchu(double t) const;
    // The next moment the opacity starts to change, from time t; the end when
    // nothing changes before it.
    double nastepnaZmiana(double t) const;
};
