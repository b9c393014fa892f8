/*
 * Reads each dot-separated piece of a version text as an integer, then compares two such lists
 * from the left, so the first differing number decides.
 */
#include "Tandorn/app/Wersja.h"

#include <limits>

namespace Wersja {
namespace {

qint64 liczbaNaPoczatku(QStringView kawalek) {
    constexpr qint64 najwieksza = std::numeric_limits<qint64>::max();
    qint64 wynik = 0;
    for (const QChar znak : kawalek) {
        // Only ASCII digits count; other scripts' digits end the number.
        if (znak < u'0' || znak > u'9') {
            break;
        }
        const int cyfra = znak.unicode() - u'0';
        // Tested before multiplying, since signed overflow is undefined: wynik * 10 + cyfra fits
        // only while wynik is at most (najwieksza - cyfra) / 10.
        if (wynik > (najwieksza - cyfra) / 10) {
            return 0;
        }
        wynik = wynik * 10 + cyfra;
    }
    return wynik;
}

} // namespace

QList<qint64> czesci(const QString& tekst) {
    QList<qint64> liczby;
    for (const QStringView kawalek : QStringView(tekst).split(u'.', Qt::SkipEmptyParts)) {
        liczby.append(liczbaNaPoczatku(kawalek));
    }
    return liczby;
}

bool nowsza(const QString& a, const QString& b) {
    const QList<qint64> la = czesci(a);
    const QList<qint64> lb = czesci(b);
    const qsizetype dlugosc = std::max(la.size(), lb.size());
    for (qsizetype i = 0; i < dlugosc; ++i) {
        // Padding makes "1.2" and "1.2.0" equal, and "1.0.10" beats "1.0.9" because 10 > 9.
        const qint64 x = i < la.size() ? la[i] : 0;
        const qint64 y = i < lb.size() ? lb[i] : 0;
        if (x != y) {
            return x > y;
        }
    }
    return false;
}

} // namespace Wersja
