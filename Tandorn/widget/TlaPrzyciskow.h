#pragma once

#include "Tandorn/widget/WygladPrzycisku.h"

#include <QImage>

namespace widzet {

// The button backgrounds (rounded rectangle or oval in one colour) as pictures kept per
// shape, frame, colour and density, so a button that changes its state blits its new
// background instead of rasterizing the shape again. The picture covers the control from its
// origin to the frame's far corner; it is drawn at the control's origin. Main thread only.
const QImage& obrazTla(WygladPrzycisku::Tlo tlo, const QRectF& granice, double promien,
                       const QColor& barwa, double dpr);

} // namespace widzet
