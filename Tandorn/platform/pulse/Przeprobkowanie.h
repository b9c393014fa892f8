#pragma once

#include <cstddef>
#include <vector>

// Plays interleaved stereo a hair faster or slower than it was recorded: the
// equalized sound is made on the private sink's clock and played on the
// output's, and the two drift apart by tens of parts per million. Each output
// frame is read between the input frames with a windowed-sinc interpolator
// (a fractional delay, flat to well above the audible band), so a step held
// near 1 changes nothing a listener hears but the playback queue's fill.
//
// Runs on the sound loop's thread: it allocates only when made.
namespace platforma::pulse {

class Przeprobkowanie {
public:
    // Input frames on each side of an output frame that it is read from.
    static constexpr int kPolowaOkna = 16;
    // The largest input block taken at once.
    static constexpr std::size_t kNajwiecejKlatek = 8192;
    // The steps it takes (beyond them a step is held to the nearer one).
    static constexpr double kNajmniejszyKrok = 0.9;
    static constexpr double kNajwiekszyKrok = 1.1;
    // The most output frames one call can give: the largest block and the
    // frames held, read at the smallest step.
    static constexpr std::size_t kNajwiecejWyjscia =
        static_cast<std::size_t>((kNajwiecejKlatek + kPolowaOkna) / kNajmniejszyKrok) + 1;

    Przeprobkowanie();

    // Input frames per output frame: above 1 the sound comes out shorter
    // (played faster), below 1 longer.
    void ustawKrok(double krok);
    double krok() const { return krok_; }

    // Output frames the next call of przetworz() with `klatki` input frames
    // gives.
    std::size_t ileWyjdzie(std::size_t klatki) const;
    // Takes `klatki` (at most kNajwiecejKlatek) interleaved stereo frames and
    // writes ileWyjdzie(klatki) frames to `wy`. Gives how many it wrote.
    std::size_t przetworz(const float* we, std::size_t klatki, float* wy);
    // How many input frames before the first frame of the next block the
    // next output frame is read at: the delay the interpolator adds (about
    // kPolowaOkna).
    double opoznienie() const;

    // Forgets the sound it holds (a new stream starts).
    void wyczysc();

private:
    double krok_ = 1.0;
    double pozycja_ = 0;          // input index of the next output frame
    std::size_t zapisane_ = 0;    // frames held in historia_
    std::vector<float> historia_; // interleaved stereo
};

} // namespace platforma::pulse
