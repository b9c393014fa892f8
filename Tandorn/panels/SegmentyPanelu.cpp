/*
 * Lays out, paints and hit-tests a row of titled segments. Painting and mouse presses both ask
 * segment() for the geometry, so what is clicked is what was drawn. Input only reports an index
 * through `naWybor`; the highlight moves when the owner answers with setWybrany().
 */
#include "Tandorn/panels/SegmentyPanelu.h"

#include "Tandorn/panels/StylPaneli.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
constexpr int wysokosc = 20;
constexpr double promien = 5;
} // namespace

SegmentyPanelu::SegmentyPanelu(const QStringList& tytuly, QWidget* rodzic)
    : QWidget(rodzic), tytuly_(tytuly) {
    setFont(stylPaneli::czcionka(11));
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(tytuly.join(QLatin1String(", ")));
}

void SegmentyPanelu::setWybrany(int indeks) {
    if (indeks != wybrany_) {
        wybrany_ = indeks;
        update();
    }
}

QSize SegmentyPanelu::sizeHint() const {
    const QFontMetricsF m(font());
    double najszerszy = 0;
    for (const QString& t : tytuly_) {
        najszerszy = std::max(najszerszy, m.horizontalAdvance(t));
    }
    // Sized by the widest title plus 12 of padding, so at this width equal segments fit: three
    // titles, the widest 40, ask for 52 * 3 = 156.
    return {static_cast<int>(std::ceil((najszerszy + 12) * tytuly_.size())), wysokosc};
}

QSize SegmentyPanelu::minimumSizeHint() const {
    // Room for the padding alone; paintEvent() elides titles that do not fit.
    return {static_cast<int>(tytuly_.size()) * 12, wysokosc};
}

QRectF SegmentyPanelu::segment(int i) const {
    // Equal segments while every title fits in one; otherwise each gets its
    // title's width plus an equal share of what is left (or of the shortfall).
    const qsizetype n = std::max<qsizetype>(1, tytuly_.size());
    const double szer = width();
    // An empty list counts as one segment, which keeps this division from being by zero.
    const double rowny = szer / static_cast<double>(n);
    const QFontMetricsF m(font());
    QList<double> naturalne;
    double suma = 0;
    bool mieszcza = true;
    for (const QString& t : tytuly_) {
        const double w = m.horizontalAdvance(t) + 12;
        naturalne.append(w);
        suma += w;
        // A single title too wide for an equal share switches the whole row to the uneven layout.
        mieszcza = mieszcza && w <= rowny;
    }
    if (mieszcza) {
        return {i * rowny, 0, rowny, static_cast<double>(height())};
    }
    // With width 152 and padded titles of 70, 40 and 30, an equal share of 50.7 is too small for
    // the first. The 12 left over gives each 4 more: 74, 44 and 34. At width 128 the share is -4,
    // giving 66, 36 and 26.
    const double reszta = (szer - suma) / static_cast<double>(n);
    double x = 0;
    for (int k = 0; k < i; ++k) {
        x += naturalne[k] + reszta;
    }
    return {x, 0, naturalne.value(i) + reszta, static_cast<double>(height())};
}

void SegmentyPanelu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(stylPaneli::biel(0.08));
    p.drawRoundedRect(r, promien, promien);
    const QFontMetricsF m(font());
    for (int i = 0; i < tytuly_.size(); ++i) {
        const QRectF s = segment(i);
        const bool wyb = i == wybrany_;
        if (wyb) {
            p.setPen(Qt::NoPen);
            p.setBrush(stylPaneli::biel(0.3));
            p.drawRoundedRect(s.adjusted(1.5, 1.5, -1.5, -1.5), promien - 1.5, promien - 1.5);
        } else if (i > 0 && i - 1 != wybrany_) {
            // Separators touching the selected segment are left out, as its lighter shape already
            // marks the edge: with segment 1 of 4 selected, only the line between 2 and 3 is
            // drawn.
            p.setPen(QPen(stylPaneli::biel(0.14), 1));
            p.drawLine(QPointF(s.left(), s.top() + 5), QPointF(s.left(), s.bottom() - 5));
        }
        p.setPen(stylPaneli::biel(wyb ? 1.0 : 0.78));
        const QRectF t = s.adjusted(4, 0, -4, 0);
        p.drawText(t, Qt::AlignCenter, m.elidedText(tytuly_[i], Qt::ElideRight, t.width()));
    }
    if (stylPaneli::fokusWidoczny(*this)) {
        stylPaneli::rysujFokus(p, r, promien);
    }
}

void SegmentyPanelu::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        return QWidget::mousePressEvent(e);
    }
    for (int i = 0; i < tytuly_.size(); ++i) {
        // QRectF::contains() includes the edges, so a press exactly on a shared edge goes to the
        // left segment, which is tested first.
        if (segment(i).contains(e->position()) && naWybor) {
            naWybor(i);
            return;
        }
    }
}

void SegmentyPanelu::keyPressEvent(QKeyEvent* e) {
    int nowy = wybrany_;
    if (e->key() == Qt::Key_Left) {
        nowy = std::max(0, wybrany_ - 1);
    } else if (e->key() == Qt::Key_Right) {
        nowy = std::min(static_cast<int>(tytuly_.size()) - 1, wybrany_ + 1);
    } else {
        return QWidget::keyPressEvent(e);
    }
    // At either end the index does not change and nothing is reported. From -1, in a row that has
    // segments, both keys report 0.
    if (nowy != wybrany_ && naWybor) {
        naWybor(nowy);
    }
}
