// The three larger layouts: duzy, pelny and the portrait pionowy.
#include "Tandorn/widget/UkladTrybow.h"

#include <algorithm>
#include <cmath>

namespace widzet::uklad {

QRectF duzy(Uklad& u, bool bezFali) {
    // Without a wave the cover may take the height the wave would have used.
    const double s = bezFali ? std::floor(std::min(std::max(u.H - 68, 110.0), 240.0))
                             : std::floor(std::min(std::max(0.42 * u.H, 110.0), 170.0));
    const double c = std::min(u.W - 246, s);
    const double t = c + 36; // the text column, right of the cover
    u.okl = QRectF(18, 18, nieujemna(c), nieujemna(c));
    // The title ends 10 before the toolbar; artist and album run to the right margin.
    u.tytul = napis(t, 17, u.W - 196 - c, 28, 20);
    u.wyk = napis(t, 47, u.W - 54 - c, 22, 15);
    u.album = napis(t, 71, u.W - 54 - c, 20, 12.5);
    // The transport row's bottom lines up with the cover's bottom.
    sterowanie(u, t, c - 14, 32, 26);
    const double v = std::min(u.W - 292 - c, 160.0);
    if (v >= 60) {
        u.glos = QRectF(u.W - 18 - v, c, v, 4);
        u.glosIkonaX = u.W - 44 - v;
    }
    u.czasL = napis(18, c + 29, 48, 18, 11.5);
    u.czasP = napis(u.W - 66, c + 29, 48, 18, 11.5);
    u.pasek = QRectF(72, c + 36, nieujemna(u.W - 144), 5);
    return QRectF(18, c + 56, u.W - 36, u.H - 70 - c);
}

QRectF pelny(Uklad& u) {
    const double P = std::floor(std::min({520.0, 0.4 * u.W, u.H - 48}));
    const double t = P + 54;       // left edge of the text column
    const double q = u.W - 78 - P; // its width
    const double T = std::floor(std::min(std::max(q / 20, 22.0), 34.0));
    u.okl = QRectF(24, std::floor((u.H - P) / 2), nieujemna(P), nieujemna(P));
    // The title ends 12 before the toolbar.
    u.tytul = napis(t, 24, u.W - 230 - P, T + 12, T);
    u.wyk = napis(t, T + 40, q, 28, 19);
    u.album = napis(t, T + 70, q, 22, 15);
    const double v = std::min(u.W - 376 - P, 170.0);
    const bool zGlosem = v >= 90;
    if (zGlosem) {
        u.glos = QRectF(u.W - 24 - v, u.H - 47, v, 4);
        u.glosIkonaX = u.W - 52 - v;
    }
    // Beside the volume slider the 228-wide row starts at the column's edge; alone it is centred.
    const double a = zGlosem ? t : t + std::floor((q - 228) / 2);
    sterowanie(u, a, u.H - 66, 42, 30);
    u.czasL = napis(t, u.H - 103, 52, 18, 12.5);
    u.czasP = napis(u.W - 76, u.H - 103, 52, 18, 12.5);
    u.pasek = QRectF(P + 112, u.H - 96, nieujemna(u.W - 194 - P), 6);
    u.tlo = true;
    return QRectF(t, T + 106, q, u.H - 228 - T);
}

QRectF pionowy(Uklad& u, bool bezFali) {
    const double n = bezFali ? std::min(u.H - 300, u.W - 120) : std::min(u.H - 400, u.W - 120);
    const double Q = std::floor(std::min(std::max(n, 120.0), 560.0));
    const double v = std::floor(std::min(u.W - 100, 220.0));
    // Everything is stacked and centred horizontally under the cover.
    u.okl = QRectF(std::floor((u.W - Q) / 2), 44, Q, Q);
    u.tytul = napis(20, Q + 60, u.W - 40, 30, 21, true);
    u.wyk = napis(20, Q + 91, u.W - 40, 22, 15, true);
    u.album = napis(20, Q + 115, u.W - 40, 20, 12.5, true);
    u.czasL = napis(20, Q + 145, 48, 18, 11.5);
    u.czasP = napis(u.W - 68, Q + 145, 48, 18, 11.5);
    u.pasek = QRectF(74, Q + 152, nieujemna(u.W - 148), 5);
    // The 211-wide transport row, centred.
    sterowanie(u, std::floor(u.W / 2 - 105.5), Q + 176, 38, 28);
    // The volume group (the 28-wide speaker icon, then the slider) is centred as one.
    const double lewy = std::floor((u.W - v) / 2);
    u.glos = QRectF(lewy + 14, Q + 234, nieujemna(v), 4);
    u.glosIkonaX = lewy - 14;
    u.tlo = true;
    return QRectF(20, Q + 254, u.W - 40, u.H - 270 - Q);
}

} // namespace widzet::uklad
