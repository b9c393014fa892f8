/*
 * Hosts a wave view inside a status-bar item and turns its frames into item-sized images. After a
 * frame, poKlatce leads to obraz(), which copies the frame into the reused buffer obraz_, and
 * nowyObraz carries that out. Placement goes from ramkaFali() through uklad(); ustawBarwy() picks
 * the colours and runs again when the widget colours or the desktop palette change.
 */
#include "Tandorn/wave/FalaPaska.h"

#include "Tandorn/wave/PasmaFali.h"

#include <QEvent>
#include <QMetaMethod>

#include <algorithm>
#include <cstring>

FalaPaska::FalaPaska(const QRect& ramka, QWidget* rodzic)
    : QWidget(rodzic), fala_(new TDWidokFali(this)) {
    setGeometry(ramka);
    // Clicks reach the status-bar button.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    fala_->setPomocniczy(true);
    fala_->setMaksFps(0);
    fala_->setKryciaTla(0);
    // The tray shows this wave as images; it animates although never shown itself.
    fala_->setRysowanyDoObrazow(true);
    connect(fala_, &TDWidokFali::poKlatce, this, [this] {
        // Without a listener the fill and copy in obraz() are skipped.
        if (isSignalConnected(QMetaMethod::fromSignal(&FalaPaska::nowyObraz))) {
            Q_EMIT nowyObraz(obraz());
        }
    });
    // A widget not yet shown gets no resize event from setGeometry(), so the wave is placed here
    // explicitly.
    uklad();
    ustawBarwy();
}

void FalaPaska::setBarwyWidzetu(const std::optional<QList<QColor>>& barwy) {
    barwyWidzetu_ = barwy;
    ustawBarwy();
}

// Allows k bands per 26 points of width. Bars 52 points wide at density 1 give 52 * 7 / 26 = 14;
// the default k of 12 at 120 points gives 55, cut to 48.
int FalaPaska::pasma(int styl, double szerokosc, double gestosc) {
    double k = 12;
    if (styl == stylfali::slupki) {
        k = 7;
    } else if (styl == stylfali::led) {
        k = 6;
    } else if (styl == stylfali::retro) {
        k = 8;
    }
    const double d = gestosc > 0 ? gestosc : 1;
    // Bounded before rounding so that a huge width or density still fits the integer type.
    const double ile = std::clamp(szerokosc * k / 26 * d, -1e6, 1e6);
    return static_cast<int>(std::clamp<long long>(pasmafali::zaokraglij(ile), 3, 48));
}

QRect FalaPaska::ramkaFali(const QSize& rozmiar) {
    const int W = rozmiar.width();
    const int H = rozmiar.height();
    const int w = std::max(W - 8, 4);
    const int h = std::min(std::max(H - 6, 4), 16);
    // Centred from the bottom edge, halves rounded away from zero, then turned y-down.
    const int yWGore = static_cast<int>(pasmafali::zaokraglij((H - h) / 2.0));
    // With H = 23, h is 16 and 3.5 rounds to 4, so the top is 23 - 4 - 16 = 3 and the odd point
    // falls below the wave.
    return QRect(4, H - yWGore - h, w, h);
}

void FalaPaska::uklad() {
    fala_->setGeometry(ramkaFali(size()));
}

void FalaPaska::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    uklad();
}

void FalaPaska::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // A switch between light and dark arrives as a palette or theme change.
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::ThemeChange ||
        e->type() == QEvent::StyleChange) {
        ustawBarwy();
    }
}

void FalaPaska::ustawBarwy() {
    if (barwyWidzetu_ && !barwyWidzetu_->isEmpty()) {
        fala_->setBarwy(*barwyWidzetu_);
        fala_->setBarwaSzczytow(akcent(*barwyWidzetu_));
        return;
    }
    QColor etykieta = palette().color(QPalette::Active, QPalette::WindowText);
    etykieta = etykieta.isValid() ? etykieta.toRgb() : QColor(Qt::white);
    etykieta.setAlphaF(std::max(etykieta.alphaF(), 0.85f));
    fala_->setBarwy({etykieta, etykieta});
    fala_->setBarwaSzczytow(etykieta);
}

const QImage& FalaPaska::obraz(double skala) {
    // Never shown, this view gets no resize events; its size is checked here.
    if (fala_->geometry() != ramkaFali(size())) {
        uklad();
    }
    const double s = skala > 0 ? skala : fala_->skala();
    const QSize rozmiar = size() * s;
    if (obraz_.size() != rozmiar || obraz_.devicePixelRatio() != s) {
        obraz_ = QImage(rozmiar, QImage::Format_ARGB32_Premultiplied);
        obraz_.setDevicePixelRatio(s);
    }
    // The wave covers only part of the buffer, so remains of the previous frame must go.
    obraz_.fill(Qt::transparent);
    // The wave's own frame copied in at its place: no painter, nothing allocated.
    const QImage& klatka = fala_->obrazKlatki(s);
    const QPoint miejsce(qRound(fala_->x() * s), qRound(fala_->y() * s));
    // The wave is at least 4 points wide and can stick out of a tiny item; clipping keeps the copy
    // inside both images.
    const QRect cel = QRect(miejsce, klatka.size()).intersected(obraz_.rect());
    const auto bajty = static_cast<size_t>(cel.width()) * sizeof(QRgb);
    for (int y = cel.top(); y <= cel.bottom(); ++y) {
        const uchar* zrodlo = klatka.constScanLine(y - miejsce.y()) +
                              static_cast<size_t>(cel.left() - miejsce.x()) * sizeof(QRgb);
        std::memcpy(obraz_.scanLine(y) + static_cast<size_t>(cel.left()) * sizeof(QRgb), zrodlo,
                    bajty);
    }
    return obraz_;
}
