#include "Tandorn/platform/pulse/SprzetPulse.h"

#include "Tandorn/platform/pulse/SprzetPulseObiekty.h"
#include "Tandorn/platform/pulse/ZapytaniaPulse.h"

#include <QVariantList>

#include <algorithm>
#include <thread>

namespace platforma::pulse {
namespace {

// The streams go back this long before the filtered copy ends: about what
// the move and the default sink take to play them again.
constexpr double kZapasOddania = 0.005;
// The longest the queued copy is waited for (a queue grown this long means
// an output that stopped taking sound).
constexpr double kNajdluzejOddania = 0.15;

std::uint64_t tiki(double sekundy) {
    return sekundy > 0 ? static_cast<std::uint64_t>(sekundy * 1e9) : 0;
}

// Moves in flight; when the server has answered the last one, the captures
// that wait for them take over at once (the loop's thread, lock held: no
// trip through the main thread's queue, whose delay would be silence), and
// `poWszystkich` runs on the main thread.
struct Przenosiny {
    PetlaPulse* petla;
    std::function<void()> poWszystkich;
    std::vector<std::shared_ptr<Przechwytywanie*>> czekajace;
    int zostalo = 0;
};

void naPrzeniesienie(pa_context*, int, void* dane) {
    auto* p = static_cast<Przenosiny*>(dane);
    if (--p->zostalo == 0) {
        for (const auto& uchwyt : p->czekajace) {
            if (*uchwyt && !(*uchwyt)->przejete()) {
                (*uchwyt)->przejmij();
            }
        }
        p->petla->naGlownym(std::move(p->poWszystkich));
        delete p;
    }
}

// The private sink was suspended: it resumes at once.
void naWstrzymanie(pa_context* c, int, void* dane) {
    const auto indeks = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(dane));
    if (pa_operation* op = pa_context_suspend_sink_by_index(c, indeks, 0, nullptr, nullptr)) {
        pa_operation_unref(op);
    }
}

} // namespace

std::int32_t SprzetPulse::utworzTap(const OpisTapu& opis, IdObiektuAudio* tap) {
    if (opis.uuid.isNull()) {
        return StatusAudio::zlyParametr;
    }
    const bool miks = opis.rodzaj == OpisTapu::Rodzaj::MiksProcesow;
    // A monitor cannot leave processes out, and a mix of processes is made by
    // moving their streams away, which mutes them: the two other forms have
    // no counterpart on a sound server.
    if (!miks && !opis.procesy.empty()) {
        return StatusAudio::zlyParametr;
    }
    if (miks && (opis.procesy.empty() || opis.wyciszenie != OpisTapu::wyciszonyGdyTapniety)) {
        return StatusAudio::zlyParametr;
    }
    if (const auto st = polaczenie()) {
        return st;
    }
    const ObrazSerwera obraz = petla_.obraz();
    const auto wyjscie = obraz.odbiornik(obraz.domyslny);
    if (!wyjscie) {
        return StatusAudio::zlyObiekt;
    }
    auto t = std::make_unique<Tap>();
    t->opis = opis;
    t->pokolenie = petla_.pokolenie();
    t->czestotliwosc = wyjscie->czestotliwosc;
    t->zrodlo = wyjscie->monitor;
    if (miks) {
        t->prywatny = true;
        t->zastepstwo = wyjscie->monitor;
        t->nazwaOdbiornika =
            QLatin1String(kPrefiksPrywatnego) + opis.uuid.toString(QUuid::WithoutBraces);
        const auto modul = zaladujPrywatnyOdbiornik(petla_, t->nazwaOdbiornika, t->czestotliwosc);
        if (!modul) {
            return statusAudio(petla_.ostatniBlad());
        }
        t->modul = *modul;
        // Should this process die now, the guardian gives the players back.
        straznik_.pilnuj();
        const auto prywatny = odbiornik(petla_, t->nazwaOdbiornika);
        if (!prywatny) {
            const auto st = statusAudio(petla_.ostatniBlad());
            wyladujModulBezCzekania(petla_, t->modul);
            return st == StatusAudio::ok ? StatusAudio::nieznany : st;
        }
        t->indeksOdbiornika = prywatny->indeks;
        t->zrodlo = prywatny->monitor;
        for (const auto p : opis.procesy) {
            t->pidy.insert(p);
        }
    }
    const IdObiektuAudio id = nastepneId_++;
    tapy_.emplace(id, std::move(t));
    *tap = id;
    return StatusAudio::ok;
}

