/*
 * Classifies a point by the edges it is near, then derives the highlighted handle and the pointer
 * shape from that zone alone. Both accept an absent zone, so the result of strefa() can be passed
 * on unchecked.
 */
#include "Tandorn/widget/Strefa.h"

namespace widzet {

std::optional<Strefa> strefa(QPointF punkt, QSizeF rozmiar) {
    const double x = punkt.x();
    const double y = punkt.y();
    const double W = rozmiar.width();
    const double H = rozmiar.height();
    const bool wRogu =
        (x < kwadratRogu || x > W - kwadratRogu) && (y < kwadratRogu || y > H - kwadratRogu);
    // In a 300 x 200 view, (15, 15) is in a corner square, so the 20-point band sets lewa and
    // gora; (15, 100) is not, and the 8-point band leaves it without a zone.
    const double b = wRogu ? kwadratRogu : pasKrawedzi;
    const Strefa z{x<b, x> W - b, y<b, y> H - b};
    if (!z.lewa && !z.prawa && !z.gora && !z.dol) {
        return std::nullopt;
    }
    return z;
}

std::optional<int> aktywnyRog(const std::optional<Strefa>& z) {
    if (!z) {
        return std::nullopt;
    }
    // In a tiny view opposite edges can both be set; the first match then decides.
    if (z->gora && z->lewa) {
        return 0;
    }
    if (z->gora && z->prawa) {
        return 1;
    }
    if (z->dol && z->prawa) {
        return 2;
    }
    if (z->dol && z->lewa) {
        return 3;
    }
    return std::nullopt;
}

Qt::CursorShape kursor(const std::optional<Strefa>& z) {
    if (!z) {
        return Qt::ArrowCursor;
    }
    const bool poziomo = z->lewa || z->prawa;
    const bool pionowo = z->gora || z->dol;
    if (poziomo && pionowo) {
        // Top left and bottom right share the falling diagonal, the other two the rising one.
        const bool opadajaca = (z->gora && z->lewa) || (z->dol && z->prawa);
        return opadajaca ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    return poziomo ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

} // namespace widzet
