#include "Tandorn/widget/UkladTrybow.h"

#include <array>
#include <cmath>

namespace widzet::uklad {

namespace {

// Where one mode's toolbar stands; each icon is one step (its width plus 4) left of the last.
struct Narzedzia {
    double margines; // from the right edge to the rightmost icon
    double szerokosc;
    double wysokosc;
    double y;
};

Narzedzia narzedzia(TrybUkladu tryb) {
    switch (tryb) {
    case TrybUkladu::samaFala:
        return {12, 28, 24, 8};
    case TrybUkladu::mini:
        return {10, 28, 24, 9};
    case TrybUkladu::standard:
        return {14, 30, 26, 12};
    case TrybUkladu::duzy:
        return {18, 30, 26, 14};
    case TrybUkladu::pelny:
        return {24, 32, 28, 16};
    case TrybUkladu::pionowy:
        return {20, 30, 26, 14};
    }
    return {12, 28, 24, 8};
}

// Dimming and the equalizer only get an icon once the widget is wide enough for them.
constexpr double szerokoscPrzygaszania = 380;
constexpr double szerokoscKorektora = 440;

} // namespace

void dodaj(Uklad& u, IdPrzycisku id, QRectF r, RodzajPrzycisku rodzaj) {
    u.przyciski.push_back(PrzyciskUkladu{id, r, rodzaj});
}

double pasekNarzedzi(Uklad& u) {
    static constexpr std::array<IdPrzycisku, 4> ikony{IdPrzycisku::zamknij, IdPrzycisku::wyglad,
                                                      IdPrzycisku::przygaszanie,
                                                      IdPrzycisku::korektor};
    const Narzedzia n = narzedzia(u.tryb);
    const double krok = n.szerokosc + 4;
    const int ile = u.W >= szerokoscKorektora ? 4 : u.W >= szerokoscPrzygaszania ? 3 : 2;
    double x = 0;
    for (int i = 0; i < ile; ++i) {
        x = u.W - n.margines - n.szerokosc - i * krok;
        dodaj(u, ikony[i], QRectF(x, n.y, n.szerokosc, n.wysokosc), RodzajPrzycisku::ikona);
    }
    return x;
}

void sterowanie(Uklad& u, double x, double y, double s, double m) {
    const double g = std::floor(0.2 * s);
    const double B = s + std::floor(0.25 * s);
    const double x1 = x + m + 8;
    const double x2 = x1 + s + 8;
    const double x3 = x2 + B + 8;
    // When B - s is odd the play button's extra point lies below its neighbours' middle.
    dodaj(u, IdPrzycisku::losowo, QRectF(x, y + g, m, s - 2 * g), RodzajPrzycisku::maly);
    dodaj(u, IdPrzycisku::poprzedni, QRectF(x1, y, s, s), RodzajPrzycisku::okragly);
    dodaj(u, IdPrzycisku::graj, QRectF(x2, y - std::floor((B - s) / 2), B, B),
          RodzajPrzycisku::glowny);
    dodaj(u, IdPrzycisku::nastepny, QRectF(x3, y, s, s), RodzajPrzycisku::okragly);
    dodaj(u, IdPrzycisku::powtarzaj, QRectF(x3 + s + 8, y + g, m, s - 2 * g),
          RodzajPrzycisku::maly);
}

} // namespace widzet::uklad