std::int32_t SprzetPulse::zniszczTap(IdObiektuAudio tap) {
    const auto it = tapy_.find(tap);
    if (it == tapy_.end()) {
        return StatusAudio::zlyObiekt;
    }
    for (auto& [id, a] : agregaty_) {
        if (a->tap == tap && a->przechwyt) {
            a->przechwyt->zatrzymaj();
        }
    }
    zwolnijTap(*it->second);
    tapy_.erase(it);
    if (oddawane_.empty() && std::none_of(tapy_.begin(), tapy_.end(),
                                          [](const auto& t) { return t.second->prywatny; })) {
        straznik_.zwolnij();
    }
    return StatusAudio::ok;
}

void SprzetPulse::zwolnijTap(Tap& t) {
    if (!t.prywatny || t.pokolenie != petla_.pokolenie() || !petla_.gotowe()) {
        return;
    }
    // Orders only, no waiting: the server carries them out in this order,
    // and unloading moves whatever the copy did not know of yet to the
    // default sink by itself.
    przywrocZTapu(t);
    if (t.oddanie) {
        // The hand-back under way unloads the sink after its moves.
        PetlaPulse::Blokada b(petla_);
        if (!t.oddanie->zakonczone) {
            t.oddanie->modul = t.modul;
            return;
        }
    }
    wyladujModulBezCzekania(petla_, t.modul);
}

std::int32_t SprzetPulse::formatTapu(IdObiektuAudio tap, FormatStrumienia* format) {
    const auto it = tapy_.find(tap);
    if (it == tapy_.end()) {
        return StatusAudio::zlyObiekt;
    }
    // The record stream asks the server for float32 stereo at the sink's rate.
    format->czestotliwosc = it->second->czestotliwosc;
    format->flagi = FormatStrumienia::flagaFloat;
    format->bityNaKanal = 32;
    format->kanaly = 2;
    return StatusAudio::ok;
}

void SprzetPulse::przeniesDoTapu(IdObiektuAudio tap) {
    const auto it = tapy_.find(tap);
    if (it == tapy_.end()) {
        return;
    }
    Tap& t = *it->second;
    if (t.pokolenie != petla_.pokolenie()) {
        return;
    }
    t.przenosi = true;
    // From the first move on, the private monitor may carry the players'
    // sound: it is kept for the take-over rather than dropped.
    auto* przenosiny = new Przenosiny{&petla_, [this, tap] { przejmij(tap); }, {}};
    for (auto& [id, a] : agregaty_) {
        if (a->tap == tap && a->przechwyt && !a->przechwyt->przejete()) {
            a->przechwyt->wstrzymajGlowny();
            przenosiny->czekajace.push_back(a->przechwyt->uchwyt());
        }
    }
    const ObrazSerwera obraz = petla_.obraz();
    int wyslane = 0;
    {
        // The answers count down on the loop's thread once the lock is
        // let go; the last one frees the record, so only `wyslane` is read
        // afterwards.
        PetlaPulse::Blokada b(petla_);
        for (const auto& [indeks, w] : obraz.wejscia) {
            if (t.pidy.count(w.pid) && w.odbiornik != t.indeksOdbiornika &&
                !t.przeniesione.count(w.indeks)) {
                // An earlier hand-back not yet sent must not take it back.
                for (const auto& o : oddawane_) {
                    if (!o->wyslane) {
                        std::erase_if(o->ruchy, [&](const auto& r) { return r.first == w.indeks; });
                    }
                }
                const bool ok = petla_.wyslij([&](pa_context* c) {
                    return pa_context_move_sink_input_by_index(c, w.indeks, t.indeksOdbiornika,
                                                               naPrzeniesienie, przenosiny);
                });
                if (ok) {
                    ++wyslane;
                    ++przenosiny->zostalo;
                    t.przeniesione.emplace(w.indeks, w.odbiornik);
                }
            }
        }
    }
    if (wyslane == 0) {
        // Nothing to move: the private sink already has all there is.
        delete przenosiny;
        przejmij(tap);
    }
}

void SprzetPulse::przejmij(IdObiektuAudio tap) {
    for (auto& [id, a] : agregaty_) {
        if (a->tap == tap && a->przechwyt && !a->przechwyt->przejete()) {
            PetlaPulse::Blokada b(petla_);
            a->przechwyt->przejmij();
        }
    }
}

