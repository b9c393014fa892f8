/*
 * Draws a palette as a rounded button filled with a left-to-right gradient of its colours.
 * setBarwy() stores the colours and requests a repaint; the checked state sets the outline and
 * keyboard focus adds a mark around it.
 */
#include "Tandorn/panels/WygladProbkaPalety.h"

#include "Tandorn/panels/StylPaneli.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
constexpr double promien = 5;
constexpr int wysokosc = 20;
} // namespace

// Spreads the colours evenly: three land at 0, 0.5 and 1. A single colour is placed at 0, which
// avoids dividing by zero, and fills the whole area. An empty list sets no stops, so Qt uses its
// default black to white.
QLinearGradient gradientBarw(const QList<QColor>& barwy, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.topRight());
    const qsizetype n = barwy.size();
    for (qsizetype i = 0; i < n; ++i) {
        g.setColorAt(n == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(n - 1), barwy[i]);
    }
    return g;
}

WygladProbkaPalety::WygladProbkaPalety(const QString& nazwa, QWidget* rodzic)
    : PrzyciskPanelu(rodzic) {
    setToolTip(nazwa);
    setAccessibleName(nazwa);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void WygladProbkaPalety::setBarwy(const QList<QColor>& barwy) {
    if (barwy != barwy_) {
        barwy_ = barwy;
        update();
    }
}

QSize WygladProbkaPalety::sizeHint() const {
    return {36, wysokosc};
}

// Lets a crowded row squeeze the swatch from its preferred 36 down to 10 while the height stays
// fixed.
QSize WygladProbkaPalety::minimumSizeHint() const {
    return {10, wysokosc};
}

void WygladProbkaPalety::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(gradientBarw(barwy_, r));
    p.drawRoundedRect(r, promien, promien);
    // The outline lies inside the edge.
    const double grubosc = isChecked() ? 2 : 1;
    p.setPen(QPen(isChecked() ? stylPaneli::biel(1.0) : stylPaneli::biel(0.12), grubosc));
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path moves in by half the width: 1 when checked, 0.5
    // otherwise. The radius shrinks equally, to 4 or 4.5, to keep the corners concentric.
    const double d = grubosc / 2;
    p.drawRoundedRect(r.adjusted(d, d, -d, -d), promien - d, promien - d);
    if (stylPaneli::fokusWidoczny(*this)) {
        stylPaneli::rysujFokus(p, r.adjusted(-1, -1, 1, 1), promien + 1);
    }
}
