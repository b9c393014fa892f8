#include "Tandorn/platform/pulse/RegulatorTempa.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platforma::pulse {
namespace {

// Per second of fill error beyond the dead band: the proportional part
// answers 1 ms with 30 ppm (a buffer 10 ms short of its target grows at the
// largest rate until it is near); the integral part takes over a steady
// drift within a few minutes. Gains this low keep the readings' jumps out
// of the pitch (under a cent).
constexpr double kP = 0.03;
constexpr double kI = 0.0003;
// Their strength within the dead band.
constexpr double kWStrefie = 0.1;
// The fill is read per block and jumps by a block or two; seconds smooth it.
constexpr double kStalaWygladzania = 4.0;
// The longest interval one reading counts for in the integral: a reading
// after a stall of seconds is one reading, not seconds of error.
constexpr double kNajdluzszyOdstep = 0.25;

} // namespace

double RegulatorTempa::krok(double wypelnienie, double dt, double pozaKolejka) {
    if (!(dt > 0) || !std::isfinite(wypelnienie)) {
        return nominalna_;
    }
    czas_ += dt;
    if (cel_ < 0) {
        if (czas_ >= kUstalanie / 2) {
            sumaOkna_ += wypelnienie;
            ++pomiaryOkna_;
        }
        if (czas_ < koniecOkna_) {
            return nominalna_;
        }
        const double okno = pomiaryOkna_ > 0 ? sumaOkna_ / pomiaryOkna_ : wypelnienie;
        const double poprzednie = std::exchange(poprzednieOkno_, okno);
        sumaOkna_ = 0;
        pomiaryOkna_ = 0;
        koniecOkna_ = czas_ + kUstalanie / 4;
        if (poprzednie < 0 ||
            (std::fabs(okno - poprzednie) >= kSpokoj && czas_ < kNajdluzszeUstalanie)) {
            return nominalna_;
        }
        const double ustalone = (okno + poprzednie) / 2;
        cel_ = std::max(ustalone, najmniejszyCel_ - std::max(0.0, pozaKolejka));
        brak_ = cel_ - ustalone > kMartwaStrefa ? cel_ - ustalone : 0;
        // The smoothing starts from the settled fill (with the refill, the
        // target): started from the first reading (the queue's start, near
        // empty), or from one reading after the refill (a server taking a
        // period of two blocks at once has them a period apart), it would
        // still be milliseconds off here, which the integral would take for
        // a drift.
        wygladzone_ = ustalone + brak_;
    }
    const double a = std::min(1.0, dt / kStalaWygladzania);
    wygladzone_ = wygladzone_ < 0 ? wypelnienie : wygladzone_ + a * (wypelnienie - wygladzone_);
    const double odchylka = wygladzone_ - cel_;
    const double blad = std::copysign(std::max(0.0, std::fabs(odchylka) - kMartwaStrefa), odchylka);
    // Within the band both parts are a tenth as strong: they only draw the
    // queue back to the middle over minutes, a fraction of a ppm at a time,
    // and unlearn what the integral took up on the way there.
    const double uchyb = blad + kWStrefie * std::clamp(odchylka, -kMartwaStrefa, kMartwaStrefa);
    const double proporcjonalna = kP * uchyb;
    // While the proportional part alone asks for the most, the integral
    // waits: a buffer growing towards its target would otherwise wind it up
    // and overshoot by as much again.
    if (std::fabs(proporcjonalna) < kNajwiecej) {
        calka_ = std::clamp(calka_ + uchyb * std::min(dt, kNajdluzszyOdstep), -kNajwiecej / kI,
                            kNajwiecej / kI);
    }
    const double korekta = std::clamp(proporcjonalna + kI * calka_, -kNajwiecej, kNajwiecej);
    // More queued than wanted: a higher rate, so that our sound is played
    // slightly faster and the queue drains.
    return nominalna_ * (1.0 + korekta);
}

} // namespace platforma::pulse
