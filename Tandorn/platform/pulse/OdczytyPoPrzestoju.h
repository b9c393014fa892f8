#pragma once

#include <array>
#include <cstddef>

// What is left of the queue's departure from its target after a stall. For
// a while after it, each fresh reading that is 30 ms or more off the target
// is cut or refilled at once; a single reading may be that far off by
// itself (PipeWire's figures now and then put the stream a period before
// or after where those around them do, and on PulseAudio the reading moves
// with the sink's render cycle). What is left within that bound, as much as
// a PipeWire period (21 ms) when the sound held up lands on the restarted
// stream in step with the server's graph, the rate controller would take a
// minute at its largest correction to work off. So the readings of the
// window are gathered, and a while after the stall their median, which no
// odd reading moves, is made up at once.
namespace platforma::pulse {

class OdczytyPoPrzestoju {
public:
    // Seconds after the stall the departure is decided on at the earliest,
    // and how many readings it takes (fresh figures come every tenth of a
    // second): the first second has done its cuts and refills by then.
    static constexpr double kPo = 1.0;
    static constexpr std::size_t kNajmniej = 6;
    // A departure within this (s) is left to the rate controller, which
    // answers it with no more than a few tens of ppm.
    static constexpr double kDokladnosc = 0.003;

    // A stall was seen at `teraz` (seconds on any steady clock); readings
    // are gathered until `koniec`.
    void zacznij(double teraz, double koniec);
    // The queue changed at once (a cut, a refill): the readings so far
    // count no more.
    void wyczysc() { ile_ = 0; }
    // A fresh reading of the queue less its target (s), made at `teraz`.
    void dodaj(double teraz, double odchylka);
    // The departure (s, an excess positive) to make up at `teraz`, given
    // once per stall: 0 until it is decided, when it is within kDokladnosc,
    // and when the window ended with too few readings to tell.
    double rozstrzygnij(double teraz);

private:
    static constexpr std::size_t kPojemnosc = 32;
    std::array<double, kPojemnosc> odczyty_{};
    std::size_t ile_ = 0;
    bool czeka_ = false;
    double od_ = 0;
    double koniec_ = 0;
};

} // namespace platforma::pulse
