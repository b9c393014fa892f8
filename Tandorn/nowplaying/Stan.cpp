/*
 * Keeps the published reading in step with the players. Each poll drops what belonged to players
 * that have quit and asks the running ones; every answer enters through przyjmij, which updates
 * that player's entry in stanZrodel_, lets wybierzOdczyt pick among the entries and hands the
 * choice to ustaw. Only ustaw decides whether the choice differs enough to be announced. The
 * engine is reconsidered after each of these steps, because its decision depends on the published
 * reading.
 */
#include "Tandorn/nowplaying/Stan.h"

#include "Tandorn/platform/RejestrAplikacji.h"
#include "Tandorn/platform/Zegar.h"
#include "Tandorn/settings/Ustawienia.h"

// The cover colours begin as the first palette's, so barwy() has an answer before any cover
// arrives; the palette list must not be empty.
Stan::Stan(Ustawienia& ustawienia, SilnikStanu& silnik, const platforma::Uslugi& uslugi,
           QObject* rodzic)
    : QObject(rodzic), ustawienia_(ustawienia), silnik_(silnik), uslugi_(uslugi),
      odtwarzacze_(uslugi.skrypty, uslugi.rejestr, uslugi.zegar),
      barwyOkladki_(Konfig::palety().front().barwy) {}

Stan::~Stan() = default;

void Stan::start() {
    // A second run would add another timer and double every connection.
    if (wystartowal_) {
        return;
    }
    wystartowal_ = true;
    takt_ = new QTimer(this);
    takt_->setInterval(1000);
    connect(takt_, &QTimer::timeout, this, &Stan::taktPozniej);
    takt_->start();

    // The notifications only ask for an early poll; what they carry is of no
    // interest, and a burst of them asks for few.
    auto& rejestr = uslugi_.rejestr;
    connect(&rejestr, &platforma::RejestrAplikacji::powiadomienie, this, [this](const QString& n) {
        if (n == QLatin1String(platforma::powiadomienieSpotify) ||
            n == QLatin1String(platforma::powiadomienieMusic)) {
            zPowiadomien_.zglos();
        }
    });
    const auto zmianaAplikacji = [this] { zPowiadomien_.zglos(); };
    connect(&rejestr, &platforma::RejestrAplikacji::uruchomiona, this, zmianaAplikacji);
    connect(&rejestr, &platforma::RejestrAplikacji::zakonczona, this, zmianaAplikacji);

    // Queued, so the setting has its new value when this runs.
    connect(
        &ustawienia_, &Ustawienia::objectWillChange, this,
        [this] {
            // Passed on because the appearance methods compute from the settings: observers of
            // this object must read them again.
            Q_EMIT objectWillChange();
            silnikWedlugStanu();
        },
        Qt::QueuedConnection);

    takt();
}

void Stan::taktPozniej() {
    // The poll runs from the event loop, never inside the signal or timer call that asked for it.
    QMetaObject::invokeMethod(this, &Stan::takt, Qt::QueuedConnection);
}

void Stan::takt() {
    std::vector<Zrodlo> dzialajace;
    for (Zrodlo z : zrodlo::wszystkie) {
        if (zrodlo::dziala(uslugi_.rejestr, z)) {
            dzialajace.push_back(z);
            continue;
        }
        stanZrodel_.erase(z);
        // Compared first so that a player that stays closed does not cause an announcement every
        // second.
        if (brakZgodySkryptow_ == z) {
            przypisz(brakZgodySkryptow_, std::nullopt);
        }
        if (bezczynne_ == z) {
            przypisz(bezczynne_, std::nullopt);
        }
    }
    if (dzialajace.empty()) {
        // No player is left to answer, so przyjmij would not run to clear the reading.
        if (odczyt_) {
            przypisz(odczyt_, std::nullopt);
        }
    } else if (!samaFala()) {
        // In wave-only mode this is skipped: running players are not asked and the last reading
        // stays.
        for (Zrodlo z : dzialajace) {
            odtwarzacze_.odczytaj(z, [this, z](const WynikOdczytu& w) { przyjmij(z, w); });
        }
    }
    // Needed even when nothing was read: the engine's pause, retry and silence limits are only
    // checked when this runs.
    silnikWedlugStanu();
}

