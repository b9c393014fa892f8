#pragma once

#include "Tandorn/platform/mpris/RejestrMpris.h"
#include "Tandorn/platform/mpris/UruchamiaczMpris.h"
#include "tests/mpris/BusSesji.h"
#include "tests/mpris/GospodarzOdtwarzacza.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// QString in test failures as text.
inline void PrintTo(const QString& tekst, std::ostream* os) {
    *os << '"' << tekst.toStdString() << '"';
}

// A registry and a runner on the private session bus, with helpers that run
// scripts the way the script thread does (off the main thread, with the main
// loop turning meanwhile).
class SrodowiskoMpris : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes and executes a script on a thread of its own; the main loop keeps
    // running until the script's outcome is there.
    platforma::WynikWykonania wykonaj(const QString& tekst);

    // Launches a test player and waits until the registry addresses it for its role.
    std::unique_ptr<GospodarzOdtwarzacza>
    uruchom(const QString& nazwa, const QVariantMap& wlasciwosci,
            GospodarzOdtwarzacza::Opis opis = GospodarzOdtwarzacza::Opis::pelny);
    // Waits until the addressed name of the role is `nazwa` (empty: none).
    bool czekajNaAdres(platforma::mpris::Rola rola, const QString& nazwa);

    std::unique_ptr<platforma::mpris::RejestrMpris> rejestr;
    std::unique_ptr<platforma::mpris::UruchamiaczMpris> uruchamiacz;
};

// A reply as readable text, item by item: "t:playing", "r:83.5", "b:true", "i:46", "d:<n bytes>".
QString opisOdpowiedzi(const platforma::WynikWykonania& wynik);

// The command text for a bundle identifier.
QString polecenie(const char* identyfikator, const QString& czesc);
