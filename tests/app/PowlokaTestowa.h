/*
 * Builds the objects the shell tests work on and catches their outward calls in plain lists
 * instead of acting on them. The fixture's members are created in the order they are declared,
 * each from earlier ones: folder, store, settings, state, then the version check. The recorder
 * hands out callbacks that write back into itself, so a test triggers something and then reads
 * what was noted.
 */
#pragma once

// The menu and popover tests' world: settings in a temporary store, the state
// on a simulated engine, a version check pointed at a closed local port, a
// login item in a temporary home, and recorders for everything the menu asks
// of the rest of the shell.

#include "Tandorn/app/Aktualizacje.h"
#include "Tandorn/app/ElementLogowania.h"
#include "Tandorn/app/MenuPowloki.h"
#include "Tandorn/app/Serwer.h"
#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/platform/OtwieranieAdresow.h"
#include "Tandorn/settings/Ustawienia.h"
#include "tests/app/CzasTestowy.h"
#include "tests/nowplaying/AtrapaSilnika.h"
#include "tests/nowplaying/UslugiTestowe.h"

#include <QSizeF>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class ZapisAdresow final : public platforma::OtwieraczAdresow {
public:
    // Reports success without opening anything, so the caller takes its normal path.
    bool otworz(const QUrl& adres) override {
        otwarte.push_back(adres);
        return true;
    }
    std::vector<QUrl> otwarte;
};

// What the menu asked of the delegate, in order.
struct ZapisPowloki {
    QStringList wywolania;
    QSizeF rozmiar;
    QWidget* kotwica = nullptr;
    QWidget widok;
    QWidget przycisk;
    bool przyciskWidoczny = true;

    // Each callback holds a pointer to this record, which must therefore stay in place as long as
    // the callbacks are in use. The two that return widgets only answer and leave no entry in the
    // list.
    DzialaniaPowloki dzialania() {
        DzialaniaPowloki d;
        d.poZmianieStanu = [this] { wywolania << QStringLiteral("poZmianieStanu"); };
        d.ustawPierwszaSesja = [this] { wywolania << QStringLiteral("pierwszaSesja"); };
        d.widok = [this] { return &widok; };
        // Clearing the flag makes the button count as absent, even after the callbacks were handed
        // out, because it is read at each call.
        d.przyciskKorektora = [this] { return przyciskWidoczny ? &przycisk : nullptr; };
        d.pokazPanel = [this](QWidget* k) {
            kotwica = k;
            wywolania << QStringLiteral("pokazPanel");
        };
        d.pokazKorektor = [this](QWidget* k) {
            kotwica = k;
            wywolania << QStringLiteral("pokazKorektor");
        };
        d.ustawRozmiar = [this](QSizeF r) {
            rozmiar = r;
            wywolania << QStringLiteral("ustawRozmiar");
        };
        d.przelaczJedenPulpit = [this] { wywolania << QStringLiteral("przelaczJedenPulpit"); };
        d.zakoncz = [this] { wywolania << QStringLiteral("zakoncz"); };
        return d;
    }
};

class PowlokaTest : public ::testing::Test {
protected:
    PowlokaTest() {
        // Members exist before the constructor body runs, so the version check can already be
        // given its recorder.
        aktualizacje->ustawOtworzAdres([this](const QUrl& a) { pobrania << a; });
    }

    // Static because it runs inside a member's initialiser and needs nothing from the fixture.
    static KonfiguracjaAktualizacji bezSieci() {
        KonfiguracjaAktualizacji k;
        k.adresPliku = QStringLiteral("https://127.0.0.1:1/version.json");
        k.domeny = {QStringLiteral("tandorn.app")};
        k.wersjaSystemu = QStringLiteral("14.2.0");
        return k;
    }

    // A newer release known to the version check.
    void znanaAktualizacja() {
        magazyn.setString(QStringLiteral("2.0.0"), QStringLiteral("aktualizacje.wersja"));
        magazyn.setString(QStringLiteral("https://tandorn.app/download/2.0.0"),
                          QStringLiteral("aktualizacje.adres"));
        // Both values have to be in the store before this reads them back.
        aktualizacje->wczytaj();
    }

    // Declared first and so removed last: the store's file keeps its folder for the store's whole
    // life.
    QTemporaryDir katalog;
    platforma::MagazynUstawien magazyn{katalog.filePath(QStringLiteral("ustawienia.json"))};
    Ustawienia ustawienia{magazyn};
    AtrapaSilnika silnik;
    UslugiTestowe uslugi;
    Stan stan{ustawienia, silnik, uslugi};
    Serwer serwer;
    std::unique_ptr<Aktualizacje> aktualizacje =
        std::make_unique<Aktualizacje>(magazyn, serwer, uslugi.zegar, bezSieci());
    QList<QUrl> pobrania;
    ElementLogowania logowanie{katalog.filePath(QStringLiteral("config")),
                               QStringLiteral("/opt/tandorn/bin/tandorn")};
    ZapisAdresow adresy;
    CzasTestowy czas;
    ZapisPowloki powloka;
};
