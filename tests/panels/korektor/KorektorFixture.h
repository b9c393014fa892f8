#pragma once

// The equalizer panel's logic over its own settings (in a temporary store), a
// state object with a recording engine, a panel model whose caption hide runs
// by a test clock, and the panel made of them.

#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/panels/ModelKorektora.h"
#include "Tandorn/panels/PanelKorektora.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/settings/Ustawienia.h"
#include "tests/nowplaying/AtrapaSilnika.h"
#include "tests/nowplaying/UslugiTestowe.h"
#include "tests/panels/korektor/OdroczenieTestowe.h"
#include "tests/support/ZegarTestowy.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Holds the user's locale for a test and restores the previous one.
class Lokalny {
public:
    explicit Lokalny(const QLocale& l) : poprzedni_(QLocale()) { QLocale::setDefault(l); }
    ~Lokalny() { QLocale::setDefault(poprzedni_); }

private:
    QLocale poprzedni_;
};

class KorektorTest : public ::testing::Test {
protected:
    KorektorTest()
        : lokalny(QLocale(QLocale::English, QLocale::UnitedStates)),
          magazyn(katalog.filePath(QStringLiteral("ustawienia.json"))), ustawienia(magazyn),
          stan(ustawienia, silnik, uslugi),
          model(zrobOdroczenie()), panel{stan, ustawienia, model} {
        // The engine runs, so the equalizer really works once asked for.
        silnik.uruchom();
    }

    // Moves the test clock and runs the hide if its moment came.
    void uplyw(double sekundy) {
        zegar.przesun(sekundy);
        chowanie->sprawdz();
    }

    // The value the settings store holds under a key, as the next start reads it.
    QVariant zapisane(const char* klucz) {
        magazyn.zapiszTeraz();
        platforma::MagazynUstawien swiezy(magazyn.sciezka());
        return swiezy.objectForKey(QString::fromLatin1(klucz));
    }

    static QList<double> plasko() { return QList<double>(11, 0.0); }
    static const UstawienieKorektora& ustawienieKorektora(const char* id) {
        for (const UstawienieKorektora& u : Konfig::korektorUstawienia()) {
            if (u.id == QLatin1String(id)) {
                return u;
            }
        }
        throw std::out_of_range(id);
    }

    Lokalny lokalny;
    QTemporaryDir katalog;
    AtrapaSilnika silnik;
    UslugiTestowe uslugi;
    ZegarTestowy& zegar = uslugi.zegar;
    platforma::MagazynUstawien magazyn;
    Ustawienia ustawienia;
    Stan stan;
    OdroczenieTestowe* chowanie = nullptr;
    ModelKorektora model;
    PanelKorektora panel;

private:
    std::unique_ptr<Odroczenie> zrobOdroczenie() {
        auto o = std::make_unique<OdroczenieTestowe>(zegar);
        chowanie = o.get();
        return o;
    }
};
