/*
 * Prepares a text for a label and bounds how much of it has to be measured. Cleaning swaps
 * characters one for one, apart from CR LF, so the result is never longer than the input. The
 * functions share no state.
 */
#include "Tandorn/widget/TekstEtykiety.h"

#include <algorithm>
#include <cmath>

namespace widzet {

namespace {

bool lamanieLinii(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\u0085' ||
           c == u'\u2028' || c == u'\u2029';
}

bool sterujacy(char16_t c) {
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

} // namespace

QString tekstDoRysowania(const QString& tekst, bool wieleLinii) {
    const bool czysty = std::none_of(tekst.begin(), tekst.end(), [](QChar c) {
        return sterujacy(c.unicode()) || lamanieLinii(c.unicode());
    });
    if (czysty) {
        return tekst;
    }
    const QChar podzial = wieleLinii ? QChar(QChar::LineSeparator) : QChar(u' ');
    QString wynik;
    wynik.reserve(tekst.size());
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const char16_t c = tekst[i].unicode();
        // Only the CR is skipped; the LF then adds the break, so "a\r\nb" gives one break, not
        // two.
        if (c == u'\r' && i + 1 < tekst.size() && tekst[i + 1] == u'\n') {
            continue; // CR LF is one break
        }
        if (lamanieLinii(c)) {
            wynik.append(podzial);
        } else if (sterujacy(c)) {
            wynik.append(u' ');
        } else {
            wynik.append(QChar(c));
        }
    }
    return wynik;
}

QString poczatekTekstu(const QString& tekst, qsizetype znaki) {
    if (tekst.size() <= znaki) {
        return tekst;
    }
    // A negative limit counts as 0 and leaves the ellipsis alone.
    qsizetype n = std::max<qsizetype>(znaki, 0);
    if (n > 0 && tekst[n - 1].isHighSurrogate()) {
        --n;
    }
    return tekst.left(n) + QChar(0x2026);
}

qsizetype znakiDlaLinii(double szerokosc, int linie) {
    // Two characters a point: even hair spaces are wider than half a point.
    const double naLinie = std::clamp(2 * szerokosc, 0.0, 100000.0) + 64;
    return static_cast<qsizetype>(naLinie) * std::max(linie, 1);
}

} // namespace widzet
