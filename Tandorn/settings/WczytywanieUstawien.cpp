#include "Tandorn/platform/KonwersjeWartosci.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/settings/Barwy.h"
#include "Tandorn/settings/Konfig.h"
#include "Tandorn/settings/WartosciUstawien.h"

#include <cmath>

namespace {

namespace K = KluczeUstawien;

// The elements of a stored array that are numbers, as doubles; other elements are skipped.
QList<double> liczby(const QVariantList& tablica) {
    QList<double> wynik;
    for (const QVariant& element : tablica) {
        if (platforma::jestLiczba(element)) {
            wynik.append(element.toDouble());
        }
    }
    return wynik;
}

// Whether every element of the array is a number (an empty array counts).
bool tylkoLiczby(const QVariantList& tablica) {
    return liczby(tablica).size() == tablica.size();
}

bool wZakresie(double v, double dolna, double gorna) {
    return std::isfinite(v) && dolna <= v && v <= gorna;
}

std::optional<QList<QList<double>>> barwyWlasneZapisane(const platforma::MagazynUstawien& m) {
    QList<QList<double>> trojki;
    for (const QVariant& element : m.arrayForKey(K::barwyWlasne).value_or(QVariantList())) {
        if (element.typeId() == QMetaType::QVariantList && tylkoLiczby(element.toList())) {
            trojki.append(liczby(element.toList()));
        }
    }
    if (trojki.size() != 3) {
        return std::nullopt;
    }
    for (QList<double>& trojka : trojki) {
        if (trojka.size() != 3 || !wZakresie(trojka[0], 0, 360) || !wZakresie(trojka[1], 0, 100) ||
            !wZakresie(trojka[2], 0, 100)) {
            return std::nullopt;
        }
        // Stored triples are whole numbers; std::round takes halves away from zero.
        for (double& v : trojka) {
            v = std::round(v);
        }
    }
    return trojki;
}

std::optional<QList<double>> korektorDbZapisane(const platforma::MagazynUstawien& m) {
    const QList<double> db = liczby(m.arrayForKey(K::korektorDb).value_or(QVariantList()));
    if (db.size() != 11) {
        return std::nullopt;
    }
    for (double v : db) {
        if (!wZakresie(v, -12, 12)) {
            return std::nullopt;
        }
    }
    // Taken as stored, not snapped to half decibels.
    return db;
}

bool jestUstawieniemKorektora(const QString& id) {
    if (id == QLatin1String(Konfig::kUstawienieWlasne)) {
        return true;
    }
    for (const UstawienieKorektora& u : Konfig::korektorUstawienia()) {
        if (u.id == id) {
            return true;
        }
    }
    return false;
}

// The stored object when it is a Boolean; anything else (absent included) is true.
bool logicznaLubPrawda(const platforma::MagazynUstawien& m, const QString& klucz) {
    const QVariant w = m.objectForKey(klucz);
    return w.typeId() == QMetaType::Bool ? w.toBool() : true;
}

} // namespace

WartosciUstawien WartosciUstawien::domyslne() {
    WartosciUstawien w;
    w.paleta = Konfig::palety().front().id;
    for (const QColor& kolor : Konfig::paletaWlasna().barwy) {
        w.barwyWlasne.append(hslZKoloru(kolor));
    }
    w.korektorDb = Konfig::korektorUstawienia().front().db;
    w.korektorUstawienie = Konfig::korektorUstawienia().front().id;
    return w;
}

WartosciUstawien wczytajUstawienia(const platforma::MagazynUstawien& m) {
    WartosciUstawien w = WartosciUstawien::domyslne();
    const auto tekst = [&m](const QString& klucz) { return m.stringForKey(klucz); };

    w.styl = zTekstu<Styl>(tekst(K::styl).value_or(QString())).value_or(Styl::wave);
    // Kept whatever it holds; an id no palette has is resolved only when used.
    w.paleta = tekst(K::paleta).value_or(w.paleta);
    w.tryb = tekst(K::tryb) == u"samaFala" ? Tryb::samaFala : Tryb::odtwarzacz;
    w.przygaszanie = tekst(K::przygaszanie) == u"nigdy" ? Przygaszanie::nigdy : Przygaszanie::auto_;
    // No upper bound: only a value above 0 is kept.
    const double sila = m.doubleForKey(K::silaPrzygaszenia);
    if (sila > 0) {
        w.silaPrzygaszenia = sila;
    }
    w.napisUtworu = logicznaLubPrawda(m, K::napisUtworu);
    w.widoczny = logicznaLubPrawda(m, K::widoczny);
    w.dostosowanie = czysteZmiany(m.dictionaryForKey(K::dostosowanie));
    if (auto barwy = barwyWlasneZapisane(m)) {
        w.barwyWlasne = *barwy;
    }
    const QString stylPaska = tekst(K::stylPaska).value_or(QString());
    if (stylPaska == u"widzet" || zTekstu<Styl>(stylPaska)) {
        w.stylPaska = stylPaska;
    }
    w.barwyPaska =
        tekst(K::barwyPaska) == u"jednobarwna" ? BarwyPaska::jednobarwna : BarwyPaska::widzet;
    const QString szerokosc = tekst(K::szerokoscPaska).value_or(QString());
    w.szerokoscPaska = szerokosc == u"waska"     ? SzerokoscPaska::waska
                       : szerokosc == u"szeroka" ? SzerokoscPaska::szeroka
                                                 : SzerokoscPaska::zwykla;
    w.korektor = m.boolForKey(K::korektor);
    // Invalid gains are replaced by the first preset's, and then so is the preset
    // id, whatever is stored, so the two never disagree.
    if (auto db = korektorDbZapisane(m)) {
        w.korektorDb = *db;
        const QString ustawienie = tekst(K::korektorUstawienie).value_or(QString());
        if (jestUstawieniemKorektora(ustawienie)) {
            w.korektorUstawienie = ustawienie;
        }
    }
    return w;
}

QVariantList doZapisu(const QList<double>& liczby) {
    QVariantList wynik;
    for (double v : liczby) {
        wynik.append(v);
    }
    return wynik;
}

QVariantList doZapisu(const QList<QList<double>>& trojki) {
    QVariantList wynik;
    for (const QList<double>& trojka : trojki) {
        wynik.append(QVariant(doZapisu(trojka)));
    }
    return wynik;
}