void Stan::przyjmij(Zrodlo z, const WynikOdczytu& w) {
    switch (w.rodzaj) {
    case WynikOdczytu::Rodzaj::utwor:
        stanZrodel_[z] = w.odczyt;
        if (brakZgodySkryptow_ == z) {
            przypisz(brakZgodySkryptow_, std::nullopt);
        }
        if (bezczynne_ == z) {
            przypisz(bezczynne_, std::nullopt);
        }
        break;
    case WynikOdczytu::Rodzaj::blad:
        // A failed read drops the reading but leaves the permission and idle marks as they were,
        // since it tells nothing about either.
        stanZrodel_.erase(z);
        break;
    case WynikOdczytu::Rodzaj::nicNieGra:
    case WynikOdczytu::Rodzaj::brakZgody:
        stanZrodel_.erase(z);
        if (w.rodzaj == WynikOdczytu::Rodzaj::brakZgody) {
            przypisz(brakZgodySkryptow_, z);
        }
        // Tested after the erase, so a player is marked idle only if no other has a reading:
        // Spotify stopping beside a paused Music changes nothing here.
        if (stanZrodel_.empty()) {
            przypisz(bezczynne_, z);
        }
        break;
    }
    ustaw(wybierzOdczyt());
    silnikWedlugStanu();
}

std::optional<Odczyt> Stan::wybierzOdczyt() const {
    // Sources in poll order: a playing reading first, else the player last
    // shown, else any.
    for (const auto& [z, o] : stanZrodel_) {
        // If two players play at once, the first in source order wins.
        if (o.gra) {
            return o;
        }
    }
    if (ostatnieZrodlo_) {
        if (auto it = stanZrodel_.find(*ostatnieZrodlo_); it != stanZrodel_.end()) {
            return it->second;
        }
    }
    if (!stanZrodel_.empty()) {
        return stanZrodel_.begin()->second;
    }
    return std::nullopt;
}

void Stan::ustaw(const std::optional<Odczyt>& nowy) {
    if (!nowy) {
        if (odczyt_) {
            przypisz(odczyt_, std::nullopt);
        }
        return;
    }
    ostatnieZrodlo_ = nowy->zrodlo;
    // Copied before the assignment below replaces it; the cover and track-change tests need the
    // old reading.
    const std::optional<Odczyt> stary = odczyt_;
    const QDateTime teraz = uslugi_.zegar.teraz();
    // A reading of 60.0 s taken a second ago now stands at 61.0; a new 61.2 is 0.2 off and is
    // dropped, while a seek to 90 is published.
    if (stary && stary->id == nowy->id && stary->gra == nowy->gra &&
        stary->losowo == nowy->losowo && stary->powtarzaj == nowy->powtarzaj &&
        stary->glosnosc == nowy->glosnosc && stary->zrodlo == nowy->zrodlo) {
        // Only the extrapolated position moved (and maybe texts that are not
        // compared): keep the published reading and announce nothing.
        if (std::abs(stary->pozycjaTeraz(teraz) - nowy->pozycja) < 1.5 &&
            nowy->dlugosc == stary->dlugosc) {
            return;
        }
    }
    przypisz(odczyt_, *nowy);
    // A pause, seek or volume change is published above but is still the same track, so it neither
    // reloads the cover nor calls the hook.
    if (!stary || stary->id != nowy->id || stary->zrodlo != nowy->zrodlo) {
        wczytajOkladke(*nowy);
        // A track skipped or replaced before its last 3 s, not one that ended.
        if (stary && stary->dlugosc > 0 && stary->dlugosc - stary->pozycjaTeraz(teraz) > 3.0 &&
            poZmianieUtworu) {
            // Left at 120 s of 200, a track had 80 s to go and the hook is called; at 198 s only 2
            // remained and it is not. The first reading has no predecessor and never calls it.
            poZmianieUtworu(*nowy);
        }
    }
}

void Stan::ustawPanelOtwarty(bool wartosc) {
    przypisz(panelOtwarty_, wartosc);
}

void Stan::ustawKorektorWstrzymany(bool wartosc) {
    // Only the flag changes here; the engine learns of it when korektorDoSilnika next runs.
    przypisz(korektorWstrzymany_, wartosc);
}
