#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include <vector>

// The tray item's static icon: the "waveform" symbol in `barwa`, centred in
// an item of `rozmiar` points, at `skala` pixels a point.
QImage obrazIkonyPaska(QSize rozmiar, const QColor& barwa, double skala = 2);

// What the tray shows, made visible on any panel: the picture with a thin
// halo, one point wide, in a colour of the opposite lightness to the
// picture's own (a dark halo around light strokes, a light one around dark
// strokes), drawn under it. The panel behind may be light or dark whatever
// the application's palette says, and the picture then stands out against
// either through its strokes or through its halo.
QImage zObwodka(const QImage& obraz);

// The same halo for a picture of every frame: drawn into a buffer kept from
// one frame to the next, so a frame of an unchanged size allocates nothing.
class ObwodkaPaska {
public:
    // The picture with its halo; valid until the next call.
    const QImage& zastosuj(const QImage& obraz);
    // The last result.
    const QImage& wynik() const { return wynik_; }

private:
    QImage wynik_;
    std::vector<uchar> wiersze_; // the halo's coverage along each row
};
