#include "Tandorn/wave/MalarzFali.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

QBrush gradientFali(const WygladFali& w, double W, double H) {
    QLinearGradient g(QPointF(w.od.x() * W, w.od.y() * H),
                      QPointF(w.doPunktu.x() * W, w.doPunktu.y() * H));
    const qsizetype n = w.gradient.size();
    for (qsizetype i = 0; i < n; ++i) {
        g.setColorAt(n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0,
                     w.gradient[i]);
    }
    return QBrush(g);
}

QColor biel(double alfa) {
    return QColor::fromRgbF(1, 1, 1, static_cast<float>(alfa));
}

} // namespace

void MalarzFali::maluj(QPainter& p, const WygladFali& wyglad, const SciezkiFali& sciezki, double W,
                       double H, double dpr) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (wyglad.tlo && wyglad.kryciaTla > 0) {
        p.fillRect(QRectF(0, 0, W, H),
                   QColor::fromRgbF(0, 0, 0, static_cast<float>(std::min(wyglad.kryciaTla, 1.0))));
    }
    const QTransform yWDol = p.transform();
    QTransform yWGore = yWDol;
    yWGore.translate(0, H);
    yWGore.scale(1, -1);
    p.setTransform(yWGore);

    if (wyglad.siatka) {
        p.fillPath(sciezki.siatka(), biel(0.06));
    }
    if (wyglad.poswiata && sciezki.poswiata() != SciezkiFali::Poswiata::brak) {
        PoswiataFali::Zrodlo zrodlo;
        if (sciezki.poswiata() == SciezkiFali::Poswiata::linia) {
            zrodlo = {&sciezki.linia(), sciezki.gruboscLinii()};
        } else {
            zrodlo = {&sciezki.maska(), 0};
        }
        p.setTransform(yWDol);
        poswiata_.maluj(p, zrodlo, wyglad.akcent, 0.9, promienPoswiaty(H), W, H, dpr);
        p.setTransform(yWGore);
    }
    if (!wyglad.gradient.isEmpty()) {
        const QBrush pedzel = gradientFali(wyglad, W, H);
        if (sciezki.maMaske()) {
            p.setOpacity(wyglad.alfaMaski);
            p.fillPath(sciezki.maska(), pedzel);
            p.setOpacity(1);
        }
        if (sciezki.maLinie()) {
            p.strokePath(sciezki.linia(), QPen(pedzel, sciezki.gruboscLinii(), Qt::SolidLine,
                                               Qt::RoundCap, Qt::RoundJoin));
        }
    }
    if (wyglad.obrys && sciezki.maObrys()) {
        p.strokePath(sciezki.obrys(),
                     QPen(biel(0.3), 1, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    }
    if (wyglad.kapsle && sciezki.maKapsle()) {
        p.fillPath(sciezki.kapsle(), wyglad.barwaSzczytow);
    }
    p.restore();
}
