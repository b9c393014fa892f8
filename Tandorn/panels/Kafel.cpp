/*
 * Paints a selectable tile and tells the layout how much room it wants. Title, checked state and
 * action are handed to the base button; painting reads them back on each repaint, so the tile
 * keeps no state of its own.
 */
#include "Tandorn/panels/Kafel.h"

#include "Tandorn/panels/StylPaneli.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {
constexpr double bokiWnetrza = 8; // left and right inset of the title
constexpr double goraWnetrza = 6; // top and bottom inset
constexpr double promien = 7;
} // namespace

Kafel::Kafel(const QString& nazwa, bool wybrany, std::function<void()> akcja_, QWidget* rodzic)
    : PrzyciskPanelu(rodzic) {
    setText(nazwa);
    setChecked(wybrany);
    akcja = std::move(akcja_);
    setFont(stylPaneli::czcionka(12, QFont::Medium));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The width hint depends on the title, so a new one needs a fresh layout as well as a repaint; the
// same title costs neither.
void Kafel::setNazwa(const QString& nazwa) {
    if (nazwa != text()) {
        setText(nazwa);
        updateGeometry();
        update();
    }
}

QSize Kafel::sizeHint() const {
    const QFontMetricsF m(font());
    return {static_cast<int>(std::ceil(m.horizontalAdvance(text()) + 2 * bokiWnetrza)),
            static_cast<int>(std::ceil(m.height() + 2 * goraWnetrza))};
}

// The tiny minimum lets a layout squeeze the tile below its title's width, where paintEvent
// shortens the text. The height is not given up.
QSize Kafel::minimumSizeHint() const {
    return {10, sizeHint().height()};
}

void Kafel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? stylPaneli::biel(0.92) : stylPaneli::biel(0.08));
    p.drawRoundedRect(r, promien, promien);
    // A second translucent layer shows the press: it darkens the light selected tile and lightens
    // the dark one.
    if (isDown()) {
        p.setBrush(isChecked() ? stylPaneli::czern(0.1) : stylPaneli::biel(0.06));
        p.drawRoundedRect(r, promien, promien);
    }
    p.setPen(isChecked() ? QColor(Qt::black) : stylPaneli::biel(0.86));
    const QRectF tekst = r.adjusted(bokiWnetrza, 0, -bokiWnetrza, 0);
    const QString widoczny =
        QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, tekst.width());
    p.drawText(tekst, Qt::AlignCenter, widoczny);
    if (stylPaneli::fokusWidoczny(*this)) {
        stylPaneli::rysujFokus(p, r, promien);
    }
}
