#pragma once

#include <QList>
#include <QString>

// Dotted version texts ("1.0.10", "14.2", "3rc1") read as lists of integers
// and compared number by number.
namespace Wersja {

// The numbers of a dotted text: empty pieces are dropped; each piece gives its
// leading run of ASCII digits, or 0 when it has none or the number overflows.
QList<qint64> czesci(const QString& tekst);

// Whether a is a later version than b; a missing number counts as 0.
bool nowsza(const QString& a, const QString& b);

} // namespace Wersja
