#pragma once

#include <utility>

// Keeps a playback buffer's fill at its target by playing our sound slightly
// faster or slower than nominal (the capture resamples it by the rate given
// here): the private sink runs on the system clock and the output
// on its device's clock, and without this the buffer between them slowly
// empties (a gap) or fills up (a dropped block). A PI controller on the
// smoothed fill, with a dead band: within a millisecond and a half of the
// target (what is left of the readings' noise after the smoothing) both
// parts act at a tenth of their strength, so that the rate stays at the
// clocks' drift learnt so far (nominal with the clocks together) rather
// than chasing the noise.
// The target is the fill over the first five seconds, from the fifth on
// (before that the queue is starting: its prebuffer, a take-over's backlog),
// whose two halves agree within a millisecond: a server still easing into
// its own period moves the queue by tens of ms in the first seconds, and a
// target taken from that would be chased for a minute at the largest
// correction. After half a minute the last five seconds count as they are.
// The smallest target given counts when it is more. A fill settled short
// of it is refilled at once by the caller (brakDoCelu()): a server that
// takes its whole period from the queue at once and reports none of it as
// the sink's (PipeWire) leaves the queue read a period short of what the
// stream started with; grown at the largest correction instead, it would
// take a minute and more. Without the refill it grows by playing slightly
// slower.
// The smallest target is a whole delay (what the stream started with),
// the sink's own part of it included; the fill is the queue without it.
// Before the target is known, the smallest target stands in for it
// (celRoboczy()).
namespace platforma::pulse {

class RegulatorTempa {
public:
    // The largest correction, relative (300 ppm: beyond the drift of real
    // clocks, and half a cent of pitch, which nobody hears even switching
    // back and forth; a queue grows by 30 ms in under two minutes).
    static constexpr double kNajwiecej = 0.0003;
    // Seconds of playback after which the fill can set the target at the
    // earliest (the first half runs the queue up from its start; the drift
    // moves it a few ms at most), and at the latest.
    static constexpr double kUstalanie = 10.0;
    static constexpr double kNajdluzszeUstalanie = 30.0;
    // How far apart the halves of the five seconds may be to count as steady.
    static constexpr double kSpokoj = 0.001;

    explicit RegulatorTempa(double nominalnaHz, double najmniejszyCel = 0)
        : nominalna_(nominalnaHz), najmniejszyCel_(najmniejszyCel) {}

    // How far (s) from the target the controller acts at a tenth of its
    // strength (the readings' noise, smoothed, stays within it).
    static constexpr double kMartwaStrefa = 0.0015;

    // One measurement: the seconds of sound queued now, `dt` seconds after
    // the previous one, and the part of the whole delay that is not in the
    // queue (the sink's own). Gives the rate (Hz) to play the stream at.
    double krok(double wypelnienie, double dt, double pozaKolejka = 0);

    double cel() const { return cel_; }
    // How far (s) the settled fill was short of the smallest target when
    // the target was fixed, given once: the caller queues that much more
    // at once, which the smoothing already counts (no poSkoku()). 0
    // otherwise, and within the dead band.
    double brakDoCelu() { return std::exchange(brak_, 0.0); }
    // The target, or until it has settled the smallest target given.
    double celRoboczy() const { return cel_ >= 0 ? cel_ : najmniejszyCel_; }
    // The queue was cut or refilled at once (a stall, a flushed stream):
    // the smoothing starts again from the next reading, and the correction
    // learnt so far (the clocks' drift) stays.
    void poSkoku() { wygladzone_ = -1; }

private:
    double nominalna_;
    double najmniejszyCel_;
    double czas_ = 0;
    // The settling half-window running now and the one before it (mean, or
    // -1 before it ends).
    double koniecOkna_ = kUstalanie * 3 / 4;
    double sumaOkna_ = 0;
    int pomiaryOkna_ = 0;
    double poprzednieOkno_ = -1;
    double cel_ = -1;
    double brak_ = 0;
    double wygladzone_ = -1;
    double calka_ = 0;
};

} // namespace platforma::pulse
