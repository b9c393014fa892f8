#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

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