std::vector<std::pair<uint32_t, uint32_t>> SprzetPulse::ruchyPowrotu(Tap& t) {
    const ObrazSerwera obraz = petla_.obraz();
    const auto domyslny = obraz.odbiornik(obraz.domyslny);
    const uint32_t indeksDomyslnego = domyslny ? domyslny->indeks : PA_INVALID_INDEX;
    std::vector<std::pair<uint32_t, uint32_t>> ruchy;
    for (const auto& [indeks, w] : obraz.wejscia) {
        const auto p = t.przeniesione.find(w.indeks);
        if (p == t.przeniesione.end()) {
            continue;
        }
        // Back where it came from, or to the default sink when that is gone.
        const uint32_t cel = obraz.odbiorniki.count(p->second) ? p->second : indeksDomyslnego;
        if (cel != PA_INVALID_INDEX && cel != t.indeksOdbiornika) {
            ruchy.emplace_back(w.indeks, cel);
        }
    }
    t.przeniesione.clear();
    t.przenosi = false;
    return ruchy;
}

void SprzetPulse::przywrocZTapu(Tap& t) {
    for (const auto& [wejscie, odbiornik] : ruchyPowrotu(t)) {
        przeniesWejscieBezCzekania(petla_, wejscie, odbiornik);
    }
}

void SprzetPulse::poOddaniu(const std::shared_ptr<OddawanieTapu>& oddanie) {
    std::erase(oddawane_, oddanie);
    for (auto& [id, t] : tapy_) {
        if (t->oddanie == oddanie) {
            t->oddanie.reset();
        }
    }
    if (oddawane_.empty() && std::none_of(tapy_.begin(), tapy_.end(),
                                          [](const auto& t) { return t.second->prywatny; })) {
        straznik_.zwolnij();
    }
}

void SprzetPulse::oddajPrzedZatrzymaniem(Agregat& a) {
    const auto it = tapy_.find(a.tap);
    if (it == tapy_.end() || !a.przechwyt->przejete() || !petla_.gotowe() || petla_.podejrzane()) {
        return;
    }
    Tap& t = *it->second;
    if (!t.prywatny || t.pokolenie != petla_.pokolenie() || t.przeniesione.empty()) {
        return;
    }
    // Stopping the record stream first would lose what the private sink
    // renders until the moves are done (tens of milliseconds of music), and
    // moving the streams back at once would play the filtered copy still
    // queued together with them. So the private sink stops taking the
    // players' sound first (suspended; their streams wait, holding their
    // place), what it rendered goes on through the filter, and the streams
    // go back when the queued copy is about to end: they carry on where it
    // ends. The wait for that moment is the loop's thread's (a timer); the
    // main thread goes on at once. Not on PipeWire, whose suspended sink
    // lets the streams' waiting sound go (about 64 ms of music skipped):
    // there the streams go back at once (orders, not waited for) and the
    // copy plays out alongside them.
    const uint32_t prywatny = t.indeksOdbiornika;
    bool wstrzymany = false;
    if (!petla_.obraz().pipeWire) {
        PetlaPulse::Blokada b(petla_);
        wstrzymany = petla_.wyslij([&](pa_context* c) {
            return pa_context_suspend_sink_by_index(c, prywatny, 1, nullptr, nullptr);
        });
    }
    double za = 0;
    if (wstrzymany) {
        // What the sink rendered before it stopped reaches its monitor
        // within a few milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        a.przechwyt->oproznij();
        // Nothing more is written: the time left is counted from now (the
        // server's figures stop being refreshed once the stream runs dry).
        // (Bounded: the server may be slow.)
        za = std::clamp(a.przechwyt->doKoncaOdtwarzania() - kZapasOddania, 0.0, kNajdluzejOddania);
    }
    if (za <= 0) {
        // Nothing queued to wait for: the moves go now, as orders.
        przywrocZTapu(t);
        return;
    }
    auto oddanie = std::make_shared<OddawanieTapu>();
    oddanie->petla = &petla_;
    oddanie->pokolenie = t.pokolenie;
    oddanie->ruchy = ruchyPowrotu(t);
    oddanie->poZakonczeniu = [this, slabe = std::weak_ptr<OddawanieTapu>(oddanie)] {
        if (const auto o = slabe.lock()) {
            poOddaniu(o);
        }
    };
    t.oddanie = oddanie;
    oddawane_.push_back(oddanie);
    PetlaPulse::Blokada b(petla_);
    zaplanujOddanie(oddanie, za);
}

QString SprzetPulse::odbiornikTapu(IdObiektuAudio tap) const {
    const auto it = tapy_.find(tap);
    return it == tapy_.end() ? QString() : it->second->nazwaOdbiornika;
}

