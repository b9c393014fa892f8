/*
 * Answers for one drawing option which styles it applies to, which values it accepts and how a
 * slider value reads. Ustawienia::ustaw() asks the first two before it stores an override.
 */
#include "Tandorn/platform/Teksty.h"
#include "Tandorn/settings/Konfig.h"

#include <cmath>

std::optional<double> OpcjaDostosowania::domyslnaDla(Styl styl) const {
    const auto it = domyslne.constFind(tekstWartosci(styl));
    // A default of 0 is still a result, so callers must test for presence, not for a nonzero
    // value.
    if (it == domyslne.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

bool OpcjaDostosowania::dopuszcza(double v) const {
    if (!std::isfinite(v)) {
        return false;
    }
    switch (rodzaj) {
    case RodzajOpcji::suwak:
        // The tolerance absorbs the sums of slider steps, e.g. 0.5 + 15 x 0.1.
        return zakres.dolna - 1e-9 <= v && v <= zakres.gorna + 1e-9;
    case RodzajOpcji::wybor:
        for (const WartoscOpcji& wybor : wartosci) {
            // The comparison is exact: 2.5 matches "wolne", 2.4999 matches nothing.
            if (wybor.w == v) {
                return true;
            }
        }
        return false;
    case RodzajOpcji::przelacznik:
        return v == 0.0 || v == 1.0;
    }
    return false;
}

QString OpcjaDostosowania::tekst(double v) const {
    if (jednostka == u"%") {
        // std::round rounds halves away from zero: 0.125 gives 13%.
        return QString::number(static_cast<qint64>(std::round(v * 100.0))) + u'%';
    }
    return platforma::liczbaLokalna(v, 1) + u' ' + jednostka;
}
