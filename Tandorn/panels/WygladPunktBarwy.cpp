/*
 * Draws a round colour button and a gradient bar. In both, the setter stores a new value and asks
 * for a repaint only if it differs, and paintEvent() draws from the stored value.
 */
#include "Tandorn/panels/WygladPunktBarwy.h"

#include "Tandorn/panels/StylPaneli.h"
#include "Tandorn/panels/WygladProbkaPalety.h"
#include "Tandorn/platform/Teksty.h"

#include <QPainter>

WygladPunktBarwy::WygladPunktBarwy(int numer, QWidget* rodzic) : PrzyciskPanelu(rodzic) {
    setFixedSize(18, 18);
    setAccessibleName(
        platforma::tekst(QStringLiteral("panel.barwa")).arg(platforma::liczbaLokalna(numer, 0)));
}

void WygladPunktBarwy::setKolor(const QColor& kolor) {
    if (kolor != kolor_) {
        kolor_ = kolor;
        update();
    }
}

void WygladPunktBarwy::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(kolor_);
    p.drawEllipse(r);
    const double grubosc = isChecked() ? 2 : 1;
    // A pen straddles its path, so the ring is inset by half its width: at width 2 the circle is
    // 16 across and the stroke ends at the widget's edge.
    const double d = grubosc / 2;
    p.setPen(QPen(isChecked() ? stylPaneli::biel(1.0) : stylPaneli::biel(0.2), grubosc));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(d, d, -d, -d));
    if (stylPaneli::fokusWidoczny(*this)) {
        QPen pen(stylPaneli::akcent(), 2);
        p.setPen(pen);
        // Inset by 3 with a pen of 2, this ring covers 2 to 4 from the edge, just inside the ring
        // of a checked button.
        p.drawEllipse(r.adjusted(3, 3, -3, -3));
    }
}

WygladPodgladBarw::WygladPodgladBarw(QWidget* rodzic) : QWidget(rodzic) {
    setFixedHeight(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void WygladPodgladBarw::setBarwy(const QList<QColor>& barwy) {
    if (barwy != barwy_) {
        barwy_ = barwy;
        update();
    }
}

void WygladPodgladBarw::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(gradientBarw(barwy_, r));
    p.drawRoundedRect(r, 4, 4);
}