std::int32_t SprzetPulse::utworzAgregat(const QVariantMap& opis, IdObiektuAudio* agregat) {
    const QVariantList tapy = opis.value(QLatin1String(KluczAgregatu::tapy)).toList();
    if (tapy.size() != 1) {
        return StatusAudio::zlyParametr;
    }
    const QUuid uuidTapu(tapy.front().toMap().value(QLatin1String(KluczAgregatu::uid)).toString());
    IdObiektuAudio tap = 0;
    for (const auto& [id, t] : tapy_) {
        if (!uuidTapu.isNull() && t->opis.uuid == uuidTapu) {
            tap = id;
        }
    }
    if (tap == 0) {
        return StatusAudio::zlyObiekt;
    }
    auto a = std::make_unique<Agregat>();
    a->tap = tap;
    const QVariantList pod = opis.value(QLatin1String(KluczAgregatu::podurzadzenia)).toList();
    if (pod.size() > 1) {
        return StatusAudio::zlyParametr;
    }
    if (pod.size() == 1) {
        a->wyjscie = pod.front().toMap().value(QLatin1String(KluczAgregatu::uid)).toString();
        const QString glowne = opis.value(QLatin1String(KluczAgregatu::glowne)).toString();
        if (a->wyjscie.isEmpty() || (!glowne.isEmpty() && glowne != a->wyjscie)) {
            return StatusAudio::zlyParametr;
        }
        if (const auto st = polaczenie()) {
            return st;
        }
        if (!petla_.obraz().odbiornik(a->wyjscie)) {
            return StatusAudio::zlyObiekt;
        }
    }
    const IdObiektuAudio id = nastepneId_++;
    agregaty_.emplace(id, std::move(a));
    *agregat = id;
    return StatusAudio::ok;
}

std::int32_t SprzetPulse::zniszczAgregat(IdObiektuAudio agregat) {
    const auto it = agregaty_.find(agregat);
    if (it == agregaty_.end()) {
        return StatusAudio::zlyObiekt;
    }
    if (it->second->przechwyt) {
        it->second->przechwyt->zatrzymaj();
    }
    agregaty_.erase(it);
    return StatusAudio::ok;
}

std::int32_t SprzetPulse::utworzProcedure(IdObiektuAudio agregat, const QString&,
                                          ProceduraAudio procedura, IdProcedury* id) {
    // The label names the library's one audio thread, set when it was made.
    const auto it = agregaty_.find(agregat);
    if (it == agregaty_.end()) {
        return StatusAudio::zlyObiekt;
    }
    if (!procedura || it->second->procedura) {
        return StatusAudio::zlyParametr;
    }
    it->second->procedura = std::move(procedura);
    it->second->procedura_id = nastepnaProcedura_++;
    *id = it->second->procedura_id;
    return StatusAudio::ok;
}

