#pragma once

#include <QRect>
#include <QSize>

// Where a popover that would like `rozmiar` goes for an anchor (global, y
// down) on `ekran` (the screen's available area), and how large it may be:
// never past the screen less `margines` on every side; above the anchor's top
// edge, centred on it, `odstep` apart, or below it when it fits only there.
// When it fits on neither side it takes the roomier one and is cut to that
// room (its content then scrolls), so it does not cover its anchor; only
// when that room is under `najmniejsza` is it made that high and kept on the
// screen, over the anchor if need be.
QRect miejsceDymka(const QRect& kotwica, const QSize& rozmiar, const QRect& ekran, int margines = 8,
                   int odstep = 6, int najmniejsza = 240);
