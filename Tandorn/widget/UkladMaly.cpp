// The three smaller layouts: wave only, the single row of mini and the compact standard.
#include "Tandorn/widget/UkladTrybow.h"

#include <algorithm>
#include <cmath>

namespace widzet::uklad {

QRectF samaFala(Uklad& u) {
    // Only the toolbar and the wave: every other field keeps its empty default.
    return QRectF(12, 12, u.W - 24, u.H - 24);
}

QRectF mini(Uklad& u, double L) {
    u.okl = QRectF(10, 10, 40, 40);
    // Three transport buttons 4 apart, the row ending 12 left of the leftmost toolbar icon.
    dodaj(u, IdPrzycisku::poprzedni, QRectF(L - 90, 11, 22, 22), RodzajPrzycisku::okragly);
    dodaj(u, IdPrzycisku::graj, QRectF(L - 64, 9, 26, 26), RodzajPrzycisku::glowny);
    dodaj(u, IdPrzycisku::nastepny, QRectF(L - 34, 11, 22, 22), RodzajPrzycisku::okragly);
    // The texts end 8 before the previous-track button.
    const double szerokoscTekstu = (L - 90) - 68;
    u.tytul = napis(60, 8, szerokoscTekstu, 20, 14);
    u.wyk = napis(60, 29, szerokoscTekstu, 18, 11.5);
    u.pasek = QRectF(10, 59, nieujemna(u.W - 104), 4);
    u.czas = napis(u.W - 90, 52, 80, 16, 10.5);
    u.czasKrotki = false;
    return QRectF(10, 69, u.W - 20, u.H - 77);
}

QRectF standard(Uklad& u, double L) {
    const bool szeroki = u.W >= 400; // room for shuffle, repeat and the volume slider
    const bool pelnyCzas = u.W >= 440;
    u.okl = QRectF(14, 14, 78, 78);
    u.tytul = napis(106, 14, L - 114, 24, 17);

    double prawyKoniecWyk = u.W - 14;
    if (szeroki) {
        const double v = std::min(std::floor((u.W - 120) * 0.3), 150.0);
        u.glos = QRectF(u.W - 14 - v, 47, nieujemna(v), 4);
        u.glosIkonaX = u.W - 38 - v;
        prawyKoniecWyk = u.glosIkonaX - 10;
    }
    u.wyk = napis(106, 39, prawyKoniecWyk - 106, 20, 13.5);

    const double k = pelnyCzas ? 84 : 44;
    u.czas = napis(u.W - 14 - k, 69, k, 18, 12);
    u.czasKrotki = !pelnyCzas;

    // The transport row runs from x 103, 4 between buttons; the progress slider follows it.
    double x = 103;
    const auto umiesc = [&](IdPrzycisku id, RodzajPrzycisku rodzaj, double y, double w, double h,
                            double odstep) {
        dodaj(u, id, QRectF(x, y, w, h), rodzaj);
        x += w + odstep;
    };
    if (szeroki) {
        umiesc(IdPrzycisku::losowo, RodzajPrzycisku::maly, 70, 22, 16, 4);
    }
    umiesc(IdPrzycisku::poprzedni, RodzajPrzycisku::okragly, 66, 24, 24, 4);
    umiesc(IdPrzycisku::graj, RodzajPrzycisku::glowny, 63, 30, 30, 4);
    umiesc(IdPrzycisku::nastepny, RodzajPrzycisku::okragly, 66, 24, 24, 4);
    if (szeroki) {
        umiesc(IdPrzycisku::powtarzaj, RodzajPrzycisku::maly, 70, 22, 16, 0);
    }
    const double p = x + 12;
    u.pasek = QRectF(p, 75.5, nieujemna((u.W - 14 - k) - 6 - p), 5);
    return QRectF(14, 100, u.W - 28, u.H - 108);
}

} // namespace widzet::uklad
