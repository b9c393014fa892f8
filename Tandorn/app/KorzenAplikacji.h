#pragma once

#include "Tandorn/app/Aktualizacje.h"
#include "Tandorn/app/Platforma.h"
#include "Tandorn/app/Serwer.h"
#include "Tandorn/engine/SilnikFali.h"
#include "Tandorn/nowplaying/SilnikStanu.h"
#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/platform/SygnalyZakonczenia.h"
#include "Tandorn/settings/Ustawienia.h"

#include <memory>

// The composition root: the one place that makes the application's long-lived
// objects, hands each the services it uses, and destroys them.
//
// Made once, on the main thread, after the QApplication and before any window:
//     KorzenAplikacji korzen;            // the Linux services (PlatformaLinux)
//     KorzenAplikacji korzen(platforma); // tests: a Platforma of doubles
// Construction order (each object only uses what was made before it):
//   1. the platform: clock, running-applications registry, script runner,
//      cover downloader, address opener (platforma::Uslugi) and the audio
//      hardware;
//   2. the user-defaults store (MagazynUstawien) and `Ustawienia` over it;
//   3. the version check's HTTPS client (`Serwer`);
//   4. the sound engine (`TDSilnik`) on the platform's hardware and clock;
//   5. `Stan` (settings, engine, services); its player script thread starts;
//   6. `Aktualizacje` (store, client, clock).
// Nothing is started here: the shell calls stan().start() and
// aktualizacje().start() once its windows exist. Wave views read the levels
// they are given: the widget's reads Stan::poziomyFali; any other (the
// status-bar wave) gets stan().poziomyFali or TDWidokFali::zSilnika(silnik())
// and the clock uslugi().zegar.
//
// The Linux constructor also turns SIGTERM, SIGINT and SIGHUP into an
// orderly quit: the settings are written at once, then the event loop ends
// and main returns, which runs the teardown below. The settings store writes
// behind (within half a second of a change) and once more when destroyed.
//
// Teardown is the reverse, by member order: the shell's own objects (windows,
// tray item, the views reading the engine) must be gone first; then
// `Aktualizacje`, then `Stan`, whose destructor joins the script thread (a
// script still running finishes within its player's bounded wait) before the
// script runner can go; then the engine, whose taps give the players' streams
// back; then the client, the settings and the store; the platform last. No
// object here is reachable through a process-wide pointer, so nothing can use
// one of them after it is gone; the one exception, the store's exit hook
// (which writes it should the process end through exit() instead, as Qt's
// X11 platform does when the X server goes away), forgets the store when it
// is destroyed.
class KorzenAplikacji {
public:
    // On Linux's own services, with the settings in $XDG_CONFIG_HOME/Tandorn/.
    KorzenAplikacji();
    // On the given services (tests) and settings file.
    KorzenAplikacji(std::unique_ptr<Platforma> platforma, const QString& plikUstawien,
                    UstawieniaSerwera ustawieniaSerwera = {},
                    KonfiguracjaAktualizacji konfiguracja = KonfiguracjaAktualizacji::domyslna());
    ~KorzenAplikacji();
    KorzenAplikacji(const KorzenAplikacji&) = delete;
    KorzenAplikacji& operator=(const KorzenAplikacji&) = delete;

    Platforma& platforma() { return *platforma_; }
    const platforma::Uslugi& uslugi() const { return platforma_->uslugi(); }
    platforma::MagazynUstawien& magazyn() { return magazyn_; }
    Ustawienia& ustawienia() { return ustawienia_; }
    Serwer& serwer() { return serwer_; }
    TDSilnik& silnik() { return silnik_; }
    Stan& stan() { return stan_; }
    Aktualizacje& aktualizacje() { return aktualizacje_; }

private:
    std::unique_ptr<Platforma> platforma_;
    platforma::MagazynUstawien magazyn_;
    Ustawienia ustawienia_;
    Serwer serwer_;
    TDSilnik silnik_;
    AdapterSilnika<TDSilnik> silnikStanu_;
    Stan stan_;
    Aktualizacje aktualizacje_;
    std::unique_ptr<platforma::SygnalyZakonczenia> sygnaly_;
};
