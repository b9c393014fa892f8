#include "Tandorn/platform/pulse/SprzetPulse.h"

#include "Tandorn/platform/pulse/SprzetPulseObiekty.h"
#include "Tandorn/platform/pulse/ZapytaniaPulse.h"

#include <QVariantList>

namespace platforma::pulse {
namespace {

std::uint64_t tiki(double sekundy) {
    return sekundy > 0 ? static_cast<std::uint64_t>(sekundy * 1e9) : 0;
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
    const auto domyslny = domyslnyOdbiornik(petla_);
    const auto wyjscie = domyslny ? odbiornik(petla_, *domyslny) : std::nullopt;
    if (!wyjscie) {
        const int blad = petla_.ostatniBlad();
        return domyslny && blad == 0 ? StatusAudio::zlyObiekt : statusAudio(blad);
    }
    auto t = std::make_unique<Tap>();
    t->opis = opis;
    t->pokolenie = pokolenie_;
    t->czestotliwosc = wyjscie->czestotliwosc;
    t->zrodlo = wyjscie->monitor;
    if (miks) {
        t->prywatny = true;
        t->nazwaOdbiornika =
            QLatin1String(kPrefiksPrywatnego) + opis.uuid.toString(QUuid::WithoutBraces);
        const auto modul = zaladujPrywatnyOdbiornik(petla_, t->nazwaOdbiornika, t->czestotliwosc);
        if (!modul) {
            return statusAudio(petla_.ostatniBlad());
        }
        t->modul = *modul;
        const auto prywatny = odbiornik(petla_, t->nazwaOdbiornika);
        if (!prywatny) {
            const auto st = statusAudio(petla_.ostatniBlad());
            wyladujModul(petla_, t->modul);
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
    return StatusAudio::ok;
}

void SprzetPulse::zwolnijTap(Tap& t) {
    if (!t.prywatny || t.pokolenie != pokolenie_ || !petla_.gotowe()) {
        return;
    }
    przywrocZTapu(t);
    // Unloading would also move leftovers to the default sink by itself.
    wyladujModul(petla_, t.modul);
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
    if (t.pokolenie != pokolenie_) {
        return;
    }
    t.przenosi = true;
    const auto lista = wejscia(petla_);
    if (!lista) {
        return;
    }
    for (const auto& w : *lista) {
        if (t.pidy.count(w.pid) && w.odbiornik != t.indeksOdbiornika &&
            !t.przeniesione.count(w.indeks)) {
            // A stream that refuses to move stays where it is.
            if (przeniesWejscie(petla_, w.indeks, t.indeksOdbiornika)) {
                t.przeniesione.emplace(w.indeks, w.odbiornik);
            }
        }
    }
}

void SprzetPulse::przywrocZTapu(Tap& t) {
    const auto lista = wejscia(petla_);
    const auto sinki = odbiorniki(petla_);
    const auto domyslny = domyslnyOdbiornik(petla_);
    if (!lista || !sinki) {
        return;
    }
    uint32_t indeksDomyslnego = PA_INVALID_INDEX;
    std::set<uint32_t> istniejace;
    for (const auto& o : *sinki) {
        istniejace.insert(o.indeks);
        if (domyslny && o.nazwa == *domyslny) {
            indeksDomyslnego = o.indeks;
        }
    }
    for (const auto& w : *lista) {
        const auto p = t.przeniesione.find(w.indeks);
        if (p == t.przeniesione.end() || w.odbiornik != t.indeksOdbiornika) {
            continue;
        }
        // Back where it came from, or to the default sink when that is gone.
        const uint32_t cel = istniejace.count(p->second) ? p->second : indeksDomyslnego;
        if (cel != PA_INVALID_INDEX && cel != t.indeksOdbiornika) {
            przeniesWejscie(petla_, w.indeks, cel);
        }
    }
    t.przeniesione.clear();
    t.przenosi = false;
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
        if (!odbiornik(petla_, a->wyjscie)) {
            const int blad = petla_.ostatniBlad();
            return blad == 0 ? StatusAudio::zlyObiekt : statusAudio(blad);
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

std::int32_t SprzetPulse::uruchomUrzadzenie(IdObiektuAudio agregat, IdProcedury id) {
    const auto it = agregaty_.find(agregat);
    if (it == agregaty_.end() || it->second->procedura_id != id || id == 0) {
        return StatusAudio::zlyObiekt;
    }
    Agregat& a = *it->second;
    const auto t = tapy_.find(a.tap);
    if (t == tapy_.end()) {
        return StatusAudio::zlyObiekt;
    }
    if (a.przechwyt && a.przechwyt->dziala()) {
        return StatusAudio::ok;
    }
    if (const auto st = polaczenie()) {
        return st;
    }
    a.przechwyt = std::make_unique<Przechwytywanie>(petla_);
    if (t->second->prywatny) {
        // A fresh null sink's monitor may take seconds to deliver; the
        // players' streams move only once it does, so they lose no sound.
        // The main thread is told and never waits for it.
        const IdObiektuAudio tapId = a.tap;
        a.przechwyt->ustawNaPierwszeDane(
            [this, tapId] { petla_.naGlownym([this, tapId] { przeniesDoTapu(tapId); }); });
    }
    a.listaWe = {1, &a.we};
    a.listaWy = {a.wyjscie.isEmpty() ? 0u : 1u, &a.wy};
    const int blad = a.przechwyt->uruchom(t->second->zrodlo, t->second->czestotliwosc, a.wyjscie,
                                          &SprzetPulse::naBlok, &a);
    if (blad != 0) {
        a.przechwyt.reset();
        return statusAudio(blad);
    }
    return StatusAudio::ok;
}

std::int32_t SprzetPulse::zatrzymajUrzadzenie(IdObiektuAudio agregat, IdProcedury id) {
    const auto it = agregaty_.find(agregat);
    if (it == agregaty_.end() || it->second->procedura_id != id) {
        return StatusAudio::zlyObiekt;
    }
    if (it->second->przechwyt) {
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
                                blok.wyjscie ? ZnacznikCzasu::flagaCzasHosta : 0u};
    a->procedura(&teraz, &a->listaWe, &wejscie, a->listaWy.liczba ? &a->listaWy : nullptr,
                 a->listaWy.liczba ? &wyjscie : nullptr);
}

} // namespace platforma::pulse
