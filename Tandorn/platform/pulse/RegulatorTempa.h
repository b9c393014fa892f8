#pragma once

// Keeps a playback buffer's fill at its target by telling the server that
// our sound runs slightly faster or slower than nominal (a variable-rate
// playback stream): the private sink runs on the system clock and the output
// on its device's clock, and without this the buffer between them slowly
// empties (a gap) or fills up (a dropped block). A PI controller on the
// smoothed fill. The target is the fill of the first seconds, or the
// smallest target given when that is more: a stream started with little
// queued (so that it starts soon) grows to it by playing slightly slower.
namespace platforma::pulse {

class RegulatorTempa {
public:
    // The largest correction, relative (0.4 %, about 7 cents: far beyond
    // real clock drift, and a buffer grows by 100 ms within 25 s without an
    // audible change of pitch).
    static constexpr double kNajwiecej = 0.004;
    // Seconds of playback whose fill sets the target.
    static constexpr double kUstalanie = 2.0;

    explicit RegulatorTempa(double nominalnaHz, double najmniejszyCel = 0)
        : nominalna_(nominalnaHz), najmniejszyCel_(najmniejszyCel) {}

    // One measurement: the seconds of sound queued now, `dt` seconds after
    // the previous one. Gives the rate (Hz) to declare for the stream.
    double krok(double wypelnienie, double dt);

    double cel() const { return cel_; }

private:
    double nominalna_;
    double najmniejszyCel_;
    double czas_ = 0;
    double sumaUstalania_ = 0;
    int pomiaryUstalania_ = 0;
    double cel_ = -1;
    double wygladzone_ = -1;
    double calka_ = 0;
};

} // namespace platforma::pulse
