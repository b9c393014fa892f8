#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The system symbol images: the project's own icon set, keyed by symbol names such as
// "play.fill" or "xmark", drawn as SVG and compiled in as resources. A symbol is drawn at a
// point size (the size of the text it would sit beside) and has a natural size that follows
// from its shape; the images are tinted to one colour and cached, so asking again for the
// same symbol, size, colour and pixel density costs a hash look-up. Main thread only.
namespace platforma {

// Every symbol name of the set, in name order.
QStringList nazwySymboli();

bool maSymbol(const QString& nazwa);

// The natural size in points of `nazwa` drawn at `punkty` points; empty for an unknown name.
QSizeF rozmiarSymbolu(const QString& nazwa, double punkty);

// The symbol tinted to `barwa` at `punkty` points and `dpr` device pixels per point: an image
// of whole device pixels covering the natural size, with its device pixel ratio set to `dpr`
// (so QImage::deviceIndependentSize() is its size in points). The symbol's shape takes the
// colour the way a black template image does when the colour is painted over it with
// source-atop: a translucent colour gives an opaque, darker shade. A null image for an unknown
// name, a size or density that is not positive.
QImage symbol(const QString& nazwa, double punkty, const QColor& barwa, double dpr);

} // namespace platforma
