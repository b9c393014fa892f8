/*
 * Draws the bubble's background and leaves its text to a child label. The label is placed again
 * whenever the frame changes or the label reports a new layout, so the text stays centred
 * vertically. A release of the left button and an accessibility press end in the same call of the
 * action.
 */
#include "Tandorn/widget/PrzyciskPodpowiedzi.h"

#include "Tandorn/widget/Dostepnosc.h"
#include "Tandorn/widget/Etykieta.h"
#include "Tandorn/widget/Krycie.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace widzet {

PrzyciskPodpowiedzi::PrzyciskPodpowiedzi(QWidget* rodzic)
    : KontrolkaWidzetu(rodzic), napis_(new Etykieta(this)) {
    zainstalujDostepnosc();
    napis_->setMaksLinii(3);
    napis_->setZawijanie(true);
    napis_->setWyrownanie(Qt::AlignHCenter);
    napis_->setBarwa(QColor::fromRgbF(1, 1, 1, 0.92f));
    napis_->setFont(czcionkaSystemu(12, QFont::Medium));
    connect(napis_, &Etykieta::ukladZmieniony, this, &PrzyciskPodpowiedzi::ulozNapis);
}

void PrzyciskPodpowiedzi::nacisnijDostepnie() {
    if (akcja_) {
        // The action runs from a copy, so it may replace itself through setAkcja() without
        // destroying the callable that is still executing.
        const Akcja akcja = akcja_;
        akcja();
    }
}

void PrzyciskPodpowiedzi::ulozNapis() {
    const QRectF g = granice();
    const double szerokosc = g.width() - 20;
    // Text too tall for the frame is capped 4 points short of it: in a 60-point frame, a 70-point
    // text gets 56 and starts 2 points below the top.
    const double h = std::min(napis_->wysokoscDopasowana(szerokosc), g.height() - 4);
    // In a frame narrower than 20 points szerokosc is negative, hence the clamps to zero.
    napis_->ustawRamke(QRectF(g.left() + 10, g.top() + (g.height() - h) / 2,
                              std::max(0.0, szerokosc), std::max(0.0, h)));
}

void PrzyciskPodpowiedzi::malujDo(QPainter& p) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(0.05f, 0.05f, 0.05f, 0.86f));
    p.drawRoundedRect(granice(), 10, 10);
    p.restore();
}

void PrzyciskPodpowiedzi::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setOpacity(krycieWidzetu(this)); // the widget's dimming
    malujDo(p);
}

// The press is taken (so it does not move the window) and does nothing else.
void PrzyciskPodpowiedzi::mousePressEvent(QMouseEvent* zdarzenie) {
    if (zdarzenie->button() != Qt::LeftButton) {
        zdarzenie->ignore();
    }
}

void PrzyciskPodpowiedzi::mouseReleaseEvent(QMouseEvent* zdarzenie) {
    if (zdarzenie->button() != Qt::LeftButton) {
        zdarzenie->ignore();
        return;
    }
    nacisnijDostepnie();
}

} // namespace widzet
