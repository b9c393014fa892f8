#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// A newer release: its version text and its accepted download address.
struct Wydanie {
    QString wersja;
    QUrl adres;
    bool operator==(const Wydanie&) const = default;
};

// The result of one version check.
struct Wynik {
    enum class Rodzaj {
        nowsza,        // a newer release was found and accepted (`wydanie`)
        zaStarySystem, // a newer release needs a newer system (`minimalnySystem`)
        aktualna,      // the running version is current
        niedostepny,   // no usable answer
        brakSieci,     // the request did not complete
    };
    Rodzaj rodzaj = Rodzaj::niedostepny;
    std::optional<Wydanie> wydanie;
    QString minimalnySystem;

    static Wynik nowsza(Wydanie w) { return {Rodzaj::nowsza, std::move(w), {}}; }
    static Wynik zaStarySystem(QString minimum) {
        return {Rodzaj::zaStarySystem, std::nullopt, std::move(minimum)};
    }
    static Wynik aktualna() { return {Rodzaj::aktualna, std::nullopt, {}}; }
    static Wynik niedostepny() { return {}; }
    static Wynik brakSieci() { return {Rodzaj::brakSieci, std::nullopt, {}}; }
    bool operator==(const Wynik&) const = default;
};
