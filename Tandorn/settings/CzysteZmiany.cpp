#include "Tandorn/platform/KonwersjeWartosci.h"
#include "Tandorn/settings/Konfig.h"
#include "Tandorn/settings/WartosciUstawien.h"

Dostosowanie czysteZmiany(const std::optional<QVariantMap>& zapisane) {
    Dostosowanie wynik;
    if (!zapisane) {
        return wynik;
    }
    for (auto styl = zapisane->cbegin(); styl != zapisane->cend(); ++styl) {
        if (styl.value().typeId() != QMetaType::QVariantMap) {
            continue;
        }
        const QVariantMap wartosci = styl.value().toMap();
        // Walking the table (not the stored keys) drops ids that name no option,
        // and an option without a default for the key drops keys that are no
        // style with options ("none" included).
        for (const OpcjaDostosowania& opcja : Konfig::dostosowanie()) {
            const auto d = opcja.domyslne.constFind(styl.key());
            const auto zapisana = wartosci.constFind(opcja.id);
            if (d == opcja.domyslne.constEnd() || zapisana == wartosci.constEnd() ||
                !platforma::jestLiczba(*zapisana)) {
                continue;
            }
            const double v = zapisana->toDouble();
            if (opcja.dopuszcza(v) && v != *d) {
                wynik[styl.key()].insert(opcja.id, v);
            }
        }
    }
    return wynik;
}

QVariantMap doZapisu(const Dostosowanie& dostosowanie) {
    QVariantMap wynik;
    for (auto styl = dostosowanie.cbegin(); styl != dostosowanie.cend(); ++styl) {
        QVariantMap wartosci;
        for (auto it = styl.value().cbegin(); it != styl.value().cend(); ++it) {
            wartosci.insert(it.key(), it.value());
        }
        wynik.insert(styl.key(), wartosci);
    }
    return wynik;
}
