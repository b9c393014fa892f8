/*
 * Places the parts of the equalizer's sliders from their centres. All of them build on x(i) and
 * y(db), so bar, thumb, track and pointer area of a slider stay aligned at any block size.
 */
#include "Tandorn/panels/GeometriaKorektora.h"

#include <cmath>
#include <cstdlib>

namespace {

QRectF wokol(double cx, double cy, double w, double h) {
    return QRectF(cx - w / 2, cy - h / 2, w, h);
}

} // namespace

double GeometriaKorektora::x(int i) const {
    if (i == 0) {
        return xWstepnego;
    }
    // Ten bands leave nine equal gaps. At W 448 the last band is at 430 and a gap is 37.56, so
    // band 1 falls on 92 and band 10 on 430.
    return xPierwszegoPasma + (i - 1) * (R() - xPierwszegoPasma) / 9;
}

QRectF GeometriaKorektora::obszar(int i) const {
    return QRectF(x(i) - szerokoscSuwaka / 2, 0, szerokoscSuwaka, wysokoscSuwaka());
}

std::optional<int> GeometriaKorektora::suwakPod(QPointF p) const {
    for (int i = 0; i < liczbaSuwakow; ++i) {
        const QRectF o = obszar(i);
        // Edges included: the area is the whole rectangle.
        if (p.x() >= o.left() && p.x() <= o.right() && p.y() >= o.top() && p.y() <= o.bottom()) {
            return i;
        }
    }
    return std::nullopt;
}

QRectF GeometriaKorektora::liniaSiatki(double db) const {
    // The extra 28 points reach 14 beyond the first and last band.
    return wokol((R() + xPierwszegoPasma) / 2, y(db), R() - xPierwszegoPasma + 28, 1);
}

QRectF GeometriaKorektora::tor(int i) const {
    return wokol(x(i), c(), szerokoscToru, wys);
}

std::optional<QRectF> GeometriaKorektora::pasek(int i, double db) const {
    const double dlugosc = std::fabs(y(db) - c());
    // Written as a negation so that a NaN length gives no bar either.
    if (!(dlugosc > 0.5)) {
        return std::nullopt;
    }
    return wokol(x(i), (c() + y(db)) / 2, szerokoscToru, dlugosc);
}

QRectF GeometriaKorektora::kciuk(int i, double db) const {
    return wokol(x(i), y(db), szerokoscKciuka, wysokoscKciuka);
}

QString etykietaSiatki(int db) {
    if (db > 0) {
        return u'+' + QString::number(db);
    }
    if (db < 0) {
        return QChar(0x2212) + QString::number(std::abs(db));
    }
    return QStringLiteral("0");
}
