#pragma once

#include "Tandorn/nowplaying/Polecenie.h"
#include "Tandorn/nowplaying/WatekSkryptow.h"
#include "Tandorn/nowplaying/WynikOdczytu.h"
#include "Tandorn/platform/OpoznionaPraca.h"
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
    // Music's cover loads start at least this far apart. Half a second: a
    // lone track change still shows its cover at once, and a player changing
    // its track hundreds of times a second costs at most two loads a second,
    // each of which can mean reading and decoding a 20 MB picture.
    static constexpr double kOdstepOkladek = 0.5;

    // The script runner, the registry and the clock outlive this object; its
    // script thread is joined in its destructor, before any of them can go.
    Odtwarzacze(platforma::UruchamiaczSkryptow& uruchamiacz,
                const platforma::RejestrAplikacji& rejestr, const platforma::Zegar& zegar,
                double odstepOkladek = kOdstepOkladek);

    // Reads a player unless its previous read is still outstanding (then
    // nothing happens and `potem` is not called for this request).
    void odczytaj(Zrodlo z, std::function<void(WynikOdczytu)> potem);
    // Sends a command to a running player; for a player that does not run, or
    // a seek that cannot be written, nothing is sent and `potem` is not called.
    // Otherwise `potem` (when given) runs after the script, whatever its outcome.
    void polecenie(Zrodlo z, const Polecenie& p, std::function<void()> potem = {});
    // Music's current cover; `potem` always gets an image or nothing. One
    // cover is fetched at a time and loads start at least the cover spacing
    // apart: a request made meanwhile waits, and a later one replaces it (the
    // replaced one gets nothing at once), so a player that changes its track
    // faster than that costs one load per spacing and the last cover asked
    // for still comes. The same bytes as the last cover's are not decoded
    // again: they give the same image (QImage::cacheKey equal).
    using PotemOkladki = std::function<void(std::optional<QImage>)>;
    void okladkaMusic(PotemOkladki potem);
    // Ends the spacing after the last load now (tests step through it this way).
    void zakonczOdstepOkladekTeraz() { poOkladkach_.wykonajTeraz(); }

    bool wToku(Zrodlo z) const { return wToku_.contains(z); }
    const WatekSkryptow& watek() const { return watek_; }

private:
    // Hands work to the main thread. Results still queued when this object
    // goes are dropped with it; the script thread is joined first (member order).
    void naGlownym(std::function<void()> praca);
    // On the main thread, when the cover in flight has been handed over.
    void poOkladce();
    // Starts the cover waiting, when nothing holds it back any more.
    void nastepnaOkladka();
    // The bytes of the last cover decoded and their image.
    struct OstatniaOkladka {
        QByteArray dane;
        std::optional<QImage> obraz;
    };

    const platforma::RejestrAplikacji& rejestr_;
    const platforma::Zegar& zegar_;
    QObject kontekst_;
    QSet<Zrodlo> wToku_;
    const double odstepOkladek_;
    bool okladkaWToku_ = false;
    PotemOkladki czekajacaOkladka_;
    platforma::OpoznionaPraca poOkladkach_;
    OstatniaOkladka ostatniaOkladka_;
    WatekSkryptow watek_;
};
