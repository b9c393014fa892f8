/*
 * Works out window frames and height changes from plain values, keeping no state between calls.
 * The start frame comes from a saved or default one: the screen it overlaps most is found first,
 * then the size is limited, then the position, whose limits depend on the final size. On switching
 * the wave off, the old height is returned for the caller to pass back later.
 */
#include "Tandorn/app/ZasadyOkna.h"

#include <algorithm>
#include <cmath>

namespace zasady_okna {

QRectF wRoguDomyslnym(QSizeF rozmiar, const std::optional<QRectF>& glowny) {
    const QRectF v = glowny.value_or(kEkranZastepczy);
    // QRectF::right() is x + width, the frame's maximum x.
    return {v.right() - rozmiar.width() - kOdstepPrawy, v.y() + kOdstepDolny, rozmiar.width(),
            rozmiar.height()};
}

namespace {

bool skonczona(const QRectF& r) {
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
           std::isfinite(r.height());
}

// The visible frame the frame overlaps most, if any.
std::optional<QRectF> ekranRamki(const QRectF& ramka, const QList<QRectF>& widoczne) {
    std::optional<QRectF> najlepszy;
    double najwiecej = 0;
    for (const QRectF& ekran : widoczne) {
        const QRectF wspolne = ramka.intersected(ekran);
        const double pole = wspolne.width() * wspolne.height();
        // Strictly greater, starting from 0: a frame that misses a screen or only touches its edge
        // doesn't select it, and on equal areas the earlier screen stays.
        if (pole > najwiecej) {
            najwiecej = pole;
            najlepszy = ekran;
        }
    }
    return najlepszy;
}

} // namespace

QRectF ramkaStartowa(const std::optional<QRectF>& zapisana, const Ekrany& ekrany,
                     QSizeF najmniejszy) {
    QRectF ramka = zapisana && skonczona(*zapisana) && zapisana->width() > 0
                       ? *zapisana
                       : wRoguDomyslnym(kRozmiarDomyslny, ekrany.glowny);
    std::optional<QRectF> ekran = ekranRamki(ramka, ekrany.widoczne);
    if (!ekran) {
        ramka = wRoguDomyslnym(ramka.size(), ekrany.glowny);
        ekran = ekrany.glowny.value_or(kEkranZastepczy);
    }
    const double w = std::max(std::min(ramka.width(), ekran->width()), najmniejszy.width());
    const double h = std::max(std::min(ramka.height(), ekran->height()), najmniejszy.height());
    // y grows upwards: the screen's top edge is its maximum y. The left and
    // top edges are applied last, so they win for a frame larger than the screen.
    const double x = std::max(ekran->left(), std::min(ramka.x(), ekran->right() - w));
    // On a screen 900 high starting at 0, a frame 180 high at y = 800 gives max(800, 0) = 800,
    // then min(720, 800) = 720.
    const double y = std::min(ekran->bottom() - h, std::max(ramka.y(), ekran->top()));
    return {x, y, w, h};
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
        // From 150 up, a tall window or one at least 250 by 480 keeps its size; 520 x 180 is
        // neither and shrinks to 106.
        if (h < 150) {
            z.nowa = 72;
        } else if (!((h >= 460 && h > 1.05 * w) || (h >= 250 && w >= 480))) {
            z.nowa = 106;
        }
    } else if (zapisana > 0 && h < zapisana) {
        z.nowa = zapisana;
    } else if (h < 110) {
        // Also reached when the kept height is not above the current one: 72 kept and 72 now still
        // gives 180.
        z.nowa = 180;
    }
    return z;
}

} // namespace zasady_okna
