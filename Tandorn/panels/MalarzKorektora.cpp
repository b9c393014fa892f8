/*
 * Paints the equalizer block from a geometry and a snapshot of the sliders. What does not depend
 * on the gains, namely grid, tracks and labels, is kept in two images that are rebuilt when size
 * or density changes; curve, bars and thumbs are painted anew each time. There are two images and
 * not one because the curve goes between them.
 */
#include "Tandorn/panels/MalarzKorektora.h"

#include "Tandorn/panels/GestoscMalowania.h"
#include "Tandorn/panels/StylPaneli.h"

#include <QPainter>

#include <cmath>

namespace {

// A text centred on a point (the rectangle is wide enough for any label).
void tekstWokol(QPainter& p, QPointF srodek, const QString& tekst) {
    const QRectF pole(srodek.x() - 40, srodek.y() - 10, 80, 20);
    p.drawText(pole, Qt::AlignCenter, tekst);
}

// The image is sized in device pixels, but its pixel ratio lets a painter on it work in points. It
// must be filled, since a new QImage holds undefined pixels.
QImage warstwa(const GeometriaKorektora& g, double dpr) {
    QImage obraz(static_cast<int>(std::ceil(g.W * dpr)), static_cast<int>(std::ceil(g.H() * dpr)),
                 QImage::Format_ARGB32_Premultiplied);
    obraz.setDevicePixelRatio(dpr);
    obraz.fill(Qt::transparent);
    return obraz;
}

} // namespace

// Labels go by slider index, the preamp first. They and the fonts are set here, before any layer
// is painted.
MalarzKorektora::MalarzKorektora(QStringList etykiety, QColor zielony, QColor niebieski)
    : etykiety_(std::move(etykiety)), zielony_(zielony), niebieski_(niebieski),
      czcionkaSiatki_(stylPaneli::czcionka(9.5, QFont::Normal, true)),
      czcionkaEtykiet_(stylPaneli::czcionka(10.5, QFont::Medium)) {}

// The order is the stacking: the curve covers the grid but passes under the tracks, and the bars
// and thumbs lie on top.
void MalarzKorektora::rysuj(QPainter& p, const GeometriaKorektora& g, const ObrazSuwakow& o) {
    const double dpr = gestoscMalowania(p);
    przygotujWarstwy(g, dpr);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(QPointF(0, 0), siatka_);
    rysujKrzywa(p, g, o, dpr);
    p.drawImage(QPointF(0, 0), tory_);
    for (int i = 0; i < GeometriaKorektora::liczbaSuwakow; ++i) {
        rysujSuwak(p, g, o, i);
    }
}

// Compares every input the layers are painted from. A new geometry field that moves something in
// them must join this test, or old layers would stay on screen.
void MalarzKorektora::przygotujWarstwy(const GeometriaKorektora& g, double dpr) {
    if (dpr == dprWarstw_ && g.W == gWarstw_.W && g.wys == gWarstw_.wys &&
        g.gora == gWarstw_.gora) {
        return;
    }
    gWarstw_ = g;
    dprWarstw_ = dpr;
    siatka_ = warstwa(g, dpr);
    tory_ = warstwa(g, dpr);
    QPainter ps(&siatka_);
    ps.setRenderHint(QPainter::Antialiasing);
    rysujSiatke(ps, g);
    QPainter pt(&tory_);
    pt.setRenderHint(QPainter::Antialiasing);
    rysujTory(pt, g);
}

void MalarzKorektora::rysujSiatke(QPainter& p, const GeometriaKorektora& g) const {
    p.setFont(czcionkaSiatki_);
    for (int db : {12, 0, -12}) {
        p.fillRect(g.liniaSiatki(db), stylPaneli::biel(0.07));
        p.setPen(stylPaneli::biel(0.40));
        tekstWokol(p, QPointF(GeometriaKorektora::xEtykietSiatki, g.y(db)), etykietaSiatki(db));
    }
}

void MalarzKorektora::rysujTory(QPainter& p, const GeometriaKorektora& g) const {
    const double r = GeometriaKorektora::promienRogu;
    p.setFont(czcionkaEtykiet_);
    for (int i = 0; i < GeometriaKorektora::liczbaSuwakow; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(stylPaneli::biel(0.12));
        p.drawRoundedRect(g.tor(i), r, r);
        p.setPen(stylPaneli::biel(i == 0 ? 0.60 : 0.78));
        // value() gives an empty text for a missing label, where indexing would be out of bounds.
        tekstWokol(p, QPointF(g.x(i), g.yEtykiet()), etykiety_.value(i));
    }
}

void MalarzKorektora::rysujKrzywa(QPainter& p, const GeometriaKorektora& g, const ObrazSuwakow& o,
                                  double dpr) {
    // The loop below reads a gain for each band, so a short list draws no curve; rysujSuwak
    // instead takes a missing gain as 0 dB.
    if (o.db.size() < GeometriaKorektora::liczbaSuwakow) {
        return;
    }
    // The bands only: the preamp moves no point of the curve.
    QPolygonF punkty;
    for (int i = 1; i < GeometriaKorektora::liczbaSuwakow; ++i) {
        punkty << QPointF(g.x(i), g.y(o.db[i]));
    }
    // Alpha is set on a copy, because the bars use the member colour as it is.
    QColor barwa = zielony_;
    barwa.setAlphaF(0.70f);
    krzywa_.rysuj(p, punkty, 1.5, o.wlaczony ? barwa : stylPaneli::biel(0.20), QSizeF(g.W, g.H()),
                  dpr);
}

void MalarzKorektora::rysujSuwak(QPainter& p, const GeometriaKorektora& g, const ObrazSuwakow& o,
                                 int i) const {
    const double v = i < o.db.size() ? o.db[i] : 0.0;
    const double r = GeometriaKorektora::promienRogu;
    // At the default size +6 dB puts the thumb at y 39.5 and the 0 dB line at 69, so the bar is
    // 29.5 long. Around 0 dB there is no bar, hence two colours are enough for boost and cut.
    if (const auto pasek = g.pasek(i, v)) {
        p.fillRect(*pasek, o.wlaczony ? (v > 0 ? zielony_ : niebieski_) : stylPaneli::biel(0.30));
    }
    const QRectF kciuk = g.kciuk(i, v);
    p.setPen(Qt::NoPen);
    p.setBrush(stylPaneli::biel(o.aktywny == i ? 1.0 : 0.88));
    p.drawRoundedRect(kciuk, r, r);
    if (o.fokus == i) {
        // The keyboard's slider: the focus mark around its thumb.
        stylPaneli::rysujFokus(p, kciuk.adjusted(-3, -3, 3, 3), r + 2);
    }
}
