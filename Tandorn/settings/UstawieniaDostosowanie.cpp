#include "Tandorn/settings/Ustawienia.h"

#include <cmath>

double Ustawienia::wartosc(const OpcjaDostosowania& opcja, Styl styl) const {
    const auto wStylu = w_.dostosowanie.constFind(tekstWartosci(styl));
    if (wStylu != w_.dostosowanie.constEnd()) {
        const auto it = wStylu->constFind(opcja.id);
        if (it != wStylu->constEnd()) {
            return *it;
        }
    }
    // Callers ask only for options that apply to the style; the rest read 0.
    return opcja.domyslnaDla(styl).value_or(0.0);
}

void Ustawienia::ustaw(const OpcjaDostosowania& opcja, Styl styl, double v) {
    const std::optional<double> d = opcja.domyslnaDla(styl);
    if (!d || !opcja.dopuszcza(v)) {
        return;
    }
    const QString klucz = tekstWartosci(styl);
    Dostosowanie mapa = w_.dostosowanie;
    QMap<QString, double> wStylu = mapa.value(klucz);
    // Only deviations are stored: a value back at its default leaves the map.
    if (v != *d) {
        wStylu.insert(opcja.id, v);
    } else {
        wStylu.remove(opcja.id);
    }
    if (wStylu.isEmpty()) {
        mapa.remove(klucz);
    } else {
        mapa.insert(klucz, wStylu);
    }
    setDostosowanie(mapa);
}

void Ustawienia::przywroc(Styl styl) {
    Dostosowanie mapa = w_.dostosowanie;
    mapa.remove(tekstWartosci(styl));
    setDostosowanie(mapa);
}

bool Ustawienia::zmienione(Styl styl) const {
    return w_.dostosowanie.contains(tekstWartosci(styl));
}
