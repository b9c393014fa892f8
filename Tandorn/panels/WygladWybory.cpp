/*
 * Computes what a settings panel shows as one plain value, and holds the rules for its tiles and
 * sliders. wyboryWygladu() only reads the objects it is given and uses the tables below to turn
 * stored values into tile indices. The slider functions work on their arguments alone, so they can
 * be called in any order.
 */
#include "Tandorn/panels/WygladWybory.h"

#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/panels/ModelPanelu.h"
#include "Tandorn/platform/Teksty.h"
#include "Tandorn/settings/Ustawienia.h"

#include <algorithm>
#include <cmath>

namespace {

// Halves away from zero.
double zaokraglij(double v) {
    return std::round(v);
}

} // namespace

WyboryWygladu wyboryWygladu(const Stan& stan, const Ustawienia& ustawienia,
                            const ModelPanelu& model) {
    WyboryWygladu w;
    w.styl = stan.styl();

    const Paleta paleta = stan.paleta();
    w.paleta = paleta.id;
    w.nazwaPalety = platforma::tekst(QStringLiteral("paleta.") + paleta.id);
    w.barwyWlasne = ustawienia.barwyWlasneKolory();
    for (const Paleta& p : Konfig::palety()) {
        // A dynamic palette takes its colours from the state instead of the table. One entry is
        // added per palette, so the swatches keep the table's order.
        w.barwyProbek.append(p.dynamiczna ? stan.barwyOkladki() : p.barwy);
    }
    w.barwyProbek.append(w.barwyWlasne);
    w.edytorBarw = paleta.wlasna;
    w.trojki = ustawienia.barwyWlasne();
    // With 3 triples a stored point of 5 becomes 2. With no triples the result is 0, an index that
    // doesn't exist, so users of it must still check the range.
    w.punkt = std::max(0, std::min(model.punkt(), static_cast<int>(w.trojki.size()) - 1));

    w.dostosowanie = maOpcje(w.styl);
    w.dostosujOtwarte = model.dostosujOtwarte();
    w.nazwaStylu = nazwa(w.styl).toUpper();

    const QString pasek = ustawienia.stylPaska();
    const Styl efektywny = stan.stylPaska();
    // The stored text is tested before the effective style: following the widget is a choice of
    // its own, even if the style it leads to has a tile too.
    if (pasek == QLatin1String("widzet")) {
        w.kafelPaska = 0;
    } else if (pasek == QLatin1String("none")) {
        w.kafelPaska = 1;
    } else {
        const auto& style = stylePaska();
        const auto it = std::find(style.begin(), style.end(), efektywny);
        if (it != style.end()) {
            // Indices 0 and 1 are taken by the cases above, so bars, at position 1 in the table,
            // gives 3.
            w.kafelPaska = 2 + static_cast<int>(it - style.begin());
        }
    }
    w.wierszePaska = efektywny != Styl::none;
    w.szerokoscPaska = ustawienia.szerokoscPaska();
    w.barwyPaskaWidzetu = ustawienia.barwyPaska() == BarwyPaska::widzet;

    w.przygaszanieAuto = ustawienia.przygaszanie() == Przygaszanie::auto_;
    const auto& sily = silyPrzygaszenia();
    for (int i = 0; i < static_cast<int>(sily.size()); ++i) {
        // Compared with a tolerance, as the setting need not equal a table entry exactly: 0.545
        // selects 0.55, while 0.5 selects nothing. The entries lie far enough apart for at most
        // one to match.
        if (std::abs(ustawienia.silaPrzygaszenia() - sily[static_cast<std::size_t>(i)]) < 0.01) {
            w.sila = i;
            break;
        }
    }

    w.samaFala = stan.samaFala();
    w.napisUtworu = ustawienia.napisUtworu();
    return w;
}

const std::array<Styl, 5>& stylePaska() {
    // The order matters: wyboryWygladu() derives tile indices from these positions.
    static constexpr std::array<Styl, 5> style{Styl::wave, Styl::bars, Styl::retro, Styl::line,
                                               Styl::led};
    return style;
}

const std::array<double, 3>& silyPrzygaszenia() {
    static constexpr std::array<double, 3> sily{0.3, 0.55, 0.8};
    return sily;
}

QString tytulSily(double sila) {
    // Rounding removes the binary residue of the product: 0.55 * 100 comes out slightly above 55.
    return platforma::liczbaLokalna(zaokraglij(sila * 100), 0) + QLatin1Char('%');
}

bool maOpcje(Styl styl) {
    if (styl == Styl::none) {
        return false;
    }
    const QString klucz = tekstWartosci(styl);
    return std::any_of(Konfig::dostosowanie().begin(), Konfig::dostosowanie().end(),
                       [&](const OpcjaDostosowania& o) { return o.domyslne.contains(klucz); });
}

QList<const OpcjaDostosowania*> opcjeStylu(Styl styl, RodzajOpcji rodzaj) {
    QList<const OpcjaDostosowania*> wynik;
    const QString klucz = tekstWartosci(styl);
    for (const OpcjaDostosowania& o : Konfig::dostosowanie()) {
        if (o.rodzaj == rodzaj && o.domyslne.contains(klucz)) {
            // The list points into the configuration table and copies nothing, so its entries are
            // valid only as long as the table's are.
            wynik.append(&o);
        }
    }
    return wynik;
}

double wartoscSuwakaOpcji(const OpcjaDostosowania& opcja, double v) {
    const double dolna = opcja.zakres.dolna;
    const double gorna = opcja.zakres.gorna;
    // Counts whole steps from the lower bound; the step must not be 0. With range 0.5 to 2 and
    // step 0.1, 1.234 gives 7.34, so 7 steps and 1.2.
    const double k = zaokraglij((v - dolna) / opcja.krok);
    double wynik = dolna + k * opcja.krok;
    // Needed where the range is no whole number of steps: from 0 to 1 by 0.4, v = 1 rounds to 3
    // steps, 1.2, and is brought back to 1.
    wynik = std::max(std::min(wynik, gorna), dolna);
    return zaokraglij(wynik * 10000) / 10000;
}

double wartoscSuwakaBarwy(double v, double gorna) {
    return std::max(0.0, std::min(zaokraglij(v), gorna));
}

QList<QList<double>> zmienionaBarwa(QList<QList<double>> trojki, int punkt, int skladowa,
                                    double wartosc) {
    // An index out of range returns the triples unchanged. They were passed by value, so the
    // caller's list is not touched either way.
    if (punkt >= 0 && punkt < trojki.size() && skladowa >= 0 && skladowa < trojki[punkt].size()) {
        trojki[punkt][skladowa] = wartosc;
    }
    return trojki;
}

QString tekstBarwy(double wartosc, const QString& jednostka) {
    // Cuts the fraction off instead of rounding: 239.7 shows as 239.
    return platforma::liczbaLokalna(std::trunc(wartosc), 0) + jednostka;
}
