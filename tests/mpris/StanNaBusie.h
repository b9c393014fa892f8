#pragma once

#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/platform/OtwieranieAdresow.h"
#include "Tandorn/platform/PobieranieObrazow.h"
#include "Tandorn/platform/Uslugi.h"
#include "Tandorn/platform/mpris/RejestrMpris.h"
#include "Tandorn/platform/mpris/UruchamiaczMpris.h"
#include "Tandorn/settings/Ustawienia.h"
#include "tests/nowplaying/AtrapaSilnika.h"

#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// The state object over a registry of the private bus: a script runner of
// its own for the state's script thread, the desktop's cover and address
// services, a simulated engine and settings in a folder of their own. Goes
// before the registry it was given.
class StanNaBusie {
    // The state's runner, counting the player reads and cover loads it carries out.
    class LiczaceSkrypty final : public platforma::UruchamiaczSkryptow {
    public:
        explicit LiczaceSkrypty(platforma::UruchamiaczSkryptow& wlasciwe) : wlasciwe_(wlasciwe) {}
        std::unique_ptr<platforma::Skrypt> utworz(const QString& zrodlo) override;
        std::atomic<int> odczyty{0};
        std::atomic<int> okladki{0};

    private:
        platforma::UruchamiaczSkryptow& wlasciwe_;
    };

public:
    explicit StanNaBusie(platforma::mpris::RejestrMpris& rejestr);
    ~StanNaBusie();
    StanNaBusie(const StanNaBusie&) = delete;
    StanNaBusie& operator=(const StanNaBusie&) = delete;

    Stan& stan() { return *stan_; }
    AtrapaSilnika& silnik() { return silnik_; }
    // Player reads carried out for the state so far.
    int odczyty() const { return liczace_.odczyty.load(); }
    // Music covers loaded for the state so far.
    int okladki() const { return liczace_.okladki.load(); }

    // Waits until the state publishes a Music reading for which `warunek` holds.
    bool czekajNaMusic(const std::function<bool(const Odczyt&)>& warunek);

private:
    QTemporaryDir katalog_;
    platforma::mpris::UruchamiaczMpris skrypty_;
    LiczaceSkrypty liczace_{skrypty_};
    platforma::PobieraczSieciowy obrazy_;
    platforma::OtwieraczPulpitu adresy_;
    std::optional<platforma::Uslugi> uslugi_;
    AtrapaSilnika silnik_;
    std::unique_ptr<platforma::MagazynUstawien> magazyn_;
    std::unique_ptr<Ustawienia> ustawienia_;
    std::unique_ptr<Stan> stan_;
};
