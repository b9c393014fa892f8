#pragma once

#include <QVariant>

#include <cmath>
#include <optional>

// A value an assistive tool asks a slider to take: a finite number, or
// nothing when the tool sent text that is no number, NaN or an infinity.
inline std::optional<double> wartoscZDostepnosci(const QVariant& wartosc) {
    bool liczba = false;
    const double v = wartosc.toDouble(&liczba);
    if (!liczba || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}
