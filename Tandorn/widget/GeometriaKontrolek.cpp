/*
 * Computes slider values and drawing shapes from the arguments alone, without stored state. The
 * slider functions clamp where a value enters, so a pointer outside the track still gives a usable
 * result. The corner handles are four calls of lukDoPunktu, which rounds one corner between two
 * straight legs.
 */
#include "Tandorn/widget/GeometriaKontrolek.h"

#include <QLineF>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace widzet {

double wartoscSuwaka(double x, double szerokosc) {
    const double v = szerokosc >= 1 ? x / szerokosc : x;
    return std::clamp(v, 0.0, 1.0);
}

RysunekSuwaka rysunekSuwaka(double w, double h, double grubosc, double wartosc) {
    RysunekSuwaka r;
    r.promien = grubosc / 2;
    r.tor = QRectF(0, (h - grubosc) / 2, w, grubosc);
    // With w = 200 and thickness 4, a value of 0.01 gives f = 2 and a fill 4 wide; 0.002 gives 0.4
    // and no fill.
    const double f = w * std::clamp(wartosc, 0.0, 1.0);
    if (f > 0.5) {
        r.wypelnienie = QRectF(0, r.tor.top(), std::max(grubosc, f), grubosc);
    }
    return r;
}

int wartoscDostepna(double wartosc) {
    return static_cast<int>(std::round(wartosc * 100));
}

QPainterPath lukDoPunktu(QPointF a, QPointF c, QPointF b, double r) {
    QPainterPath sciezka(a);
    const QLineF doA(c, a);
    const QLineF doB(c, b);
    // Half the angle between the legs; the arc touches each leg r / tan(half) from the corner.
    const double kat = doA.angleTo(doB);
    // angleTo measures one way round, up to 360; the smaller side is the angle between the legs,
    // so 270 counts as 90.
    const double pol = qDegreesToRadians(std::min(kat, 360 - kat)) / 2;
    // Legs that coincide or form a straight line have no corner to round, and the divisions below
    // would fail on them, so the path then goes straight through c.
    if (pol <= 0 || pol >= M_PI / 2 - 1e-9 || r <= 0) {
        sciezka.lineTo(c);
        sciezka.lineTo(b);
        return sciezka;
    }
    // For a right angle and r = 13, the arc touches each leg 13 from the corner and its centre
    // lies about 18.4 away.
    const double styk = r / std::tan(pol);
    const QPointF ua = (a - c) / doA.length();
    const QPointF ub = (b - c) / doB.length();
    const QPointF t1 = c + ua * styk;
    const QPointF t2 = c + ub * styk;
    // The centre lies on the bisector, r / sin(half) from the corner.
    const QPointF dwusieczna = ua + ub;
    const QPointF srodek =
        c + dwusieczna / std::hypot(dwusieczna.x(), dwusieczna.y()) * (r / std::sin(pol));
    const QRectF kolo(srodek.x() - r, srodek.y() - r, 2 * r, 2 * r);
    // QPainterPath angles run counter-clockwise with y upward on screen.
    const double poczatek = QLineF(srodek, t1).angle();
    double przebieg = QLineF(srodek, t2).angle() - poczatek;
    // Keeps the arc on the short way round: from 10 to 350 degrees the sweep is -20, not 340.
    if (przebieg > 180) {
        przebieg -= 360;
    } else if (przebieg < -180) {
        przebieg += 360;
    }
    sciezka.lineTo(t1);
    sciezka.arcTo(kolo, poczatek, przebieg);
    sciezka.lineTo(b);
    return sciezka;
}

std::array<QPainterPath, 4> uchwytyRogow(double W, double H) {
    // Each leg is 22 - 5 = 17 long; the arc takes 13 of it, leaving 4 straight. A larger radius
    // than 17 would put the touching point beyond the leg's end.
    constexpr double brzeg = 5;
    constexpr double ramie = 22;
    constexpr double promien = 13;
    return {
        lukDoPunktu({brzeg, ramie}, {brzeg, brzeg}, {ramie, brzeg}, promien),
        lukDoPunktu({W - brzeg, ramie}, {W - brzeg, brzeg}, {W - ramie, brzeg}, promien),
        lukDoPunktu({W - brzeg, H - ramie}, {W - brzeg, H - brzeg}, {W - ramie, H - brzeg},
                    promien),
        lukDoPunktu({brzeg, H - ramie}, {brzeg, H - brzeg}, {ramie, H - brzeg}, promien),
    };
}

} // namespace widzet