std::int32_t SprzetPulse::uruchomUrzadzenie(IdObiektuAudio agregat, IdProcedury id,
                                            WynikAudio wynik) {
    const auto it = agregaty_.find(agregat);
    if (it == agregaty_.end() || it->second->procedura_id != id || id == 0) {
        return StatusAudio::zlyObiekt;
    }
    Agregat& a = *it->second;
    const auto tapIt = tapy_.find(a.tap);
    if (tapIt == tapy_.end()) {
        return StatusAudio::zlyObiekt;
    }
    if (a.przechwyt && a.przechwyt->dziala()) {
        return StatusAudio::ok;
    }
    if (const auto st = polaczenie()) {
        return st;
    }
    a.przechwyt = std::make_unique<Przechwytywanie>(petla_);
    Tap& t = *tapIt->second;
    // A stream that the server ends is news like a new default sink: the
    // engine rebuilds the capture.
    a.przechwyt->ustawNaKoniec([this] { petla_.naGlownym([this] { powiadomOWyjsciu(); }); });
    if (t.prywatny) {
        // The players' streams move once the private monitor delivers, so
        // they lose no sound; until they have moved, the default sink's own
        // monitor stands in, so the picture and the silence rules see no gap.
        const IdObiektuAudio tapId = a.tap;
        a.przechwyt->ustawNaPierwszeDane(
            [this, tapId] { petla_.naGlownym([this, tapId] { przeniesDoTapu(tapId); }); });
    }
    // The outcome goes to the main thread, where it reaches the caller
    // while this capture still runs on the device (not stopped, not
    // replaced); a failed one is let go first.
    a.przechwyt->ustawNaStart(
        [this, agregat, uchwyt = a.przechwyt->uchwyt(), wynik = std::move(wynik)](int blad) {
            petla_.naGlownym([this, agregat, uchwyt, wynik, blad] {
                const auto wpis = agregaty_.find(agregat);
                const Przechwytywanie* p =
                    wpis == agregaty_.end() ? nullptr : wpis->second->przechwyt.get();
                if (!p || p->uchwyt() != uchwyt || !p->dziala()) {
                    return;
                }
                if (blad != 0) {
                    wpis->second->przechwyt.reset();
                }
                if (wynik) {
                    wynik(statusAudio(blad));
                }
            });
        });
    a.listaWe = {1, &a.we};
    a.listaWy = {a.wyjscie.isEmpty() ? 0u : 1u, &a.wy};
    const int blad = a.przechwyt->uruchom(t.zrodlo, t.czestotliwosc, a.wyjscie,
                                          &SprzetPulse::naBlok, &a, t.zastepstwo);
    if (blad != 0) {
        a.przechwyt.reset();
        return statusAudio(blad);
    }
    if (t.prywatny && !petla_.obraz().pipeWire) {
        // A fresh null sink's monitor delivers its first data only after
        // seconds on PulseAudio; suspending and resuming the sink once the
        // record stream is attached starts it at once. PipeWire starts it at
        // once for the small latency the record stream asks, and there the
        // suspend could leave the record stream with the left channel alone
        // for a second or more after the players' streams had moved.
        PetlaPulse::Blokada b(petla_);
        const uint32_t indeks = t.indeksOdbiornika;
        petla_.wyslij([&](pa_context* c) {
            return pa_context_suspend_sink_by_index(c, indeks, 1, naWstrzymanie,
                                                    reinterpret_cast<void*>(uintptr_t{indeks}));
        });
    }
    return StatusAudio::ok;
}

std::int32_t SprzetPulse::zatrzymajUrzadzenie(IdObiektuAudio agregat, IdProcedury id) {
    const auto it = agregaty_.find(agregat);
    if (it == agregaty_.end() || it->second->procedura_id != id) {
        return StatusAudio::zlyObiekt;
    }
    if (it->second->przechwyt) {
        oddajPrzedZatrzymaniem(*it->second);
        it->second->przechwyt->zatrzymaj();
    }
    return StatusAudio::ok;
}

std::int32_t SprzetPulse::zniszczProcedure(IdObiektuAudio agregat, IdProcedury id) {
    const auto it = agregaty_.find(agregat);
    if (it == agregaty_.end() || it->second->procedura_id != id || id == 0) {
        return StatusAudio::zlyObiekt;
    }
    if (it->second->przechwyt) {
        it->second->przechwyt->zatrzymaj();
    }
    it->second->procedura = nullptr;
    it->second->procedura_id = 0;
    return StatusAudio::ok;
}

const Przechwytywanie* SprzetPulse::przechwytywanie(IdObiektuAudio agregat) const {
    const auto it = agregaty_.find(agregat);
    return it == agregaty_.end() ? nullptr : it->second->przechwyt.get();
}

void SprzetPulse::naBlok(void* dane, const Blok& blok) {
    // The library's thread: fills the buffers kept in the device and calls
    // the registered callback; nothing is allocated here.
    auto* a = static_cast<Agregat*>(dane);
    a->we.kanaly = 2;
    a->we.bajty = static_cast<std::uint32_t>(blok.klatki * 2 * sizeof(float));
    a->we.dane = const_cast<float*>(blok.wejscie);
    a->wy.kanaly = 2;
    a->wy.bajty = static_cast<std::uint32_t>(blok.klatkiWyjscia * 2 * sizeof(float));
    a->wy.dane = blok.wyjscie;
    const ZnacznikCzasu teraz{0, tiki(blok.teraz), ZnacznikCzasu::flagaCzasHosta};
    const ZnacznikCzasu wejscie{0, tiki(blok.czasWejscia), ZnacznikCzasu::flagaCzasHosta};
    const ZnacznikCzasu wyjscie{0, tiki(blok.czasWyjscia),
                                blok.czasWyjscia > 0 ? ZnacznikCzasu::flagaCzasHosta : 0u};
    a->procedura(&teraz, &a->listaWe, &wejscie, a->listaWy.liczba ? &a->listaWy : nullptr,
                 a->listaWy.liczba ? &wyjscie : nullptr);
}

} // namespace platforma::pulse
