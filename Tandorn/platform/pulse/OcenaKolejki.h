#pragma once

// The queue of a playback stream, from the server's figures: the stream's
// whole latency (interpolated between the timing updates, so it moves
// smoothly) less the sink's own part. That part comes with each timing
// update only, taken wherever the sink was in its render cycle (a null sink
// renders 10-20 ms at once, and its part falls from that to nothing until
// the next render): held between the updates it is as good as a random
// pick from the cycle, and the queue read against it jumps by up to the
// cycle each tenth of a second. Averaged over seconds it does not (the
// updates fall all over the cycle), and what the queue is compared with
// is the same average each time.
namespace platforma::pulse {

class OcenaKolejki {
public:
    // Seconds the sink's part is averaged over (some hundred render
    // cycles, a few dozen timing updates).
    static constexpr double kUsrednianie = 3.0;

    // The latency and the sink's part read at `teraz` (seconds on any
    // steady clock). Gives the queue, in seconds.
    double ocen(double teraz, double opoznienie, double odbiornik);
    // The sink's part so averaged (0 before the first reading).
    double odbiornik() const { return odbiornik_ > 0 ? odbiornik_ : 0; }

private:
    double odbiornik_ = -1;
    double ostatnio_ = 0;
};

} // namespace platforma::pulse
