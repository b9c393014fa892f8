#pragma once

#include "Tandorn/widget/Strefa.h"
#include "Tandorn/widget/TrybUkladu.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// The size rules of the widget window: its limits, one step of an edge or corner drag, the
// resize that keeps the centre and the window on screen, and the double click between the
// current and the full size. Frames here are measured with y growing upwards (a bottom edge
// has the smaller y), as the rules are written; odwrocOsY translates from and to the
// window system's frames.
namespace widzet {

// The three kinds of layout; each has its own minimum size.
enum class RodzajUkladu { zFala, bezFali, samaFala };

// The kind for the state's style and mode: wave-only wins; style none outside it has no wave.
RodzajUkladu rodzajUkladu(bool stylBrak, bool samaFala);

// Margin kept between the window and the edges of the screen's visible frame.
inline constexpr double marginesEkranu = 8;
// Assumed when there is no screen at all.
inline constexpr QSizeF rozmiarBezEkranu{1440, 900};

QSizeF rozmiarMin(RodzajUkladu rodzaj);
// The visible frame's size of the window's screen (else the main screen's); 1440 x 900
// without any screen.
QSizeF rozmiarMaks(const std::optional<QSizeF>& widocznyObszar);

// Mirrors a frame or a point between y-down and y-up screen coordinates (its own inverse):
// the top of a y-down frame becomes the top of the y-up one, so which edge stays put and
// where a window is kept mean the same in both.
QRectF odwrocOsY(const QRectF& ramka);
QPointF odwrocOsY(QPointF punkt);

// One step of an edge or corner drag: F the frame when the button went down, przesuniecie
// the pointer's way since then (y-up), mn and mx the limits. Each dragged edge moves while
// the opposite one stays put; should both edges of a pair be dragged (a window smaller than
// two bands), the left wins over the right and the bottom over the top. The maximum is
// applied first, then the minimum, so a minimum above the maximum wins.
QRectF ramkaPrzeciagania(const Strefa& z, const QRectF& F, QPointF przesuniecie, QSizeF mn,
                         QSizeF mx);

// The frame for a requested size: clamped to the limits, around the window's old centre,
// kept 8 points inside the visible frame V where it fits; a window larger than V less 16
// points has its left (bottom) edge 8 points inside and reaches past the other side.
QRectF ramkaRozmiaru(const QRectF& okno, QSizeF zadany, const QRectF& V, QSizeF mn, QSizeF mx);

// What a double click does: nothing (absent), or resize to `rozmiar`, first storing the
// window's current size as the one to come back to when `zapamietaj` is set.
struct PrzelaczeniePelnego {
    QSizeF rozmiar;
    bool zapamietaj = false;
};
// tryb: the layout mode in force; poprzedni: the stored size before the last switch to
// full; pelny: the full-size preset, if there is one.
std::optional<PrzelaczeniePelnego> przelaczeniePelnego(bool samaFala, TrybUkladu tryb,
                                                       const std::optional<QSizeF>& poprzedni,
                                                       const std::optional<QSizeF>& pelny);

} // namespace widzet
