/*
 * Sizes and paints a one-line header button: a chevron, a caption and the current style name, from
 * left to right. ustaw() stores the state and asks for a repaint, and paintEvent() draws from the
 * stored values. sizeHint() and paintEvent() each add up the same widths with the widget's font,
 * so a change of layout has to be made in both.
 */
#include "Tandorn/panels/WygladPrzyciskDostosowania.h"

#include "Tandorn/panels/NapisPanelu.h"
#include "Tandorn/panels/StylPaneli.h"
#include "Tandorn/platform/Symbole.h"
#include "Tandorn/platform/Teksty.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <memory>

namespace {

// The column kept for the chevron whatever the size of its image: the caption starts at 10 + 6 =
// 16.
constexpr double szerokoscStrzalki = 10;
constexpr double odstep = 6;

// The chevron symbol (down or right), centred in the rectangle.
void rysujStrzalke(QPainter& p, const QRectF& r, bool wDol, const QColor& kolor, double dpr) {
    const QImage obraz = platforma::symbol(
        wDol ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"), 8.5, kolor, dpr);
    // Without an image the row is drawn with no chevron; the texts keep their places, as they
    // don't depend on it.
    if (obraz.isNull()) {
        return;
    }
    // The size in logical units, not pixels: an image 20 pixels wide at ratio 2 counts as 10 and
    // is shifted left by 5.
    const QSizeF rozmiar = obraz.deviceIndependentSize();
    p.drawImage(
        QPointF(r.center().x() - rozmiar.width() / 2, r.center().y() - rozmiar.height() / 2),
        obraz);
}

} // namespace

WygladPrzyciskDostosowania::WygladPrzyciskDostosowania(QWidget* rodzic)
    : PrzyciskPanelu(rodzic), naglowek_(platforma::tekst(QStringLiteral("panel.dostosuj"))) {
    // The expanded state is kept in rozwiniete_ and set through ustaw(), not in the button's
    // checked flag.
    setCheckable(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The header text is the shared header style's font.
    const std::unique_ptr<NapisPanelu> wzor(::naglowek(QStringLiteral("panel.dostosuj")));
    // The label is only read from: it is destroyed when the constructor ends, so its font and text
    // are taken over here.
    setFont(wzor->font());
    naglowek_ = wzor->tekst();
    setAccessibleName(platforma::tekst(QStringLiteral("panel.dostosuj")));
}

QString WygladPrzyciskDostosowania::wartoscDostepna() const {
    return platforma::tekst(rozwiniete_ ? QStringLiteral("panel.rozwiniete")
                                        : QStringLiteral("panel.zwiniete"));
}

void WygladPrzyciskDostosowania::ustaw(bool rozwiniete, const QString& nazwaStylu) {
    if (rozwiniete == rozwiniete_ && nazwaStylu == nazwaStylu_) {
        return;
    }
    rozwiniete_ = rozwiniete;
    nazwaStylu_ = nazwaStylu;
    update();
}

QSize WygladPrzyciskDostosowania::sizeHint() const {
    const QFontMetricsF m(font());
    // Rounded up below so that a fractional text width still fits: 10 + 6 + 70.2 + 6 + 40.5 =
    // 132.7 asks for 133.
    const double w = szerokoscStrzalki + odstep + m.horizontalAdvance(naglowek_) + odstep +
                     m.horizontalAdvance(nazwaStylu_);
    return {static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(m.height())) + 2};
}

QSize WygladPrzyciskDostosowania::minimumSizeHint() const {
    // The row may shrink to the chevron column alone, since paintEvent() shortens the style name
    // to the space left.
    return {static_cast<int>(szerokoscStrzalki), sizeHint().height()};
}

void WygladPrzyciskDostosowania::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    rysujStrzalke(p, QRectF(0, 0, szerokoscStrzalki, r.height()), rozwiniete_,
                  stylPaneli::biel(isDown() ? 0.8 : 0.55), devicePixelRatioF());
    const QFontMetricsF m(font());
    double x = szerokoscStrzalki + odstep;
    p.setPen(stylPaneli::biel(0.5));
    p.drawText(QRectF(x, 0, r.width() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
               naglowek_);
    x += m.horizontalAdvance(naglowek_) + odstep;
    // The style name: the header's font (size, weight, design and spacing), brighter.
    p.setPen(stylPaneli::biel(0.85));
    // In a row narrower than the caption x passes the right edge; the width then stops at 0
    // instead of going negative.
    p.drawText(QRectF(x, 0, std::max(0.0, r.width() - x), r.height()),
               Qt::AlignLeft | Qt::AlignVCenter,
               m.elidedText(nazwaStylu_, Qt::ElideRight, std::max(0.0, r.width() - x)));
    // Drawn last, so the focus mark lies over the texts.
    if (stylPaneli::fokusWidoczny(*this)) {
        stylPaneli::rysujFokus(p, r, 4);
    }
}
