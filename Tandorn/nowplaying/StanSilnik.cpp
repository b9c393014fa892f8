/*
 * Reconciles the sound engine with what is shown and played. It is run again after polls, answers,
 * commands and settings changes, and keeps only timestamps between runs, so a time limit takes
 * effect at the first run after it passes. Within a run the order matters: the source of the wave
 * is settled first, then the equalizer, then starting or stopping, and the published flags last,
 * from the state the engine has by then.
 */
#include "Tandorn/nowplaying/Stan.h"

#include "Tandorn/platform/Dziennik.h"
#include "Tandorn/platform/Zegar.h"
#include "Tandorn/settings/Ustawienia.h"

namespace {

double sekundyOd(const QDateTime& od, const QDateTime& teraz) {
    return static_cast<double>(od.msecsTo(teraz)) / 1000.0;
}

} // namespace

// Decides whether the engine runs, whether the wave shows other programs'
// sound, and the flags that drive the wave's animation and the silence hints.
void Stan::silnikWedlugStanu() {
    const QDateTime teraz = uslugi_.zegar.teraz();
    const bool gra = odczyt_ && odczyt_->gra;
    const bool fala = samaFala();
    const Styl s = styl();
    const bool widzetPotrzebuje = ustawienia_.widoczny() && (s != Styl::none || fala);
    const bool cosPokazuje = widzetPotrzebuje || stylPaska() != Styl::none;

    // Other programs' sound is shown only when no player plays, something is on display, the
    // equalizer is off and the output is running.
    const bool z =
        !fala && !gra && cosPokazuje && !silnik_.korektorDziala() && silnik_.wyjscieGra();
    if (z != falaZInnych_) {
        falaZInnych_ = z;
        falaZInnychOd_ = z ? std::optional(teraz) : std::nullopt;
        platforma::loguj(QStringLiteral("Tandorn: fala z dźwięku innych programów: %1")
                             .arg(z ? QStringLiteral("tak") : QStringLiteral("nie")));
    }

    // Must follow the update of falaZInnych_, which switches the equalizer off, and precede the
    // start below, so the engine starts with current settings.
    korektorDoSilnika();

    // The bar and the equalizer need the engine even while the widget is hidden.
    const bool inniUzytkownicy = stylPaska() != Styl::none || korektorWlaczony();
    bool uruchomic = false;
    if (!ustawienia_.widoczny() && !inniUzytkownicy) {
        uruchomic = false;
    } else if (fala) {
        uruchomic = true;
    } else if (s == Styl::none && !inniUzytkownicy) {
        uruchomic = false;
    } else if (gra) {
        pauzaOd_.reset();
        // Set only on the first run of a playing spell, so the 4 s silence test below measures
        // from its beginning.
        if (!graOd_) {
            graOd_ = teraz;
        }
        uruchomic = true;
    } else {
        graOd_.reset();
        if (z) {
            pauzaOd_.reset();
            uruchomic = true;
        } else {
            // Kept from the start of the pause: at 19 s the engine still runs, at 20 s it is
            // stopped, and from then on the state test keeps it so.
            if (!pauzaOd_) {
                pauzaOd_ = teraz;
            }
            // A pause keeps a running engine for 20 s; a stopped one stays stopped.
            uruchomic = silnik_.stan() == 1 && sekundyOd(*pauzaOd_, teraz) < 20.0;
        }
    }

    if (!uruchomic) {
        if (silnik_.stan() == 1) {
            silnik_.zatrzymaj();
        }
    } else if (silnik_.stan() != 1 && (!nastepnaProbaSilnika_ || teraz >= *nastepnaProbaSilnika_)) {
        silnik_.uruchom();
        if (silnik_.stan() != 1) {
            // After a failed start the runs of the next 10 s make no attempt, although polls come
            // every second.
            nastepnaProbaSilnika_ = teraz.addSecs(10);
        }
        if (z) {
            // The output's sound takes a moment to reach a fresh capture.
            QTimer::singleShot(400, this, &Stan::silnikWedlugStanu);
        }
    }

    // Asked again, since the steps above may have started or stopped it.
    const bool dziala = silnik_.stan() == 1;
    // A playing track or wave-only mode needs just a running engine; other programs' sound must
    // also be audible.
    przypiszZmiane(falaAktywna_, dziala && (fala || gra || (z && silnik_.slychac())));

    if (z && falaZInnychOd_ && sekundyOd(*falaZInnychOd_, teraz) > 3.0) {
        // Clearing the stamp limits this message to one per spell.
        falaZInnychOd_.reset();
        platforma::loguj(
            QStringLiteral("Tandorn: fala z innych programów — w próbkach %1")
                .arg(silnik_.slychac()
                         ? QStringLiteral("słychać dźwięk")
                         : QStringLiteral("sama cisza (pauza albo brak zgody na dźwięk systemu)")));
    }

    przypiszZmiane(ciszaSamejFali_, fala && dziala && !silnik_.slychac());
    // The reading is dereferenced only after `gra` has shown that it exists. A player at volume 0
    // is expected to be silent and is left out.
    przypiszZmiane(brakDzwieku_, dziala && gra && odczyt_->glosnosc >= 1 && graOd_ &&
                                     sekundyOd(*graOd_, teraz) > 4.0 && !silnik_.slychac());

    if (brakDzwieku_) {
        if (silnik_.korektorDziala()) {
            // Suspending makes korektorWlaczony() false, so the call below switches the equalizer
            // off now rather than at the next run.
            przypisz(korektorWstrzymany_, true);
            platforma::loguj(QStringLiteral("Tandorn: odtwarzacz gra, a do korektora dociera cisza "
                                            "— korektor wstrzymany do ponownego włączenia"));
            korektorDoSilnika();
        }
        // While the silence lasts, the capture is restarted at once and then only after more than
        // 15 s each time.
        if (!ostatniRestartTapu_ || sekundyOd(*ostatniRestartTapu_, teraz) > 15.0) {
            ostatniRestartTapu_ = teraz;
            silnik_.zatrzymaj();
            silnik_.uruchom();
        }
    }

    przypiszZmiane(korektorDziala_, silnik_.korektorDziala());
}

void Stan::korektorDoSilnika() {
    silnik_.ustawKorektorPasma(Konfig::korektorPasma(), 1.1, ustawienia_.korektorDb());
    silnik_.setKorektor(korektorWlaczony() && !falaZInnych_);
    // Publishes what the engine reports, which may differ from the wish just sent.
    przypiszZmiane(korektorDziala_, silnik_.korektorDziala());
}
