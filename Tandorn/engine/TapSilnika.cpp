/*
 * Builds and tears down the capture chain: a tap, an aggregate device holding that tap, and an
 * audio callback on the aggregate. uruchomTap makes them in that order and stores each id in the
 * shared Rdzen once it exists, so after a failure sprzatajTap can undo what was made, in reverse.
 * When the equalizer is wanted and players are found, the tap covers just those processes and the
 * aggregate also takes the real output; otherwise the tap is global. The chosen layout stays in
 * r.uklad, and odczytajOpoznienie depends on it, so it runs after the aggregate is made.
 */
#include "Tandorn/engine/TapSilnika.h"
#include "Tandorn/engine/ProceduraDzwieku.h"
#include "Tandorn/platform/Dziennik.h"

#include <QUuid>
#include <QVariantList>

namespace silnik {

using platforma::IdObiektuAudio;
namespace Klucz = platforma::KluczAgregatu;

namespace {

// The players, in this order.
const char* const ODTWARZACZE[] = {"com.spotify.client", "com.apple.Music"};

// The aggregate names its tap by this text, so it has to be the same UUID that went into the tap's
// description.
QString tekstUuid(const QUuid& u) {
    return u.toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

// A failed or empty process list gives an empty set, which uruchomTap treats as no players and
// answers with the global tap.
ZbiorProcesow procesyOdtwarzaczy(const Rdzen& r) {
    ZbiorProcesow zbior;
    platforma::SprzetAudio* s = r.sprzet;
    std::vector<IdObiektuAudio> procesy;
    if (s == nullptr || s->listaProcesow(&procesy) != 0 || procesy.empty()) {
        return zbior;
    }
    for (IdObiektuAudio p : procesy) {
        std::optional<QString> id;
        if (s->identyfikatorPakietu(p, &id) != 0 || !id) {
            continue;
        }
        for (const char* odtwarzacz : ODTWARZACZE) {
            const QString wzor = QString::fromLatin1(odtwarzacz);
            // The added dot limits prefixes to whole name parts: "com.apple.Music.x" matches,
            // "com.apple.MusicX" does not.
            if (*id == wzor || id->startsWith(wzor + QLatin1Char('.'))) {
                zbior.insert(p);
            }
        }
    }
    return zbior;
}

// Works on a half-built chain too, because an id of 0 skips its step. The callback is stopped
// before it is destroyed, and the aggregate goes before the tap it refers to. Call results are
// ignored and the ids are cleared regardless, so a second call touches no hardware.
void sprzatajTap(Rdzen& r) {
    platforma::SprzetAudio* s = r.sprzet;
    if (s != nullptr) {
        if (r.agregatID != 0 && r.procID != 0) {
            s->zatrzymajUrzadzenie(r.agregatID, r.procID);
            s->zniszczProcedure(r.agregatID, r.procID);
        }
        if (r.agregatID != 0) {
            s->zniszczAgregat(r.agregatID);
        }
        if (r.tapID != 0) {
            s->zniszczTap(r.tapID);
        }
    }
    r.procID = 0;
    r.agregatID = 0;
    r.tapID = 0;
    r.trybEQ = false;
    r.tapniete.reset();
}

// Any earlier capture must be torn down first, because the ids in r are overwritten here.
// `poStarcie` is handed on only with the device start, so a failure in steps 2 to 4 is told by the
// return value alone.
int uruchomTap(Rdzen& r, std::int32_t& status, bool korektor, platforma::WynikAudio poStarcie) {
    r.trybEQ = false;
    r.tapniete.reset();
    platforma::SprzetAudio* s = r.sprzet;
    if (s == nullptr) {
        status = platforma::StatusAudio::serwerNieDziala;
        return 2;
    }

    platforma::OpisTapu opis;
    if (korektor) {
        ZbiorProcesow gracze = procesyOdtwarzaczy(r);
        if (!gracze.empty()) {
            opis.rodzaj = platforma::OpisTapu::Rodzaj::MiksProcesow;
            opis.procesy.assign(gracze.begin(), gracze.end());
            // The players are muted while tapped because their sound reaches the output through
            // the callback; unmuted, it would be heard twice.
            opis.wyciszenie = platforma::OpisTapu::wyciszonyGdyTapniety;
            r.trybEQ = true;
            r.tapniete = std::move(gracze);
        }
    }
    if (!r.trybEQ) {
        opis.rodzaj = platforma::OpisTapu::Rodzaj::GlobalnyBez;
        opis.wyciszenie = platforma::OpisTapu::niewyciszony;
    }
    opis.nazwa = QStringLiteral("Tandorn");
    opis.uuid = QUuid::createUuid();
    opis.prywatny = true;

    IdObiektuAudio tap = 0;
    if (const std::int32_t st = s->utworzTap(opis, &tap); st != 0) {
        status = st;
        r.tapID = 0;
        r.trybEQ = false;
        r.tapniete.reset();
        return 2;
    }
    r.tapID = tap;

    platforma::FormatStrumienia format{};
    // A format left at zeros keeps the previous sample rate and counts as not float32.
    s->formatTapu(r.tapID, &format); // the status of this read does not matter
    if (format.czestotliwosc > 0) {
        r.przechwyt.fs = format.czestotliwosc;
    }
    const bool float32 =
        (format.flagi & platforma::FormatStrumienia::flagaFloat) != 0 && format.bityNaKanal == 32;
    if (r.trybEQ && !float32) {
        platforma::loguj(QStringLiteral(
            "Tandorn: tap odtwarzaczy nie podaje próbek float32 — zwykły tap bez korektora"));
        // The players' tap is destroyed before the retry, which would otherwise overwrite its id
        // and leave it behind. The retry passes false for the equalizer, so it cannot come back
        // here and the recursion is one level deep.
        sprzatajTap(r);
        return uruchomTap(r, status, false, std::move(poStarcie));
    }

    // The output is needed for the global tap as well: its uid serves the second aggregate layout
    // and its id the latency reading.
    IdObiektuAudio wyjscie = 0;
    if (s->domyslneWyjscie(&wyjscie) != 0 || wyjscie == 0) {
        sprzatajTap(r);
        return 3;
    }
    r.wyjscieID = wyjscie;
    std::optional<QString> uidWyjscia;
    if (s->uidUrzadzenia(wyjscie, &uidWyjscia) != 0 || !uidWyjscia || uidWyjscia->isEmpty()) {
        sprzatajTap(r);
        return 3;
    }

    QVariantMap agregat;
    agregat.insert(QLatin1String(Klucz::nazwa), QStringLiteral("Tandorn"));
    agregat.insert(QLatin1String(Klucz::uid), tekstUuid(QUuid::createUuid()));
    agregat.insert(QLatin1String(Klucz::prywatny), true);
    agregat.insert(QLatin1String(Klucz::warstwowy), false);
    agregat.insert(QLatin1String(Klucz::tapAutostart), true);
    agregat.insert(QLatin1String(Klucz::podurzadzenia), QVariantList{});
    agregat.insert(QLatin1String(Klucz::tapy),
                   QVariantList{QVariantMap{{QLatin1String(Klucz::dryf), true},
                                            {QLatin1String(Klucz::uid), tekstUuid(opis.uuid)}}});
    // Inserting under an existing key replaces the value, so the empty subdevice list set above
    // gives way to the real output.
    const auto zWyjsciem = [&] {
        agregat.insert(QLatin1String(Klucz::glowne), *uidWyjscia);
        agregat.insert(QLatin1String(Klucz::podurzadzenia),
                       QVariantList{QVariantMap{{QLatin1String(Klucz::uid), *uidWyjscia}}});
    };

    IdObiektuAudio id = 0;
    std::int32_t st = 0;
    // Layout 3 is the players' tap with the output, 1 the global tap alone, 2 the global tap with
    // the output. Layout 3 has no second try because it already includes the output.
    if (r.trybEQ) {
        zWyjsciem();
        r.uklad = 3;
        st = s->utworzAgregat(agregat, &id);
    } else {
        r.uklad = 1;
        st = s->utworzAgregat(agregat, &id);
        if (st != 0) {
            // Some devices only take a tap together with a real output.
            zWyjsciem();
            r.uklad = 2;
            id = 0;
            st = s->utworzAgregat(agregat, &id);
        }
    }
    if (st != 0) {
        status = st;
        r.agregatID = 0;
        r.uklad = 0;
        sprzatajTap(r);
        return 4;
    }
    r.agregatID = id;

    double hz = 0;
    // The aggregate's rate wins over the tap's: with 48000 from the tap and 44100 here, the
    // filters are computed for 44100.
    if (s->czestotliwoscNominalna(r.agregatID, &hz) == 0 && hz > 0) {
        r.przechwyt.fs = hz;
    }

    // The equalizer is computed from the final sample rate, and all of this happens before the
    // callback exists, since the callback uses the same state without a lock.
    r.analiza.przygotujPasma();
    r.korektor.wyczyscStan();
    r.korektor.przelicz(r.przechwyt.fs);
    odczytajOpoznienie(r);
    r.przechwyt.ostatniOdczytOpoznienia = r.zegar.monotoniczne();

    // The context is copied into the callback, but its pointers lead into r, so r must outlive the
    // procedure. The copied trybEQ and sekNaTik stay fixed for this capture; changing the mode
    // takes a rebuild.
    KontekstProcedury k;
    k.pierscien = &r.pierscien;
    k.korektor = &r.korektor;
    k.eqL = &r.eqL;
    k.eqP = &r.eqP;
    k.sekNaTik = r.sekNaTik;
    k.trybEQ = r.trybEQ;
    k.zegar = &r.zegar;
    platforma::ProceduraAudio procedura =
        [k](const platforma::ZnacznikCzasu* teraz, const platforma::ListaBuforow* we,
            const platforma::ZnacznikCzasu* czasWe, platforma::ListaBuforow* wy,
            const platforma::ZnacznikCzasu* czasWy) {
            blokDzwieku(k, teraz, we, czasWe, wy, czasWy);
        };
    platforma::IdProcedury proc = 0;
    st = s->utworzProcedure(r.agregatID, QStringLiteral("app.tandorn.dzwiek"), std::move(procedura),
                            &proc);
    if (st == 0) {
        // Stored before the start, so that a failed start still gets its procedure destroyed by
        // sprzatajTap.
        r.procID = proc;
        st = s->uruchomUrzadzenie(r.agregatID, r.procID, std::move(poStarcie));
    }
    if (st != 0) {
        status = st;
        sprzatajTap(r);
        return 5;
    }

    if (r.trybEQ) {
        platforma::logujf("Tandorn: korektor działa (procesy odtwarzaczy: %lu, %.0f Hz)",
                          static_cast<unsigned long>(r.tapniete->size()), r.przechwyt.fs);
    }
    return 0;
}

void odczytajOpoznienie(Rdzen& r) {
    platforma::SprzetAudio* s = r.sprzet;
    StanPrzechwytu& p = r.przechwyt;
    if (r.uklad == 0 || r.wyjscieID == 0 || s == nullptr) {
        p.opoznienieWyjscia = 0;
        return;
    }
    if (r.uklad == 2) {
        p.opoznienieWyjscia = -0.0013;
        return;
    }
    double hz = 0;
    if (s->czestotliwoscNominalna(r.wyjscieID, &hz) != 0 || !(hz > 0)) {
        // Without a usable rate the frames cannot be turned into seconds, so the last known
        // latency stays.
        return;
    }
    std::uint32_t urzadzenie = 0;
    if (s->opoznienieUrzadzenia(r.wyjscieID, &urzadzenie) != 0) {
        urzadzenie = 0;
    }
    std::uint32_t strumien = 0;
    std::vector<IdObiektuAudio> strumienie;
    if (s->strumienieWyjscia(r.wyjscieID, &strumienie) == 0 && !strumienie.empty()) {
        if (s->opoznienieStrumienia(strumienie.front(), &strumien) != 0) {
            strumien = 0;
        }
    }
    // Latencies that could not be read count as 0 frames, and only the first output stream is
    // asked. For example, 512 + 128 frames at 48000 Hz are 0.01333 s, which layout 3 keeps and
    // layout 1 lowers to 0.01213 s.
    const double klatki = static_cast<double>(urzadzenie) + static_cast<double>(strumien);
    p.opoznienieWyjscia = klatki / hz - (r.uklad == 3 ? 0.0 : 0.0012);
}

} // namespace silnik
