#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The conversions of the typed user-defaults reads, as the platform store makes
// them: a number reads as a double, an integer or a Boolean; a numeric text
// reads as a number; a number reads as text. Anything else gives the
// missing-key result (nothing, 0, false).
namespace platforma {

// Integers and doubles; Booleans are not numbers here.
bool jestLiczba(const QVariant& wartosc);

std::optional<QString> jakoTekst(const QVariant& wartosc);
double jakoDouble(const QVariant& wartosc);
qint64 jakoInteger(const QVariant& wartosc);
bool jakoBool(const QVariant& wartosc);

} // namespace platforma
