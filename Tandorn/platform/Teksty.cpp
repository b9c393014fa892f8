#include "Tandorn/platform/Teksty.h"

#include "Tandorn/platform/Tlumaczenia.h"

#include <QLocale>

namespace platforma {
namespace {

// The program's own files, compiled in by lrelease under this resource folder.
Tlumaczenia& tlumaczeniaProgramu() {
    static Tlumaczenia tlumaczenia(QStringLiteral(":/teksty"));
    return tlumaczenia;
}

} // namespace

QString jezykTekstow() {
    // The first preferred language that has a file wins; anything else is English.
    for (const QString& jezyk : QLocale().uiLanguages()) {
        if (jezyk.startsWith(u"pl")) {
            return QStringLiteral("pl");
        }
        if (jezyk.startsWith(u"en")) {
            return QStringLiteral("en");
        }
    }
    return QStringLiteral("en");
}

QString tekst(const QString& klucz) {
    tlumaczeniaProgramu().wybierz(jezykTekstow());
    return qtTrId(klucz.toUtf8().constData());
}

bool maTekst(const QString& klucz, const QString& jezyk) {
    return !tlumaczeniaProgramu().tekstW(jezyk, klucz).isEmpty();
}

QString liczbaLokalna(double wartosc, int miejscaPoPrzecinku) {
    QLocale lokalny;
    lokalny.setNumberOptions(QLocale::OmitGroupSeparator);
    return lokalny.toString(wartosc, 'f', miejscaPoPrzecinku);
}

} // namespace platforma
