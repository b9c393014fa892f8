/*
 * Draws a text button that looks like a link. The size hint and paintEvent share the same margins,
 * and the text is coloured by state: grey when disabled, darker while pressed.
 */
#include "Tandorn/panels/OdnosnikPanelu.h"

#include "Tandorn/panels/StylPaneli.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

OdnosnikPanelu::OdnosnikPanelu(const QString& tytul, double punkty, QWidget* rodzic)
    : PrzyciskPanelu(rodzic) {
    setCheckable(false);
    setText(tytul);
    setFont(stylPaneli::czcionka(punkty));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

QSize OdnosnikPanelu::sizeHint() const {
    // The 4 extra pixels are the 2 on each side that paintEvent insets the text by; change both
    // together or the text is clipped.
    const QFontMetricsF m(font());
    return {static_cast<int>(std::ceil(m.horizontalAdvance(text()))) + 4,
            static_cast<int>(std::ceil(m.height())) + 2};
}

void OdnosnikPanelu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor c =
        isEnabled() ? palette().color(QPalette::Active, QPalette::Link) : stylPaneli::biel(0.3);
    if (isDown()) {
        c = c.darker(130);
    }
    p.setPen(c);
    p.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (stylPaneli::fokusWidoczny(*this)) {
        p.setRenderHint(QPainter::Antialiasing);
        stylPaneli::rysujFokus(p, QRectF(rect()), 4);
    }
}
