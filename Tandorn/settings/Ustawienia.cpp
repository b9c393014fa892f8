/*
 * Keeps the settings in memory and writes each change through to the store. The setters differ
 * only in the field, key and stored form they pass to przypisz(). The geometry values are not held
 * in memory: they go straight to and from the store, without a signal.
 */
#include "Tandorn/settings/Ustawienia.h"

#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/platform/TekstGeometrii.h"

#include <algorithm>
#include <cmath>

namespace K = KluczeUstawien;

// The store is held by reference, so it must outlive this object.
Ustawienia::Ustawienia(platforma::MagazynUstawien& magazyn, QObject* parent)
    : QObject(parent), d_(magazyn), w_(wczytajUstawienia(magazyn)) {}

// The new value and its stored form are both made before the signal goes out, so a slot that runs
// during it cannot alter what is assigned.
template <typename T>
void Ustawienia::przypisz(T& pole, T wartosc, const QString& klucz, const QVariant& zapis) {
    // Observers hear of the change before it happens and read the new value later.
    Q_EMIT objectWillChange();
    pole = std::move(wartosc);
    d_.setObject(zapis, klucz);
}

// Enums are stored as their text value, which loading turns back into the enum.
void Ustawienia::setStyl(Styl v) {
    przypisz(w_.styl, v, K::styl, tekstWartosci(v));
}
void Ustawienia::setPaleta(const QString& v) {
    przypisz(w_.paleta, v, K::paleta, v);
}
void Ustawienia::setTryb(Tryb v) {
    przypisz(w_.tryb, v, K::tryb, tekstWartosci(v));
}
void Ustawienia::setPrzygaszanie(Przygaszanie v) {
    przypisz(w_.przygaszanie, v, K::przygaszanie, tekstWartosci(v));
}
// No range is checked here, but a value not above 0 is replaced by 0.55 at the next load.
void Ustawienia::setSilaPrzygaszenia(double v) {
    przypisz(w_.silaPrzygaszenia, v, K::silaPrzygaszenia, v);
}
void Ustawienia::setNapisUtworu(bool v) {
    przypisz(w_.napisUtworu, v, K::napisUtworu, v);
}
void Ustawienia::setWidoczny(bool v) {
    przypisz(w_.widoczny, v, K::widoczny, v);
}
void Ustawienia::setDostosowanie(const Dostosowanie& v) {
    przypisz(w_.dostosowanie, v, K::dostosowanie, doZapisu(v));
}
void Ustawienia::setBarwyWlasne(const QList<QList<double>>& v) {
    przypisz(w_.barwyWlasne, v, K::barwyWlasne, doZapisu(v));
}
void Ustawienia::setStylPaska(const QString& v) {
    przypisz(w_.stylPaska, v, K::stylPaska, v);
}
void Ustawienia::setBarwyPaska(BarwyPaska v) {
    przypisz(w_.barwyPaska, v, K::barwyPaska, tekstWartosci(v));
}
void Ustawienia::setSzerokoscPaska(SzerokoscPaska v) {
    przypisz(w_.szerokoscPaska, v, K::szerokoscPaska, tekstWartosci(v));
}
void Ustawienia::setKorektor(bool v) {
    przypisz(w_.korektor, v, K::korektor, v);
}
// The list is taken as given. Loading keeps it only with exactly eleven gains within -12...12, and
// otherwise resets the preset id too.
void Ustawienia::setKorektorDb(const QList<double>& v) {
    przypisz(w_.korektorDb, v, K::korektorDb, doZapisu(v));
}
void Ustawienia::setKorektorUstawienie(const QString& v) {
    przypisz(w_.korektorUstawienie, v, K::korektorUstawienie, v);
}

std::optional<QRectF> Ustawienia::ramka() const {
    const auto tekst = d_.stringForKey(K::ramka);
    if (!tekst) {
        return std::nullopt;
    }
    const QRectF r = platforma::prostokatZTekstu(*tekst);
    return r.width() > 0 ? std::optional(r) : std::nullopt;
}

std::optional<QSizeF> Ustawienia::poprzedniRozmiar() const {
    const auto tekst = d_.stringForKey(K::poprzedniRozmiar);
    if (!tekst) {
        return std::nullopt;
    }
    const QSizeF r = platforma::rozmiarZTekstu(*tekst);
    return r.width() > 0 ? std::optional(r) : std::nullopt;
}

void Ustawienia::setWysokoscZFala(std::optional<double> wysokosc) {
    if (wysokosc) {
        d_.setDouble(*wysokosc, K::wysokoscZFala);
    } else {
        // The shell reads a value not above 0 as none.
        d_.setInteger(0, K::wysokoscZFala);
    }
}

void Ustawienia::ustawPasmo(int indeks, double wartosc) {
    // A value that is not a number cannot be snapped; it would break the finite-gains rule.
    if (indeks < 0 || indeks >= w_.korektorDb.size() || std::isnan(wartosc)) {
        return;
    }
    // Doubling, rounding and halving snaps to half steps: 3.3 becomes 6.6, then 7, then 3.5.
    // Clamping comes last, so 14 and infinity both end at 12.
    const double g = std::clamp(std::round(wartosc * 2.0) / 2.0, -12.0, 12.0);
    // Half steps are exact in binary, so plain equality works. A loaded gain may lie off the grid:
    // with 3.3 in place, passing 3.3 still stores 3.5.
    if (g == w_.korektorDb[indeks]) {
        return;
    }
    // Changing a copy keeps the old gains readable while the signal is sent.
    QList<double> db = w_.korektorDb;
    db[indeks] = g;
    setKorektorDb(db);
    // This is a second assignment with its own signal, during which the new gains already stand
    // beside the old preset id.
    setKorektorUstawienie(QLatin1String(Konfig::kUstawienieWlasne));
}
