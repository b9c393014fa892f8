#include "Tandorn/panels/TekstyKorektora.h"

#include "Tandorn/platform/Teksty.h"

#include <cmath>

namespace korektor {

QString podpisPasma(double hz) {
    if (!std::isfinite(hz)) {
        return {};
    }
    if (hz < 1000) {
        // std::round takes halves away from zero.
        return QString::number(static_cast<qint64>(std::round(hz)));
    }
    const double k = hz / 1000;
    if (k == std::floor(k)) {
        return QString::number(static_cast<qint64>(k)) + u'k';
    }
    return platforma::liczbaLokalna(k, 1) + u'k';
}

QString tekstWzmocnienia(double db) {
    // The sign is always the ASCII one, whatever minus the locale writes; a gain
    // that shows as zero reads +0.0 (also a stored -0.0).
    const QString wielkosc = platforma::liczbaLokalna(std::fabs(db), 1);
    const bool ujemna = db < 0 && std::round(std::fabs(db) * 10) != 0;
    return (ujemna ? u'-' : u'+') + wielkosc + QStringLiteral(" dB");
}

} // namespace korektor
