/*
 * Turns pointer positions into a value, reports it and draws it from a kept picture. Press, move
 * and release all go through krok(), which stores the value before calling back, so a callback
 * that reads wartosc() sees the new one. przeciagany_ ties the moves and the release to a press of
 * the left button.
 */
#include "Tandorn/widget/Suwak.h"

#include "Tandorn/widget/Dostepnosc.h"
#include "Tandorn/widget/GeometriaKontrolek.h"
#include "Tandorn/widget/Krycie.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace widzet {

namespace {
// A smaller move of the value is stored without a redraw.
constexpr double kProgRysowania = 0.0005;
} // namespace

Suwak::Suwak(QWidget* rodzic) : KontrolkaWidzetu(rodzic) {
    zainstalujDostepnosc();
}

void Suwak::setWartosc(double wartosc) {
    const double poprzednia = wartosc_;
    wartosc_ = wartosc;
    // Accessibility is notified under the same threshold as the redraw. naZmiane_ is not called
    // here, so a value set from code is not reported as a pointer step.
    if (std::abs(wartosc - poprzednia) > kProgRysowania) {
        update();
        zglosZmianeWartosci(this, wartosc_);
    }
}

void Suwak::setBarwa(const QColor& barwa) {
    if (barwa == barwa_) {
        return;
    }
    barwa_ = barwa;
    update();
}

void Suwak::setGrubosc(double grubosc) {
    if (grubosc == grubosc_) {
        return;
    }
    grubosc_ = grubosc;
    update();
}

void Suwak::malujDo(QPainter& p, double dpr) const {
    // The key must hold every input of rysuj(); one left out would leave the old picture on screen
    // after it changed.
    const KluczRysunku klucz{granice(), wartosc_, grubosc_, barwa_.rgba()};
    pamiec_.maluj(p, size(), dpr, klucz, [&](QPainter& m) { rysuj(m); });
}

void Suwak::rysuj(QPainter& p) const {
    const QRectF g = granice();
    const RysunekSuwaka r = rysunekSuwaka(g.width(), g.height(), grubosc_, wartosc_);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(1, 1, 1, 0.2f));
    p.drawRoundedRect(r.tor.translated(g.topLeft()), r.promien, r.promien);
    if (r.wypelnienie) {
        p.setBrush(barwa_);
        p.drawRoundedRect(r.wypelnienie->translated(g.topLeft()), r.promien, r.promien);
    }
    p.restore();
}

void Suwak::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setOpacity(krycieWidzetu(this)); // the widget's dimming
    malujDo(p, devicePixelRatioF());
}

void Suwak::krok(const QMouseEvent& zdarzenie, bool koniec) {
    const QRectF g = granice();
    // Event positions are in widget coordinates, so the frame's left edge is subtracted to measure
    // along the slider.
    setWartosc(wartoscSuwaka(zdarzenie.position().x() - g.left(), g.width()));
    if (naZmiane_) {
        // A copy: the callback may replace itself.
        const NaZmiane naZmiane = naZmiane_;
        naZmiane(wartosc_, koniec);
    }
}

void Suwak::mousePressEvent(QMouseEvent* zdarzenie) {
    if (zdarzenie->button() != Qt::LeftButton) {
        zdarzenie->ignore();
        return;
    }
    // Set before the step, so the callback already finds przeciagany() true.
    przeciagany_ = true;
    krok(*zdarzenie, false);
}

void Suwak::mouseMoveEvent(QMouseEvent* zdarzenie) {
    if (przeciagany_) {
        krok(*zdarzenie, false);
    }
}

void Suwak::mouseReleaseEvent(QMouseEvent* zdarzenie) {
    if (zdarzenie->button() != Qt::LeftButton) {
        zdarzenie->ignore();
        return;
    }
    if (przeciagany_) {
        // Cleared before the last step: when the callback receives koniec as true, przeciagany()
        // is already false.
        przeciagany_ = false;
        krok(*zdarzenie, true);
    }
}

} // namespace widzet
