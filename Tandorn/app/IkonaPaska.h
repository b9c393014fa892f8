#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// The tray item's static icon, the "waveform" symbol: seven rounded bars of
// different heights around a middle line, centred in an item of `rozmiar`
// points, drawn at `skala` pixels a point in `barwa`.
QImage obrazIkonyPaska(QSize rozmiar, const QColor& barwa, double skala = 2);
