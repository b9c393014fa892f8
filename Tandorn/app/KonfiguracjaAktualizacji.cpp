#include "Tandorn/app/KonfiguracjaAktualizacji.h"

#include "Tandorn/app/Wersja.h"

#include <algorithm>

KonfiguracjaAktualizacji KonfiguracjaAktualizacji::domyslna() {
    // A Linux distribution's version number is not a macOS version: a
    // release's macOS minimum is read and validated, never compared.
    return {QString::fromLatin1(kAdresPlikuWersji), {QString::fromLatin1(kDomenaProducenta)}, {}};
}

QString wersjaKropkowana(const QString& wersja) {
    if (!std::any_of(wersja.cbegin(), wersja.cend(), [](QChar c) { return c.isDigit(); })) {
        // Rolling distributions report "unknown": no minimum can be judged.
        return {};
    }
    const QList<qint64> czesci = Wersja::czesci(wersja);
    QStringList numery;
    for (int i = 0; i < 3; ++i) {
        numery.append(QString::number(i < czesci.size() ? czesci[i] : 0));
    }
    return numery.join(u'.');
}
