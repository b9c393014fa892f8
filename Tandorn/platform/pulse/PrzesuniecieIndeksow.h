#pragma once

// How far the queue a playback stream's server shows by its indices is off
// the real one, measured at each cut of the queue: right after it, what is
// queued is known here (what the cut left, plus what was written since,
// less the time played). After it catches up from a stall, PipeWire's pulse
// server (0.3.65) may report a read index that stays behind what its stream
// has read by tens to hundreds of ms for the rest of the stream's life; the
// queue read from its figures is then that much too long, and every cut on
// them would cut again. The difference is taken off each reading.
//
// Only figures that can show the cut are a measure: the stream played on
// from it without a break, and they came within a moment of it. What a
// stream that started (its prebuffer filled), ran dry or stopped after the
// cut has played since is not known, and an offset taken from it is wrong
// by as much: it read every later queue as empty for good (a server that
// stalled again), or made the equalized sound's anchors 150 ms early (a cut
// while the stream was still prebuffering).
namespace platforma::pulse {

class PrzesuniecieIndeksow {
public:
    // How far (s) the figures may be from what the cut left and still be
    // taken as they are: past the scatter of a sink's render chunk (10-20 ms
    // on PulseAudio) and of when the server took the cut.
    static constexpr double kRozjazd = 0.05;
    // How long (s) after a cut its figures are awaited: a few timing updates.
    static constexpr double kWaznosc = 0.5;

    // A cut left `sekundy` of sound queued at `teraz` (seconds on any steady
    // clock); the next figures of the stream playing are checked against it.
    void poCieciu(double sekundy, double teraz);
    // Sound added to the queue since (written or refilled).
    void dopisano(double sekundy) { poCieciu_ += sekundy; }
    // The queue (s) the server's indices show at `teraz`, and for how long
    // (s) the stream had been playing then without a break (0 when it was
    // not); NaN when the figures are not usable yet.
    void sprawdz(double kolejka, double graOd, double teraz);
    // The queue (s) at `teraz` as counted here since the last cut (what it
    // left plus what was written since, less the time since), while that
    // cut's figures are still awaited; NaN otherwise. The server's write
    // index is unusable from a cut's write until its next timing update, and
    // this is all that is known of the queue meanwhile.
    double kolejkaPoCieciu(double teraz) const;
    // The queue those indices show, corrected (0 or less: it ran dry).
    double popraw(double kolejka) const { return kolejka - przesuniecie_; }
    // The corrected figures read an empty queue where the server shows one
    // playing: the correction no longer fits them (the server's indices
    // came right again) and is dropped; the next cut measures anew.
    void odrzuc() { przesuniecie_ = 0; }
    double wartosc() const { return przesuniecie_; }

private:
    bool czeka_ = false; // a cut's figures are awaited
    double czasCiecia_ = 0;
    double poCieciu_ = 0;
    double przesuniecie_ = 0;
};

} // namespace platforma::pulse
