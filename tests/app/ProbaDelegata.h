#pragma once

// The shell's delegate over a real state object whose services are doubles:
// a simulated engine, no players, a version check pointed nowhere, a test
// clock and its own settings in a temporary store. Windows are on the
// offscreen platform.

#include "Tandorn/app/Aktualizacje.h"
#include "Tandorn/app/Delegat.h"
#include "Tandorn/app/Kompozytor.h"
#include "Tandorn/app/Serwer.h"
#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/settings/Ustawienia.h"
#include "Tandorn/widget/OknoWidzetu.h"
#include "Tandorn/widget/WidokWidzetu.h"
#include "tests/nowplaying/AtrapaSilnika.h"
#include "tests/nowplaying/UslugiTestowe.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

class DelegatTest : public ::testing::Test {
protected:
    DelegatTest() : magazyn(katalog.filePath(QStringLiteral("ustawienia.json"))) {}

    // A launch: the objects the application makes, then the delegate's start-up.
    void uruchom() {
        ustawienia = std::make_unique<Ustawienia>(magazyn);
        stan = std::make_unique<Stan>(*ustawienia, silnik, uslugi);
        aktualizacje =
            std::make_unique<Aktualizacje>(magazyn, serwer, zegar, KonfiguracjaAktualizacji{});
        delegat = std::make_unique<Delegat>(*stan, *ustawienia, *aktualizacje, zegar, kompozytor);
        delegat->czesci.utworzElementStatusu = [this] { kroki.push_back("element"); };
        delegat->czesci.odswiezPasek = [this] { kroki.push_back("pasek"); };
        delegat->czesci.zamknijPopover = [this] { kroki.push_back("popover"); };
        delegat->poUruchomieniu();
    }
    // The process ends (nothing is torn down in the application; here, in order).
    void zakoncz() {
        delegat.reset();
        aktualizacje.reset();
        stan.reset();
        ustawienia.reset();
        kroki.clear();
    }
    void poPowitaniu() {
        magazyn.setBool(true, QString::fromLatin1(Delegat::kPowitanieZakonczone));
    }

    // The state polls: its 1 s timer runs.
    bool odpytuje() const {
        for (const QTimer* t : stan->findChildren<QTimer*>()) {
            if (t->interval() == 1000 && t->isActive()) {
                return true;
            }
        }
        return false;
    }
    // The view resizes a shown window with a short animation, timed by the
    // test clock: moves the clock until the window has the size (or 2 s passed).
    bool rozmiarPoAnimacji(QSize rozmiar) {
        return QTest::qWaitFor(
            [&] {
                zegar.przesun(0.05);
                return delegat->okno()->size() == rozmiar;
            },
            2000);
    }
    // Lets queued deliveries run.
    static void chwila() { QTest::qWait(20); }

    QTemporaryDir katalog;
    UslugiTestowe uslugi;
    ZegarTestowy& zegar = uslugi.zegar;
    AtrapaSilnika silnik;
    platforma::MagazynUstawien magazyn;
    Serwer serwer;
    Kompozytor kompozytor;
    std::unique_ptr<Ustawienia> ustawienia;
    std::unique_ptr<Stan> stan;
    std::unique_ptr<Aktualizacje> aktualizacje;
    std::unique_ptr<Delegat> delegat;
    std::vector<std::string> kroki;
};
