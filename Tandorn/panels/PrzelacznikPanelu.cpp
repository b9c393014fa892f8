/*
 * Draws a labelled on/off row and works out its size, holding no state beyond the checked flag of
 * its base button. A click arrives through `akcja` and leaves through `naZmiane` as a request. The
 * knob changes sides once the owner answers with `setWybrany`.
 */
#include "Tandorn/panels/PrzelacznikPanelu.h"

#include "Tandorn/panels/StylPaneli.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr int odstep = 8; // between the label and the switch
}

PrzelacznikPanelu::PrzelacznikPanelu(const QString& etykieta, bool wlaczony, QWidget* rodzic)
    : PrzyciskPanelu(rodzic) {
    setZnak(Znak::wlaczenie);
    setText(etykieta);
    setChecked(wlaczony);
    setFont(stylPaneli::czcionka(12));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The base class keeps a click from flipping the flag, so isChecked() is still the old value
    // here: a click while on reports false.
    akcja = [this] {
        if (naZmiane) {
            naZmiane(!isChecked());
        }
    };
}

QSize PrzelacznikPanelu::sizeHint() const {
    const QFontMetricsF m(font());
    const int h = std::max(wysokoscSwitcha + 2, static_cast<int>(std::ceil(m.height())));
    return {static_cast<int>(std::ceil(m.horizontalAdvance(text()))) + odstep + szerokoscSwitcha,
            h};
}

QSize PrzelacznikPanelu::minimumSizeHint() const {
    // The label may shrink to nothing, leaving 30 + 8 = 38; paintEvent() elides the text to
    // whatever room is left.
    return {szerokoscSwitcha + odstep, sizeHint().height()};
}

void PrzelacznikPanelu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    const QRectF sw(r.right() - szerokoscSwitcha, r.center().y() - wysokoscSwitcha / 2.0,
                    szerokoscSwitcha, wysokoscSwitcha);
    const double promien = wysokoscSwitcha / 2.0;

    const QRectF opis(r.left(), r.top(), sw.left() - odstep - r.left(), r.height());
    p.setPen(stylPaneli::biel(isEnabled() ? 0.86 : 0.35));
    p.drawText(opis, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, opis.width()));

    const bool wl = isChecked();
    p.setPen(wl ? Qt::NoPen : QPen(stylPaneli::biel(0.14), 1));
    p.setBrush(wl ? stylPaneli::akcent() : stylPaneli::biel(0.16));
    // A 1 px pen straddles its path, so the outlined off shape is inset by half a pixel to stay
    // within the same 30 x 17.
    p.drawRoundedRect(wl ? sw : sw.adjusted(0.5, 0.5, -0.5, -0.5), promien, promien);
    const double galka = wysokoscSwitcha - 3;
    // The knob is 17 - 3 = 14 across, which leaves 1.5 above, below and at the end it rests
    // against.
    const QRectF kolo(wl ? sw.right() - 1.5 - galka : sw.left() + 1.5, sw.top() + 1.5, galka,
                      galka);
    p.setPen(Qt::NoPen);
    p.setBrush(isDown() ? QColor(0xDD, 0xDD, 0xDD) : QColor(0xF2, 0xF2, 0xF2));
    p.drawEllipse(kolo);
    if (stylPaneli::fokusWidoczny(*this)) {
        stylPaneli::rysujFokus(p, sw.adjusted(-2, -2, 2, 2), promien + 2);
    }
}
