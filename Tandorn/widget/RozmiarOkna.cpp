/*
 * Holds the window's size arithmetic as functions without state: the caller passes in frames,
 * limits and stored sizes and applies the result itself. Frames from the window system go through
 * odwrocOsY() before the drag and resize functions, and their results go through it again on the
 * way back.
 */
#include "Tandorn/widget/RozmiarOkna.h"

#include <algorithm>

namespace widzet {

namespace {

double wGranicach(double v, double mn, double mx) {
    // The minimum is applied last, so crossed limits still give a defined result, which std::clamp
    // does not promise.
    return std::max(mn, std::min(v, mx));
}

} // namespace

RodzajUkladu rodzajUkladu(bool stylBrak, bool samaFala) {
    if (samaFala) {
        return RodzajUkladu::samaFala;
    }
    return stylBrak ? RodzajUkladu::bezFali : RodzajUkladu::zFala;
}

QSizeF rozmiarMin(RodzajUkladu rodzaj) {
    switch (rodzaj) {
    case RodzajUkladu::samaFala:
        return {160, 64};
    case RodzajUkladu::bezFali:
        return {320, 70};
    case RodzajUkladu::zFala:
        break;
    }
    return {320, 110};
}

QSizeF rozmiarMaks(const std::optional<QSizeF>& widocznyObszar) {
    return widocznyObszar.value_or(rozmiarBezEkranu);
}

QRectF odwrocOsY(const QRectF& ramka) {
    // A y-down frame at y 100 with height 50 becomes y -150: its top edge, 100, is now the upper
    // edge at -100.
    return {ramka.x(), -(ramka.y() + ramka.height()), ramka.width(), ramka.height()};
}

QPointF odwrocOsY(QPointF punkt) {
    return {punkt.x(), -punkt.y()};
}

QRectF ramkaPrzeciagania(const Strefa& z, const QRectF& F, QPointF przesuniecie, QSizeF mn,
                         QSizeF mx) {
    const double dx = przesuniecie.x();
    const double dy = przesuniecie.y();
    double x = F.x();
    double y = F.y();
    double w = F.width();
    double h = F.height();
    // In this order, so that the left edge wins over the right and the bottom over the top.
    if (z.prawa) {
        w = wGranicach(F.width() + dx, mn.width(), mx.width());
    }
    if (z.lewa) {
        w = wGranicach(F.width() - dx, mn.width(), mx.width());
        // Derived from the clamped width, not from dx, so the right edge holds even at a limit.
        // With x 100, width 400, dx 150 and a minimum of 320, w is 320 and x is 180; the right
        // edge stays at 500.
        x = F.x() + F.width() - w;
    }
    if (z.gora) {
        // With y growing upwards the bottom edge is y itself, so the top moves by changing the
        // height alone.
        h = wGranicach(F.height() + dy, mn.height(), mx.height());
    }
    if (z.dol) {
        h = wGranicach(F.height() - dy, mn.height(), mx.height());
        y = F.y() + F.height() - h;
    }
    return {x, y, w, h};
}

QRectF ramkaRozmiaru(const QRectF& okno, QSizeF zadany, const QRectF& V, QSizeF mn, QSizeF mx) {
    const double w = std::max(mn.width(), std::min(zadany.width(), mx.width()));
    const double h = std::max(mn.height(), std::min(zadany.height(), mx.height()));
    const double ox = okno.center().x() - w / 2;
    const double oy = okno.center().y() - h / 2;
    const double lewy = V.left() + marginesEkranu;
    const double dolny = V.top() + marginesEkranu; // y-up: the frame's smallest y
    // The inner max keeps the upper bound from falling below lewy. For V from 0 to 300 and w 320
    // the bound would be -28; it is raised to 8, so x is 8.
    const double x = std::max(lewy, std::min(ox, std::max(lewy, V.right() - w - marginesEkranu)));
    const double y =
        std::max(dolny, std::min(oy, std::max(dolny, V.bottom() - h - marginesEkranu)));
    return {x, y, w, h};
}

std::optional<PrzelaczeniePelnego> przelaczeniePelnego(bool samaFala, TrybUkladu tryb,
                                                       const std::optional<QSizeF>& poprzedni,
                                                       const std::optional<QSizeF>& pelny) {
    if (samaFala) {
        return std::nullopt;
    }
    // Full is a layout mode, not a size: any size laid out as pelny goes back.
    if (tryb == TrybUkladu::pelny && poprzedni) {
        return PrzelaczeniePelnego{*poprzedni, false};
    }
    // Also reached in full mode when no earlier size is stored.
    if (!pelny) {
        return std::nullopt;
    }
    return PrzelaczeniePelnego{*pelny, true};
}

} // namespace widzet
