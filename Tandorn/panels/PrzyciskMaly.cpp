#include "Tandorn/panels/PrzyciskMaly.h"

#include "Tandorn/panels/GestoscMalowania.h"
#include "Tandorn/panels/StylPaneli.h"
#include "Tandorn/platform/Symbole.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double margines = 8;       // left and right of the content
constexpr double szewron = 9;        // width of the chevron
constexpr double odstepSzewronu = 5; // between the title and the chevron
constexpr double promien = 5;

// The menu's chevron: the system symbol, centred in its place, made at the
// density the painter really draws at (a screen's, or an image's at 2x).
void rysujSzewron(QPainter& p, const QRectF& pole, const QColor& barwa) {
    const QImage obraz =
        platforma::symbol(QStringLiteral("chevron.down"), 10, barwa, gestoscMalowania(p));
    if (obraz.isNull()) {
        return;
    }
    const QSizeF r = platforma::rozmiarSymbolu(QStringLiteral("chevron.down"), 10);
    p.drawImage(QRectF(pole.center() - QPointF(r.width() / 2, r.height() / 2), r), obraz);
}

} // namespace

PrzyciskMaly::PrzyciskMaly(const QString& tytul, bool zMenu, QWidget* rodzic)
    : PrzyciskPanelu(rodzic), zMenu_(zMenu) {
    setCheckable(false);
    setText(tytul);
    setFont(stylPaneli::czcionka(11));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(tytul);
}

void PrzyciskMaly::setTytul(const QString& tytul) {
    if (tytul == text()) {
        return;
    }
    setText(tytul);
    setAccessibleName(tytul);
    updateGeometry();
    update();
}

QSize PrzyciskMaly::sizeHint() const {
    // Hinted glyphs at one pixel per point can be wider than the exact advance.
    const double tekst = std::max(QFontMetricsF(font()).horizontalAdvance(text()),
                                  double(QFontMetrics(font()).horizontalAdvance(text())));
    double w = 2 * margines + tekst + 1;
    if (zMenu_) {
        w += odstepSzewronu + szewron;
    }
    return {static_cast<int>(std::ceil(w)), wysokosc};
}

void PrzyciskMaly::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(stylPaneli::biel(0.10), 1));
    p.setBrush(stylPaneli::biel(isDown() ? 0.24 : nadNim_ ? 0.17 : 0.11));
    p.drawRoundedRect(r, promien, promien);

    const QColor barwa = stylPaneli::biel(isEnabled() ? 0.90 : 0.35);
    QRectF tresc = QRectF(rect()).adjusted(margines, 0, -margines, 0);
    if (zMenu_) {
        rysujSzewron(p,
                     QRectF(tresc.right() - szewron, rect().center().y() - szewron / 2 + 0.5,
                            szewron, szewron),
                     QColor(0xC4, 0xC4, 0xC4));
        tresc.setRight(tresc.right() - szewron - odstepSzewronu);
    }
    p.setPen(barwa);
    p.drawText(tresc, Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasFocus()) {
        stylPaneli::rysujFokus(p, QRectF(rect()), promien + 1);
    }
}

void PrzyciskMaly::enterEvent(QEnterEvent*) {
    nadNim_ = true;
    update();
}

void PrzyciskMaly::leaveEvent(QEvent*) {
    nadNim_ = false;
    update();
}
