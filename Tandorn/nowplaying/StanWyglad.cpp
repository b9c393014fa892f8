/*
 * Combines the user's choices with the current reading, cover and wave flags. The bar's answers
 * can defer to the widget's: stylPaska to styl, barwyPaska to barwy. The engine's decision also
 * reads these methods, so changing one can change when capture runs.
 */
#include "Tandorn/nowplaying/Stan.h"

#include "Tandorn/settings/Ustawienia.h"

// The appearance in effect, derived on each read from the settings and the
// published values; nothing here is stored or announced.

bool Stan::samaFala() const {
    return ustawienia_.tryb() == Tryb::samaFala;
}

bool Stan::jestCoPokazac() const {
    return samaFala() || odczyt_ || bezczynne_;
}

Styl Stan::styl() const {
    return ustawienia_.styl();
}

Styl Stan::stylPaska() const {
    const QString tekst = ustawienia_.stylPaska();
    if (tekst == QLatin1String("widzet")) {
        const Styl s = styl();
        // In wave-only mode a widget without a style still gives the bar a wave.
        if (s == Styl::none) {
            return samaFala() ? Styl::wave : Styl::none;
        }
        return s;
    }
    // A text that names no style falls back to the wave.
    return zTekstu<Styl>(tekst).value_or(Styl::wave);
}

Paleta Stan::paleta() const {
    return ustawienia_.paletaWybrana();
}

QList<QColor> Stan::barwy() const {
    const Paleta p = paleta();
    // Own colours win if a palette carries both marks.
    if (p.wlasna) {
        return ustawienia_.barwyWlasneKolory();
    }
    if (p.dynamiczna) {
        return barwyOkladki_;
    }
    return p.barwy;
}

std::optional<QList<QColor>> Stan::barwyPaska() const {
    if (ustawienia_.barwyPaska() == BarwyPaska::widzet) {
        return barwy();
    }
    // Nothing means the bar does not follow the widget's colours.
    return std::nullopt;
}

bool Stan::falaPaskaGra() const {
    return falaAktywna_ && !brakDzwieku_ && !ciszaSamejFali_;
}

bool Stan::korektorWlaczony() const {
    // A suspension overrides the setting without altering it.
    return ustawienia_.korektor() && !korektorWstrzymany_;
}

TDOpcjeFali Stan::opcjeDla(Styl s) const {
    TDOpcjeFali opcje; // the record's own defaults
    const QString klucz = tekstWartosci(s);
    for (const OpcjaDostosowania& opcja : Konfig::dostosowanie()) {
        // Options that do not list this style keep the record's defaults.
        if (opcja.domyslne.contains(klucz)) {
            opcje.ustaw(opcja.id, ustawienia_.wartosc(opcja, s));
        }
    }
    return opcje;
}
