#include "Tandorn/settings/Barwy.h"
#include "Tandorn/settings/Ustawienia.h"

QList<QColor> Ustawienia::barwyWlasneKolory() const {
    QList<QColor> kolory;
    for (const QList<double>& t : w_.barwyWlasne) {
        kolory.append(kolorHSL(t.value(0), t.value(1), t.value(2)));
    }
    return kolory;
}

const Paleta& Ustawienia::paletaWybrana() const {
    if (w_.paleta == Konfig::paletaWlasna().id) {
        return Konfig::paletaWlasna();
    }
    for (const Paleta& p : Konfig::palety()) {
        if (p.id == w_.paleta) {
            return p;
        }
    }
    // The stored id stays as it is; only its use falls back.
    return Konfig::palety().front();
}
