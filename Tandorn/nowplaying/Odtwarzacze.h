#pragma once

#include "Tandorn/nowplaying/Polecenie.h"
#include "Tandorn/nowplaying/WatekSkryptow.h"
#include "Tandorn/nowplaying/WynikOdczytu.h"
#include "Tandorn/platform/RejestrAplikacji.h"
#include "Tandorn/platform/Zegar.h"

#include <QImage>
#include <QObject>
#include <QSet>

#include <functional>
#include <optional>

// The only place that talks to the players: reads their state, sends them
// commands and fetches Music's cover, every script on the script thread and
// every outcome back on the main thread. Main thread only; every call returns
// at once.
class Odtwarzacze {
public:
    // The script runner, the registry and the clock outlive this object; its
    // script thread is joined in its destructor, before any of them can go.
    Odtwarzacze(platforma::UruchamiaczSkryptow& uruchamiacz,
                const platforma::RejestrAplikacji& rejestr, const platforma::Zegar& zegar);

    // Reads a player unless its previous read is still outstanding (then
    // nothing happens and `potem` is not called for this request).
    void odczytaj(Zrodlo z, std::function<void(WynikOdczytu)> potem);
    // Sends a command to a running player; for a player that does not run, or
    // a seek that cannot be written, nothing is sent and `potem` is not called.
    // Otherwise `potem` (when given) runs after the script, whatever its outcome.
    void polecenie(Zrodlo z, const Polecenie& p, std::function<void()> potem = {});
    // Music's current cover; `potem` always gets an image or nothing. One
    // cover is fetched at a time: a request made meanwhile waits, and a later
    // one replaces it (the replaced one gets nothing at once), so a player
    // that changes its track faster than its cover loads costs one load at a
    // time and the last cover asked for still comes.
    using PotemOkladki = std::function<void(std::optional<QImage>)>;
    void okladkaMusic(PotemOkladki potem);

    bool wToku(Zrodlo z) const { return wToku_.contains(z); }
    const WatekSkryptow& watek() const { return watek_; }

private:
    // Hands work to the main thread. Results still queued when this object
    // goes are dropped with it; the script thread is joined first (member order).
    void naGlownym(std::function<void()> praca);
    // On the main thread, when the cover in flight has been handed over.
    void poOkladce();

    const platforma::RejestrAplikacji& rejestr_;
    const platforma::Zegar& zegar_;
    QObject kontekst_;
    QSet<Zrodlo> wToku_;
    bool okladkaWToku_ = false;
    PotemOkladki czekajacaOkladka_;
    WatekSkryptow watek_;
};
