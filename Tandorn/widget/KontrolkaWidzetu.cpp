/*
 * Lets a control have a fractional frame although Qt places widgets on whole coordinates. The
 * widget covers the frame rounded outward, and drawing uses the exact frame through granice().
 * When ramkaAktualna() is false, the widget's own geometry stands in for the frame.
 */
#include "Tandorn/widget/KontrolkaWidzetu.h"

#include <algorithm>
#include <cmath>

namespace widzet {

KontrolkaWidzetu::KontrolkaWidzetu(QWidget* rodzic) : QWidget(rodzic) {
    setFocusPolicy(Qt::NoFocus);
}

void KontrolkaWidzetu::ustawRamke(const QRectF& ramka) {
    ramka_ = ramka;
    umiesc();
}

void KontrolkaWidzetu::setZapasDolu(double punkty) {
    if (zapasDolu_ == punkty) {
        return;
    }
    zapasDolu_ = punkty;
    // Otherwise the margin is only stored, and the next ustawRamke applies it.
    if (ramkaAktualna()) {
        umiesc();
    }
}

// A frame from 10.4 to 30.6 gives x = 10 and width 21. geometria_ is stored before setGeometry,
// which can run resizeEvent at once. ramkaZmieniona is also called here because a pure move brings
// no resize.
void KontrolkaWidzetu::umiesc() {
    const int x = static_cast<int>(std::floor(ramka_.left()));
    const int y = static_cast<int>(std::floor(ramka_.top()));
    const int prawa = static_cast<int>(std::ceil(ramka_.right()));
    const int dol = static_cast<int>(std::ceil(ramka_.bottom() + zapasDolu_));
    geometria_ = QRect(x, y, std::max(0, prawa - x), std::max(0, dol - y));
    setGeometry(geometria_);
    ramkaZmieniona();
}

void KontrolkaWidzetu::resizeEvent(QResizeEvent* zdarzenie) {
    QWidget::resizeEvent(zdarzenie);
    ramkaZmieniona();
}

QRectF KontrolkaWidzetu::ramka() const {
    return ramkaAktualna() ? ramka_ : QRectF(geometry());
}

QRectF KontrolkaWidzetu::granice() const {
    if (!ramkaAktualna()) {
        return QRectF(QPointF(0, 0), QSizeF(size()));
    }
    return ramka_.translated(-QPointF(pos()));
}

} // namespace widzet
