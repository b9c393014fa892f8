#include "Tandorn/app/ZasadyOkna.h"

namespace zasady_okna {

QRectF wRoguDomyslnym(QSizeF rozmiar, const std::optional<QRectF>& glowny) {
    const QRectF v = glowny.value_or(kEkranZastepczy);
    // QRectF::right() is x + width, the frame's maximum x.
    return {v.right() - rozmiar.width() - kOdstepPrawy, v.y() + kOdstepDolny, rozmiar.width(),
            rozmiar.height()};
}

QRectF ramkaStartowa(const std::optional<QRectF>& zapisana, const Ekrany& ekrany) {
    const QRectF ramka = zapisana ? *zapisana : wRoguDomyslnym(kRozmiarDomyslny, ekrany.glowny);
    for (const QRectF& ekran : ekrany.widoczne) {
        if (ramka.intersects(ekran)) {
            return ramka;
        }
    }
    return wRoguDomyslnym(ramka.size(), ekrany.glowny);
}

bool pokazac(bool widoczny, bool jestCoPokazac, bool pierwszaSesja) {
    return widoczny && (jestCoPokazac || pierwszaSesja);
}

ZmianaWysokosci poZmianieFali(bool bezFali, QSizeF rozmiar, double zapisana) {
    const double w = rozmiar.width();
    const double h = rozmiar.height();
    ZmianaWysokosci z;
    if (bezFali) {
        z.zapamietaj = h;
        if (h < 150) {
            z.nowa = 72;
        } else if (!((h >= 460 && h > 1.05 * w) || (h >= 250 && w >= 480))) {
            z.nowa = 106;
        }
    } else if (zapisana > 0 && h < zapisana) {
        z.nowa = zapisana;
    } else if (h < 110) {
        z.nowa = 180;
    }
    return z;
}

} // namespace zasady_okna
