#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string_view>
#include <utility>

// The small enumerations that carry the user's appearance choices through the
// system. The case order is the case number wherever a case is handed on as a
// number (Styl's first five are the wave view's styles 0-4). Five of them have
// a text value per case: what the settings store writes, and for Styl and
// SzerokoscPaska the tail of a localized-text key.

enum class Styl { wave, bars, retro, line, led, none };
enum class Tryb { odtwarzacz, samaFala };
// `auto_` is the case the stored text "auto" names (the word itself is taken by C++).
enum class Przygaszanie { auto_, nigdy };
enum class BarwyPaska { jednobarwna, widzet };
enum class SzerokoscPaska { waska, zwykla, szeroka };
// The kind of a drawing option; never stored, so it has no text value.
enum class RodzajOpcji { suwak, wybor, przelacznik };

// The cases of an enumeration with text values, in table order, with their texts.
template <typename E> struct TekstyWyliczenia;

template <> struct TekstyWyliczenia<Styl> {
    static constexpr std::array<std::pair<Styl, std::string_view>, 6> przypadki{{
        {Styl::wave, "wave"},
        {Styl::bars, "bars"},
        {Styl::retro, "retro"},
        {Styl::line, "line"},
        {Styl::led, "led"},
        {Styl::none, "none"},
    }};
};
template <> struct TekstyWyliczenia<Tryb> {
    static constexpr std::array<std::pair<Tryb, std::string_view>, 2> przypadki{{
        {Tryb::odtwarzacz, "odtwarzacz"},
        {Tryb::samaFala, "samaFala"},
    }};
};
template <> struct TekstyWyliczenia<Przygaszanie> {
    static constexpr std::array<std::pair<Przygaszanie, std::string_view>, 2> przypadki{{
        {Przygaszanie::auto_, "auto"},
        {Przygaszanie::nigdy, "nigdy"},
    }};
};
template <> struct TekstyWyliczenia<BarwyPaska> {
    static constexpr std::array<std::pair<BarwyPaska, std::string_view>, 2> przypadki{{
        {BarwyPaska::jednobarwna, "jednobarwna"},
        {BarwyPaska::widzet, "widzet"},
    }};
};
template <> struct TekstyWyliczenia<SzerokoscPaska> {
    static constexpr std::array<std::pair<SzerokoscPaska, std::string_view>, 3> przypadki{{
        {SzerokoscPaska::waska, "waska"},
        {SzerokoscPaska::zwykla, "zwykla"},
        {SzerokoscPaska::szeroka, "szeroka"},
    }};
};

// The text value of a case ("samaFala" keeps its capital F).
template <typename E> QString tekstWartosci(E wartosc) {
    for (const auto& [przypadek, tekst] : TekstyWyliczenia<E>::przypadki) {
        if (przypadek == wartosc) {
            return QString::fromLatin1(tekst.data(), static_cast<qsizetype>(tekst.size()));
        }
    }
    return {};
}

// The case whose text value is exactly this text (whole text, case-sensitive);
// nothing for any other text, the empty one included.
template <typename E> std::optional<E> zTekstu(const QString& tekst) {
    for (const auto& [przypadek, t] : TekstyWyliczenia<E>::przypadki) {
        if (tekst == QLatin1String(t.data(), static_cast<qsizetype>(t.size()))) {
            return przypadek;
        }
    }
    return std::nullopt;
}

// Every case in table order (Styl.allCases, SzerokoscPaska.allCases).
template <typename E> constexpr auto wszystkie() {
    constexpr auto& przypadki = TekstyWyliczenia<E>::przypadki;
    std::array<E, przypadki.size()> wynik{};
    for (std::size_t i = 0; i < przypadki.size(); ++i) {
        wynik[i] = przypadki[i].first;
    }
    return wynik;
}

// User-visible names: the localized texts of "styl." and "pasek.szerokosc."
// followed by the text value.
QString nazwa(Styl styl);
QString nazwa(SzerokoscPaska szerokosc);

// Hashing feeds the case's text value.
size_t qHash(Styl wartosc, size_t seed = 0) noexcept;
size_t qHash(Tryb wartosc, size_t seed = 0) noexcept;
size_t qHash(Przygaszanie wartosc, size_t seed = 0) noexcept;
size_t qHash(BarwyPaska wartosc, size_t seed = 0) noexcept;
size_t qHash(SzerokoscPaska wartosc, size_t seed = 0) noexcept;
