#pragma once

// A state object wired to doubles of every service it calls: scripted
// players, a registry, a simulated engine, a cover downloader, an address
// recorder, a test clock and its own settings in a temporary store.

#include "Tandorn/nowplaying/Okladka.h"
#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/settings/Ustawienia.h"
#include "tests/nowplaying/AtrapaSilnika.h"
#include "tests/nowplaying/Atrapy.h"
#include "tests/nowplaying/OdpowiedziOdtwarzaczy.h"
#include "tests/support/PrzechwytDziennika.h"
#include "tests/support/ZegarTestowy.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

class StanTest : public ::testing::Test {
protected:
    StanTest()
        : magazyn(katalog.filePath(QStringLiteral("ustawienia.json"))), ustawienia(magazyn),
          stan(std::make_unique<Stan>(ustawienia, silnik, uslugi)) {
        QObject::connect(stan.get(), &Stan::objectWillChange, [this] { ++ogloszenia; });
    }

    // A player that runs and answers its reading script with this reply.
    void odpowiada(Zrodlo z, const platforma::WynikWykonania& w) {
        rejestr.ustawDziala(zrodlo::identyfikator(z), true);
        uruchamiacz.odpowiadaj(skrypty::odczytu(z), w);
    }
    void gra(Zrodlo z, odpowiedzi::Utwor u) { odpowiada(z, odpowiedzi::wynik(u)); }
    void konczy(Zrodlo z) { rejestr.ustawDziala(zrodlo::identyfikator(z), false); }

    // One poll, waited for until every read it started has been delivered.
    void poll() {
        stan->takt();
        czekajNaOdczyty();
    }
    void czekajNaOdczyty() {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !stan->odtwarzacze().wToku(Zrodlo::spotify) &&
                       !stan->odtwarzacze().wToku(Zrodlo::music);
            },
            5000));
    }
    // Lets queued work (results, short delays) run.
    static void chwila(int ms = 0) { QTest::qWait(ms); }

    // What a Spotify track plays, by default at 30 s of 200 s, playing.
    static odpowiedzi::Utwor utwor(const char* id, double pozycja = 30, bool gra = true) {
        odpowiedzi::Utwor u;
        u.id = QString::fromLatin1(id);
        u.pozycja = pozycja;
        u.stan = gra ? QStringLiteral("playing") : QStringLiteral("paused");
        return u;
    }

    QTemporaryDir katalog;
    ZegarTestowy zegar;
    PrzechwytDziennika dziennik;
    AtrapaUruchamiacza uruchamiacz;
    AtrapaRejestru rejestr;
    AtrapaPobieracza pobieracz;
    RejestratorAdresow adresy;
    AtrapaSilnika silnik;
    platforma::Uslugi uslugi{zegar, rejestr, uruchamiacz, pobieracz, adresy};
    platforma::MagazynUstawien magazyn;
    Ustawienia ustawienia;
    std::unique_ptr<Stan> stan;
    int ogloszenia = 0;
};
