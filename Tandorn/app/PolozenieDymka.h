#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a popover of `rozmiar` goes for an anchor (global, y down): above the
// anchor's top edge, centred on it, `odstep` apart; below the anchor when
// there is no room above on `ekran` (the screen's available area); in every
// case moved so it stays on that screen.
QPoint polozenieDymka(const QRect& kotwica, const QSize& rozmiar, const QRect& ekran,
                      int odstep = 6);
