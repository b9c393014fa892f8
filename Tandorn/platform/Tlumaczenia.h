#pragma once

#include <QString>
#include <QTranslator>

namespace platforma {

// One pair of compiled translation files, <katalog>/tandorn_en.qm and tandorn_pl.qm, and
// their place in the application's translator stack. Qt asks the most recently installed
// translator first, so English goes in first and Polish above it: a Polish user reads Polish,
// and English answers for any id the Polish file lacks. Destroying the object takes its files
// out of the stack.
class Tlumaczenia {
public:
    explicit Tlumaczenia(const QString& katalog);
    Tlumaczenia(const Tlumaczenia&) = delete;
    Tlumaczenia& operator=(const Tlumaczenia&) = delete;

    // Puts the files in the stack for `jezyk` ("pl" or anything else for English alone).
    // Installing a translator sends the application a language-change event, so this does
    // nothing without an application or off its thread; asking again for the same language
    // does nothing either.
    void wybierz(const QString& jezyk);

    // The text of `klucz` in one file ("en" or "pl"), empty when that file has none.
    QString tekstW(const QString& jezyk, const QString& klucz) const;

private:
    QTranslator angielski_;
    QTranslator polski_;
    bool angielskiWStosie_ = false;
    bool polskiWStosie_ = false;
};

} // namespace platforma
