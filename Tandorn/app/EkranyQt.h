#pragma once

#include "Tandorn/app/ZasadyOkna.h"

#include <QRect>
#include <QRectF>

class QScreen;

// The one place where the rules' screen frames (y growing upwards from the
// bottom-left corner of the primary screen) meet Qt's geometry (y growing
// downwards from the top-left corner of the virtual desktop).
namespace ekrany_qt {

// Translations against the primary screen's Qt geometry `glowny`.
QRectF zQt(const QRectF& qt, const QRectF& glowny);
QRectF doQt(const QRectF& wGore, const QRectF& glowny);

// The primary screen's Qt geometry (the fallback rectangle when there is no screen).
QRectF geometriaGlownego();
// Translations against the current primary screen.
QRectF zQt(const QRectF& qt);
QRect doQt(const QRectF& wGore);

// Every screen's available geometry and the primary screen's, y-up.
zasady_okna::Ekrany ekrany();
// A screen's available geometry, y-up.
QRectF widoczna(const QScreen& ekran);

} // namespace ekrany_qt
