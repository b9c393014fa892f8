/*
 * Runs each script as a job on watek_ and brings the outcome back through the main thread, where
 * the flags and the cover cache are changed, so they need no lock. Reads are limited to one per
 * player by wToku_. Cover loads are held back by okladkaWToku_ and by the spacing timer
 * poOkladkach_, with a single slot for a waiting request. The end of a load and the end of the
 * spacing both call nastepnaOkladka, and whichever comes last starts the waiting one.
 */
#include "Tandorn/nowplaying/Odtwarzacze.h"

#include "Tandorn/nowplaying/SkryptyOdtwarzaczy.h"
#include "Tandorn/platform/GlownyWatek.h"
#include "Tandorn/platform/PobieranieObrazow.h"

#include <utility>

Odtwarzacze::Odtwarzacze(platforma::UruchamiaczSkryptow& uruchamiacz,
                         const platforma::RejestrAplikacji& rejestr, const platforma::Zegar& zegar,
                         double odstepOkladek)
    : rejestr_(rejestr), zegar_(zegar), odstepOkladek_(odstepOkladek), watek_(uruchamiacz) {}

void Odtwarzacze::naGlownym(std::function<void()> praca) {
    platforma::naGlownymWatku(std::move(praca), &kontekst_);
}

void Odtwarzacze::odczytaj(Zrodlo z, std::function<void(WynikOdczytu)> potem) {
    if (wToku_.contains(z)) {
        return;
    }
    wToku_.insert(z);
    watek_.wykonaj([this, z, potem = std::move(potem)]() mutable {
        const auto w = watek_.uruchom(skrypty::odczytu(z), true);
        WynikOdczytu wynik = skrypty::przetworz(z, w.odpowiedz, w.blad, zegar_.teraz());
        naGlownym([this, z, wynik = std::move(wynik), potem = std::move(potem)] {
            // Cleared before the callback runs, so the callback may ask for the same player again
            // at once.
            wToku_.remove(z);
            potem(wynik);
        });
    });
}

void Odtwarzacze::polecenie(Zrodlo z, const Polecenie& p, std::function<void()> potem) {
    if (!zrodlo::dziala(rejestr_, z)) {
        return;
    }
    auto tekst = skrypty::polecenia(z, p);
    if (!tekst) {
        return;
    }
    watek_.wykonaj([this, tekst = std::move(*tekst), potem = std::move(potem)]() mutable {
        watek_.uruchom(tekst.tekst, tekst.zapamietaj); // the outcome is not inspected
        if (potem) {
            naGlownym(std::move(potem));
        }
    });
}

void Odtwarzacze::okladkaMusic(PotemOkladki potem) {
    // With 0.5 s spacing: A loads at 0 s, B waits at 0.1 s, C replaces B at 0.2 s and B gets
    // nothing; C starts at 0.5 s if A is done by then.
    if (okladkaWToku_ || poOkladkach_.czeka()) {
        if (auto zastapiona = std::exchange(czekajacaOkladka_, std::move(potem))) {
            zastapiona(std::nullopt);
        }
        return;
    }
    okladkaWToku_ = true;
    // The spacing counts from the start of a load, so after one that took 0.8 s the waiting
    // request starts immediately.
    poOkladkach_.zaplanuj(odstepOkladek_, [this] { nastepnaOkladka(); });
    // Each path below must end in this call, or okladkaWToku_ stays set and no further cover
    // loads. The flag is still set while `potem` runs, so a request made from there goes into the
    // waiting slot.
    auto oddaj = [this, potem = std::move(potem)](std::optional<QImage> obraz) {
        potem(std::move(obraz));
        poOkladce();
    };
    // Shallow copies: the script thread compares, the main thread alone writes.
    watek_.wykonaj([this, oddaj = std::move(oddaj), ostatnia = ostatniaOkladka_]() mutable {
        const auto w = watek_.uruchom(skrypty::okladkiMusic(), true);
        if (w.blad != 0 || !w.odpowiedz) {
            naGlownym([oddaj = std::move(oddaj)] { oddaj(std::nullopt); });
            return;
        }
        QByteArray dane = w.odpowiedz->data();
        // Empty bytes are no repeat, because the cache itself starts out empty.
        if (!dane.isEmpty() && dane == ostatnia.dane) {
            naGlownym(
                [oddaj = std::move(oddaj), obraz = std::move(ostatnia.obraz)] { oddaj(obraz); });
            return;
        }
        // Takes its own copy of the bytes, since the original is moved into the decoder. An image
        // that failed to decode is remembered too, so the same bytes are not tried again.
        auto zapamietaj = [this, dane, oddaj = std::move(oddaj)](std::optional<QImage> obraz) {
            ostatniaOkladka_ = {dane, obraz};
            oddaj(std::move(obraz));
        };
        // Decoding can take long: on a pool thread, so the next poll waits for nothing.
        platforma::zdekodujWTle(std::move(dane), std::move(zapamietaj), &kontekst_);
    });
}

void Odtwarzacze::poOkladce() {
    okladkaWToku_ = false;
    nastepnaOkladka();
}

void Odtwarzacze::nastepnaOkladka() {
    if (okladkaWToku_ || poOkladkach_.czeka()) {
        return;
    }
    // The slot is emptied first, so one request cannot be started twice.
    if (auto nastepna = std::exchange(czekajacaOkladka_, nullptr)) {
        okladkaMusic(std::move(nastepna));
    }
}
