#pragma once

#include <QString>

// The equalizer panel's number texts, in the user's locale.
namespace korektor {

// A band's short label: below 1000 Hz the nearest whole number (60, 310);
// from 1000 Hz on, kilohertz followed by "k", whole (1k, 16k) or with one
// decimal (1.5k, 1,5k with a decimal comma). Empty for a frequency that is not
// a number.
QString podpisPasma(double hz);

// A gain with its sign and one decimal, as in +3.5 dB, -12.0 dB and +0.0 dB.
QString tekstWzmocnienia(double db);

} // namespace korektor
