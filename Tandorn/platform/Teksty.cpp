#include "Tandorn/platform/Teksty.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QStringList>

// Resources of a static library must be registered by hand, outside any namespace.
static void zarejestrujTeksty() {
    Q_INIT_RESOURCE(teksty);
}

namespace platforma {
namespace {

using Tabela = QHash<QString, QString>;

// One table file: "key = text" lines; blank lines and lines starting with '#'
// are skipped; "\n" in a text is a line break and "\\" a backslash.
Tabela wczytajTabele(const QString& jezyk) {
    Tabela tabela;
    QFile plik(QStringLiteral(":/teksty/%1.txt").arg(jezyk));
    if (!plik.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return tabela;
    }
    const QStringList linie = QString::fromUtf8(plik.readAll()).split(u'\n');
    for (const QString& surowa : linie) {
        const QString linia = surowa.trimmed();
        const qsizetype rowna = linia.indexOf(u'=');
        if (linia.isEmpty() || linia.startsWith(u'#') || rowna <= 0) {
            continue;
        }
        QString tresc = linia.mid(rowna + 1).trimmed();
        tresc.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        tresc.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        tabela.insert(linia.left(rowna).trimmed(), tresc);
    }
    return tabela;
}

const Tabela& tabela(const QString& jezyk) {
    static const bool zarejestrowane = (zarejestrujTeksty(), true);
    Q_UNUSED(zarejestrowane);
    static const Tabela angielska = wczytajTabele(QStringLiteral("en"));
    static const Tabela polska = wczytajTabele(QStringLiteral("pl"));
    return jezyk == u"pl" ? polska : angielska;
}

} // namespace

QString jezykTekstow() {
    // The first preferred language that has a table wins; anything else is English.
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
    const QString jezyk = jezykTekstow();
    auto it = tabela(jezyk).constFind(klucz);
    if (it != tabela(jezyk).constEnd()) {
        return *it;
    }
    it = tabela(QStringLiteral("en")).constFind(klucz);
    return it != tabela(QStringLiteral("en")).constEnd() ? *it : klucz;
}

QStringList kluczeTekstow(const QString& jezyk) {
    return tabela(jezyk).keys();
}

QString liczbaLokalna(double wartosc, int miejscaPoPrzecinku) {
    QLocale lokalny;
    lokalny.setNumberOptions(QLocale::OmitGroupSeparator);
    return lokalny.toString(wartosc, 'f', miejscaPoPrzecinku);
}

} // namespace platforma
