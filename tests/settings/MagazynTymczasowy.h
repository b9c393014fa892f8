#pragma once

#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/settings/Ustawienia.h"

#include <QDebug>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

// Readable QVariants in test failures.
inline void PrintTo(const QVariant& v, std::ostream* os) {
    QString tekst;
    QDebug(&tekst) << v;
    *os << tekst.toStdString();
}

// A user-defaults store in a temporary folder, with the settings object over it.
class MagazynTymczasowy {
public:
    MagazynTymczasowy() : magazyn_(std::make_unique<platforma::MagazynUstawien>(sciezka())) {}

    QString sciezka() const { return katalog_.filePath(QStringLiteral("ustawienia.json")); }
    platforma::MagazynUstawien& magazyn() { return *magazyn_; }

    // Stores a value as a previous run left it; an invalid QVariant leaves the key absent.
    void zapisz(const QString& klucz, const QVariant& wartosc) {
        if (wartosc.isValid()) {
            magazyn_->setObject(wartosc, klucz);
        }
    }

    // A settings object as at start-up: a fresh store over the same file, then loading.
    Ustawienia& uruchom() {
        // The previous run ends first: its store writes what it still holds.
        ustawienia_.reset();
        magazyn_.reset();
        magazyn_ = std::make_unique<platforma::MagazynUstawien>(sciezka());
        ustawienia_ = std::make_unique<Ustawienia>(*magazyn_);
        return *ustawienia_;
    }

    // The file once everything is written.
    QByteArray plik() {
        magazyn_->zapiszTeraz();
        QFile f(sciezka());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir katalog_;
    std::unique_ptr<platforma::MagazynUstawien> magazyn_;
    std::unique_ptr<Ustawienia> ustawienia_;
};

// A property in its stored form, read from the object (not from the store).
inline QVariant formaZapisu(const Ustawienia& u, const QString& klucz) {
    namespace K = KluczeUstawien;
    if (klucz == K::styl)
        return tekstWartosci(u.styl());
    if (klucz == K::paleta)
        return u.paleta();
    if (klucz == K::tryb)
        return tekstWartosci(u.tryb());
    if (klucz == K::przygaszanie)
        return tekstWartosci(u.przygaszanie());
    if (klucz == K::silaPrzygaszenia)
        return u.silaPrzygaszenia();
    if (klucz == K::napisUtworu)
        return u.napisUtworu();
    if (klucz == K::widoczny)
        return u.widoczny();
    if (klucz == K::dostosowanie)
        return doZapisu(u.dostosowanie());
    if (klucz == K::barwyWlasne)
        return doZapisu(u.barwyWlasne());
    if (klucz == K::stylPaska)
        return u.stylPaska();
    if (klucz == K::barwyPaska)
        return tekstWartosci(u.barwyPaska());
    if (klucz == K::szerokoscPaska)
        return tekstWartosci(u.szerokoscPaska());
    if (klucz == K::korektor)
        return u.korektor();
    if (klucz == K::korektorDb)
        return doZapisu(u.korektorDb());
    if (klucz == K::korektorUstawienie)
        return u.korektorUstawienie();
    return {};
}
