#pragma once

#include "Tandorn/settings/Wyliczenia.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platforma {
class MagazynUstawien;
}

// Per style (text value), per option id: the user's deviations from the drawing-option defaults.
using Dostosowanie = QMap<QString, QMap<QString, double>>;

// The fifteen persisted settings as plain values, each starting at its default.
struct WartosciUstawien {
    Styl styl = Styl::wave;
    QString paleta;
    Tryb tryb = Tryb::odtwarzacz;
    Przygaszanie przygaszanie = Przygaszanie::auto_;
    double silaPrzygaszenia = 0.55;
    bool napisUtworu = true;
    bool widoczny = true;
    Dostosowanie dostosowanie;
    QList<QList<double>> barwyWlasne;
    QString stylPaska = QStringLiteral("widzet");
    BarwyPaska barwyPaska = BarwyPaska::widzet;
    SzerokoscPaska szerokoscPaska = SzerokoscPaska::zwykla;
    bool korektor = false;
    QList<double> korektorDb;
    QString korektorUstawienie;

    // The defaults, including those that come from the constant tables.
    static WartosciUstawien domyslne();
};

// The store keys of the properties and of the geometry values.
namespace KluczeUstawien {
inline const QString styl = QStringLiteral("styl");
inline const QString paleta = QStringLiteral("paleta");
inline const QString tryb = QStringLiteral("tryb");
inline const QString przygaszanie = QStringLiteral("przygaszanie");
inline const QString silaPrzygaszenia = QStringLiteral("przygaszanie.alfa");
inline const QString napisUtworu = QStringLiteral("napisUtworu");
inline const QString widoczny = QStringLiteral("widoczny");
inline const QString dostosowanie = QStringLiteral("dostosowanie");
inline const QString barwyWlasne = QStringLiteral("barwyWlasne");
inline const QString stylPaska = QStringLiteral("pasek.styl");
inline const QString barwyPaska = QStringLiteral("pasek.barwy");
inline const QString szerokoscPaska = QStringLiteral("pasek.szerokosc");
inline const QString korektor = QStringLiteral("korektor");
inline const QString korektorDb = QStringLiteral("korektor.db");
inline const QString korektorUstawienie = QStringLiteral("korektor.ustawienie");
inline const QString ramka = QStringLiteral("ramka");
inline const QString poprzedniRozmiar = QStringLiteral("poprzedniRozmiar");
inline const QString wysokoscZFala = QStringLiteral("wysokoscZFala");
} // namespace KluczeUstawien

// Reads and validates every stored setting; anything missing, mistyped or out of
// range is replaced by its default. Nothing is logged and nothing written back.
WartosciUstawien wczytajUstawienia(const platforma::MagazynUstawien& magazyn);

// The drawing-option overrides as stored ("dostosowanie"), cleaned: only valid
// values of options that apply to a style, differing from the style's default,
// and no empty inner map.
Dostosowanie czysteZmiany(const std::optional<QVariantMap>& zapisane);

// The stored forms of two properties (shared by loading tests and the writers).
QVariantMap doZapisu(const Dostosowanie& dostosowanie);
QVariantList doZapisu(const QList<double>& liczby);
QVariantList doZapisu(const QList<QList<double>>& trojki);
