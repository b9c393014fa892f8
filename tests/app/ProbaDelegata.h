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
#include "tests/nowplaying/AtrapaSilnika.h"
#include "tests/support/ZegarTestowy.h"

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
        stan = std::make_unique<Stan>(*ustawienia, silnik);
        aktualizacje = std::make_unique<Aktualizacje>(magazyn, serwer, KonfiguracjaAktualizacji{});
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
    // Lets queued deliveries run.
    static void chwila() { QTest::qWait(20); }

    QTemporaryDir katalog;
    ZegarTestowy zegar;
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
