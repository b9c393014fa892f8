/*
 * Derives display texts and hash codes from the text value of an enum, so a changed text value
 * also changes the lookup key, such as "styl.wave".
 */
#include "Tandorn/settings/Wyliczenia.h"

#include "Tandorn/platform/Teksty.h"

#include <QHashFunctions>

QString nazwa(Styl styl) {
    return platforma::tekst(QStringLiteral("styl.") + tekstWartosci(styl));
}

QString nazwa(SzerokoscPaska szerokosc) {
    return platforma::tekst(QStringLiteral("pasek.szerokosc.") + tekstWartosci(szerokosc));
}

// Equal values share one text and so one hash, as QHash requires. The inner call hashes that text
// and does not recurse.
size_t qHash(Styl wartosc, size_t seed) noexcept {
    return qHash(tekstWartosci(wartosc), seed);
}
size_t qHash(Tryb wartosc, size_t seed) noexcept {
    return qHash(tekstWartosci(wartosc), seed);
}
size_t qHash(Przygaszanie wartosc, size_t seed) noexcept {
    return qHash(tekstWartosci(wartosc), seed);
}
size_t qHash(BarwyPaska wartosc, size_t seed) noexcept {
    return qHash(tekstWartosci(wartosc), seed);
}
size_t qHash(SzerokoscPaska wartosc, size_t seed) noexcept {
    return qHash(tekstWartosci(wartosc), seed);
}
