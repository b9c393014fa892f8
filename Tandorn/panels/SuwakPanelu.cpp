/*
 * Converts between values and knob positions, and turns pointer and key input into reported
 * values. zPolozenia() and xGalki() are each other's inverse, with the knob's centre travelling
 * between points half a knob inside the two ends. Input passes through zglos() and leaves
 * `wartosc_` alone; the knob moves when the owner calls setWartosc().
 */
#include "Tandorn/panels/SuwakPanelu.h"

#include "Tandorn/panels/StylPaneli.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr double galka = 13;  // knob diameter
constexpr double grubosc = 4; // track thickness
constexpr int wysokosc = 18;
} // namespace

SuwakPanelu::SuwakPanelu(double dolna, double gorna, QWidget* rodzic)
    : QWidget(rodzic), dolna_(dolna), gorna_(gorna), wartosc_(dolna) {
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    zarejestrujDostepnosc();
}

void SuwakPanelu::setWartosc(double v) {
    // std::clamp() requires `dolna_` not to exceed `gorna_`, so the constructor must be given its
    // bounds in that order.
    v = std::clamp(v, dolna_, gorna_);
    if (v != wartosc_) {
        wartosc_ = v;
        update();
    }
}

QSize SuwakPanelu::sizeHint() const {
    return {120, wysokosc};
}

QSize SuwakPanelu::minimumSizeHint() const {
    return {static_cast<int>(galka) * 2, wysokosc};
}

double SuwakPanelu::zPolozenia(double x) const {
    const double szer = width() - galka;
    // With no room to travel or an empty range there is no position to divide by, so the lower
    // bound is the answer.
    if (szer <= 0 || gorna_ <= dolna_) {
        return dolna_;
    }
    // At width 113 the centre travels 100, from 6.5 to 106.5; in a range of 0 to 10, x = 56.5
    // gives u = 0.5 and the value 5.
    const double u = std::clamp((x - galka / 2) / szer, 0.0, 1.0);
    return dolna_ + u * (gorna_ - dolna_);
}

double SuwakPanelu::xGalki() const {
    const double u = gorna_ > dolna_ ? (wartosc_ - dolna_) / (gorna_ - dolna_) : 0;
    return galka / 2 + u * std::max(0.0, width() - galka);
}

void SuwakPanelu::zglos(double v) {
    if (naZmiane) {
        naZmiane(std::clamp(v, dolna_, gorna_));
    }
}

void SuwakPanelu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double cy = height() / 2.0;
    const double lewa = galka / 2;
    const double prawa = width() - galka / 2;
    const double x = xGalki();
    // The track reaches half its thickness past the knob's travel at both ends, so its round caps
    // lie beyond the outermost centres.
    const QRectF tor(lewa - grubosc / 2, cy - grubosc / 2, prawa - lewa + grubosc, grubosc);
    p.setPen(Qt::NoPen);
    p.setBrush(stylPaneli::biel(0.18));
    p.drawRoundedRect(tor, grubosc / 2, grubosc / 2);
    QRectF wypelnienie = tor;
    // The fill ends at the knob's centre, where the knob painted later covers its edge.
    wypelnienie.setRight(x);
    p.setBrush(isEnabled() ? stylPaneli::akcent() : stylPaneli::biel(0.3));
    p.drawRoundedRect(wypelnienie, grubosc / 2, grubosc / 2);
    const QRectF kolo(x - galka / 2, cy - galka / 2, galka, galka);
    p.setBrush(stylPaneli::czern(0.35));
    p.drawEllipse(kolo.translated(0, 0.5));
    p.setBrush(wcisniety_ ? QColor(0xD8, 0xD8, 0xD8) : QColor(0xF4, 0xF4, 0xF4));
    p.drawEllipse(kolo);
    if (stylPaneli::fokusWidoczny(*this)) {
        stylPaneli::rysujFokus(p, kolo.adjusted(-2, -2, 2, 2), galka);
    }
}

void SuwakPanelu::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        return QWidget::mousePressEvent(e);
    }
    wcisniety_ = true;
    update();
    const double x = e->position().x();
    // Keeping the offset stops the knob from jumping: held at 60 with its centre at 56.5, the
    // offset is 3.5, and moving to 70 puts the centre at 66.5.
    chwyt_ = x - xGalki();
    if (std::abs(chwyt_) > galka / 2) {
        // Beside the knob: the knob comes under the pointer.
        chwyt_ = 0;
        zglos(zPolozenia(x));
    }
}

void SuwakPanelu::mouseMoveEvent(QMouseEvent* e) {
    if (wcisniety_) {
        zglos(zPolozenia(e->position().x() - chwyt_));
    }
}

void SuwakPanelu::mouseReleaseEvent(QMouseEvent* e) {
    if (wcisniety_ && e->button() == Qt::LeftButton) {
        wcisniety_ = false;
        update();
    }
}

void SuwakPanelu::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        // Steps start from the value last set by the owner, so without an answering setWartosc() a
        // repeated key reports the same value again. zglos() keeps a step past the end at the
        // bound.
        zglos(wartosc_ - krokKlawisza);
        return;
    case Qt::Key_Right:
    case Qt::Key_Up:
        zglos(wartosc_ + krokKlawisza);
        return;
    case Qt::Key_Home:
        zglos(dolna_);
        return;
    case Qt::Key_End:
        zglos(gorna_);
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}
