/*
 * Turns band levels into rectangles for bars, peak caps and LED segments. ukladSlupkow() divides
 * the width once for a given band count, and the other functions place shapes on that layout;
 * ukladLed() borrows it for its columns and adds the rows. The anchor has one meaning throughout:
 * 1 grows from the bottom, 2 from the top, and 0 from the middle both ways.
 */
#include "Tandorn/wave/GeometriaSlupkow.h"

#include <algorithm>
#include <cmath>

namespace geometriaslupkow {

// Needs n of at least 1. Ten plain bars over W = 100 with przerwa 1 get a gap of 2.2 and a width
// of (100 - 9 * 2.2) / 10 = 8.02, so the last bar ends exactly at 100.
UkladSlupkow ukladSlupkow(bool retro, int n, double W, double przerwa) {
    UkladSlupkow u;
    u.komorka = W / n;
    const double baza = retro ? std::max(0.25 * u.komorka, 1.0) : std::max(0.22 * u.komorka, 2.0);
    // Capping the gap at 80% of the cell leaves every bar a positive width, however large the
    // chosen gap.
    u.przerwa = std::min(baza * przerwa, 0.8 * u.komorka);
    u.szerokosc = (W - (n - 1) * u.przerwa) / n;
    return u;
}

Slupek slupek(const UkladSlupkow& u, int i, float v, double H, int kotwica, bool retro,
              double zaokraglenie) {
    // A silent band still shows as a bar one point high.
    const double m = std::max(v * H, 1.0);
    double y = 0;
    if (kotwica == 2) {
        y = H - m;
    } else if (kotwica != 1) {
        y = (H - m) / 2;
    }
    Slupek s;
    s.prostokat = QRectF(u.x(i), y, u.szerokosc, m);
    if (!retro && zaokraglenie != 0) {
        double r = std::min(m / 2, u.szerokosc / 2);
        // Only the small-radius choice is capped: every value other than 0 and 1 is
        // the full radius, as for the LED segments.
        if (zaokraglenie == 1) {
            r = std::min(r, 3.0);
        }
        s.promien = std::max(r, 0.0);
    }
    return s;
}

double wysokoscKapsla(double H) {
    return std::max(std::floor(H / 45), 2.0);
}

int kapsle(const UkladSlupkow& u, int i, float szczyt, double H, int kotwica, QRectF wynik[2]) {
    const double c = wysokoscKapsla(H);
    const double w = szczyt * H;
    const double x = u.x(i);
    if (kotwica != 0) {
        // Held below H - c so that the cap of a full-level peak stays inside the view.
        double y = std::min(w, H - c);
        if (kotwica == 2) {
            y = H - y - c;
        }
        wynik[0] = QRectF(x, y, u.szerokosc, c);
        return 1;
    }
    const double pol = w / 2;
    wynik[0] = QRectF(x, std::min(H / 2 + pol, H - c), u.szerokosc, c);
    wynik[1] = QRectF(x, std::max(H / 2 - pol - c, 0.0), u.szerokosc, c);
    return 2;
}

UkladLed ukladLed(int n, double W, double H, const TDOpcjeFali& opcje) {
    UkladLed u;
    // The columns stand like plain bars.
    const UkladSlupkow kolumny = ukladSlupkow(false, n, W, opcje.przerwa);
    u.komorka = kolumny.komorka;
    u.przerwa = kolumny.przerwa;
    u.szerokosc = kolumny.szerokosc;
    // H = 110 gives a pitch of 5, a gap of 1.4 and segments 3.6 high: 22 rows from an edge, or 11
    // per half from the centre.
    u.skok = std::min(std::max(H / 22, 4.0), 12.0);
    u.przerwaSeg = std::max(0.28 * u.skok, 1.0);
    u.wysokoscSeg = std::max(u.skok - u.przerwaSeg, 1.0);
    if (opcje.zaokraglenie == 0) {
        u.promien = 0;
    } else if (opcje.zaokraglenie == 1) {
        u.promien = std::min(u.wysokoscSeg / 2, std::min(u.szerokosc / 2, 1.5));
    } else {
        u.promien = std::min(u.wysokoscSeg, u.szerokosc) / 2;
    }
    const double wysokosc = opcje.kotwica() != 0 ? H : H / 2;
    u.rzedy = std::max(static_cast<int>(std::floor(wysokosc / u.skok)), 1);
    return u;
}

int komorkiLed(const UkladLed& u, int kotwica, int rzad, double H, double x, QRectF wynik[2]) {
    // Half a gap lies on each side of a segment, so mirrored rows meet at the centre with one
    // whole gap between them.
    const double pol = u.przerwaSeg / 2;
    if (kotwica == 0) {
        wynik[0] = QRectF(x, H / 2 + rzad * u.skok + pol, u.szerokosc, u.wysokoscSeg);
        wynik[1] = QRectF(x, H / 2 - (rzad + 1) * u.skok + pol, u.szerokosc, u.wysokoscSeg);
        return 2;
    }
    const double y = kotwica == 1 ? rzad * u.skok + pol : H - rzad * u.skok - pol - u.wysokoscSeg;
    wynik[0] = QRectF(x, y, u.szerokosc, u.wysokoscSeg);
    return 1;
}

int zapaloneLed(float v, int rzedy) {
    // The product is taken in single precision, then rounded halves away from zero.
    return static_cast<int>(std::lround(v * static_cast<float>(rzedy)));
}

int szczytLed(float szczyt, int rzedy) {
    // A level above 1 would round to more rows than exist: 1.2 over 10 rows gives 12, held to 10.
    return std::min(rzedy, zapaloneLed(szczyt, rzedy));
}

} // namespace geometriaslupkow
