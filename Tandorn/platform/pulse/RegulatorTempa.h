#pragma once

// Keeps a playback buffer's fill where it settled, by telling the server that
// our sound runs slightly faster or slower than nominal (a variable-rate
// playback stream): the private sink runs on the system clock and the output
// on its device's clock, and without this the buffer between them slowly
// empties (a gap) or fills up (a dropped block). A PI controller on the
// smoothed fill; the target is the fill of the first seconds. (Not yet
// wired to the equalizer's playback stream: that needs the stream made
// variable-rate and its timing checked against the anchors.)
namespace platforma::pulse {

class RegulatorTempa {
public:
    // The largest correction, relative (0.2 %: far beyond real clock drift,
    // far below anything audible).
    static constexpr double kNajwiecej = 0.002;
    // Seconds of playback whose fill sets the target.
    static constexpr double kUstalanie = 2.0;

    explicit RegulatorTempa(double nominalnaHz) : nominalna_(nominalnaHz) {}

    // One measurement: the seconds of sound queued now, `dt` seconds after
    // the previous one. Gives the rate (Hz) to declare for the stream.
    double krok(double wypelnienie, double dt);

    double cel() const { return cel_; }

private:
    double nominalna_;
    double czas_ = 0;
    double sumaUstalania_ = 0;
    int pomiaryUstalania_ = 0;
    double cel_ = -1;
    double wygladzone_ = -1;
    double calka_ = 0;
};

} // namespace platforma::pulse
