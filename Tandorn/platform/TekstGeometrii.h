#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

// The text forms of a rectangle, "{{x, y}, {w, h}}", and of a size, "{w, h}"
// (for example "{520, 180}"), in which window geometry is kept in the settings.
// The readers give an all-zero value for text they cannot read.
namespace platforma {

QString tekstProstokata(const QRectF& prostokat);
QString tekstRozmiaru(const QSizeF& rozmiar);

QRectF prostokatZTekstu(const QString& tekst);
QSizeF rozmiarZTekstu(const QString& tekst);

} // namespace platforma
