#include "Tandorn/app/KonfiguracjaAktualizacji.h"

#include "Tandorn/app/Wersja.h"

#include <QSysInfo>

KonfiguracjaAktualizacji KonfiguracjaAktualizacji::domyslna() {
    return {QString::fromLatin1(kAdresPlikuWersji),
            {QString::fromLatin1(kDomenaProducenta)},
            wersjaSystemuBiezacego()};
}

QString wersjaKropkowana(const QString& wersja) {
    const QList<qint64> czesci = Wersja::czesci(wersja);
    QStringList numery;
    for (int i = 0; i < 3; ++i) {
        numery.append(QString::number(i < czesci.size() ? czesci[i] : 0));
    }
    return numery.join(u'.');
}

QString wersjaSystemuBiezacego() {
    return wersjaKropkowana(QSysInfo::productVersion());
}
