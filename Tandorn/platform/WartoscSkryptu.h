#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The reply of a player script: a plain value that is a text, a whole number,
// a real number, a Boolean, raw data or a list of such values. Readers ask for
// the type they want and get the platform's result when the value is of
// another type or missing (see each accessor). Copied freely between threads.
namespace platforma {

class WartoscSkryptu {
public:
    enum class Rodzaj { tekst, calkowita, rzeczywista, logiczna, dane, lista };

    static WartoscSkryptu tekst(QString wartosc);
    static WartoscSkryptu calkowita(std::int32_t wartosc);
    static WartoscSkryptu rzeczywista(double wartosc);
    static WartoscSkryptu logiczna(bool wartosc);
    static WartoscSkryptu dane(QByteArray wartosc);
    static WartoscSkryptu lista(std::vector<WartoscSkryptu> elementy);

    Rodzaj rodzaj() const { return rodzaj_; }

    // Number of items of a list; 0 for any other value.
    int numberOfItems() const;
    // Item `indeks` of a list, counted from 1; nothing for an index out of
    // range or a value that is not a list.
    std::optional<WartoscSkryptu> descriptorAtIndex(int indeks) const;

    // Coercions, as the script host gives them:
    // text: a text as itself; a whole number in decimal; a real number in the
    //   shortest decimal form ("12.5", "3"); a Boolean as "true"/"false";
    //   data and lists give nothing.
    std::optional<QString> stringValue() const;
    // real: a number as itself; a text that reads as a number (C locale,
    //   surrounding blanks allowed); a Boolean as 1 or 0; anything else 0.
    double doubleValue() const;
    // Boolean: itself; a whole number 1 is true; the texts "true"/"yes"
    //   (any case) are true; anything else false.
    bool booleanValue() const;
    // 32-bit whole number: itself; a finite real rounded to the nearest
    //   whole number (halves away from zero) when it fits; a text that reads
    //   as such a number; a Boolean as 1 or 0; anything else 0.
    std::int32_t int32Value() const;
    // Raw bytes: data as itself, a text as UTF-8, anything else empty.
    QByteArray data() const;

    bool operator==(const WartoscSkryptu& inny) const;

private:
    Rodzaj rodzaj_ = Rodzaj::lista;
    QString tekst_;
    double liczba_ = 0.0; // whole and real numbers, and Booleans as 0/1
    QByteArray dane_;
    std::vector<WartoscSkryptu> elementy_;
};

} // namespace platforma
