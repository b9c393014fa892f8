#pragma once

#include <QString>
#include <QStringList>

// The localized string table: user-visible texts by key, from the English and
// Polish tables compiled into the program (teksty/en.txt, teksty/pl.txt). The
// language follows the user's locale (QLocale(), so its preferred UI languages
// in order); a key missing from the chosen table falls back to English, and a
// key missing from both gives the key itself, so a forgotten text shows up.
namespace platforma {

QString tekst(const QString& klucz);

// The keys of one table ("en" or "pl"), so tests can hold the tables in step.
QStringList kluczeTekstow(const QString& jezyk);

// "pl" or "en": the table that tekst() reads first.
QString jezykTekstow();

// A number with a fixed count of decimals in the user's locale (2.5 or 2,5),
// without thousands separators, like printf's "%.Nf" with a locale.
QString liczbaLokalna(double wartosc, int miejscaPoPrzecinku);

} // namespace platforma
