#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// The tray item's static icon: the "waveform" symbol in `barwa`, centred in
// an item of `rozmiar` points, at `skala` pixels a point.
QImage obrazIkonyPaska(QSize rozmiar, const QColor& barwa, double skala = 2);
