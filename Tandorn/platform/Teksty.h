#pragma once

#include <QString>

// The user-visible texts by id, from the English and Polish translation files compiled into
// the program (teksty/tandorn_en.ts and tandorn_pl.ts, ID-based Qt Linguist files). The
// language follows the user's locale (QLocale(), so its preferred UI languages in order); an
// id missing from the Polish file falls back to English, and an id missing from both gives
// the id itself, so a forgotten text shows up. Main thread: the first call, and any call after
// the locale changed, puts the files in the application's translator stack.
namespace platforma {

QString tekst(const QString& klucz);

// Whether the `jezyk` file ("en" or "pl") has a non-empty text for `klucz`, so tests can hold
// the files in step with the code.
bool maTekst(const QString& klucz, const QString& jezyk);

// "pl" or "en": the language tekst() reads.
QString jezykTekstow();

// A number with a fixed count of decimals in the user's locale (2.5 or 2,5),
// without thousands separators, like printf's "%.Nf" with a locale.
QString liczbaLokalna(double wartosc, int miejscaPoPrzecinku);

} // namespace platforma
