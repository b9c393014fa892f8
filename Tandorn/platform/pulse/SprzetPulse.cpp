#include "Tandorn/platform/pulse/SprzetPulse.h"

#include "Tandorn/platform/pulse/SprzatanieOdbiornikow.h"
#include "Tandorn/platform/pulse/SprzetPulseObiekty.h"
#include "Tandorn/platform/pulse/ZapytaniaPulse.h"

#include <pulse/error.h>

#include <unistd.h>

namespace platforma::pulse {
namespace {

// Output stream objects share their device's id with this bit set.
constexpr IdObiektuAudio kBitStrumienia = 0x20000000;

// Called on a copy: a listener may add another while the list is walked.
void zawiadom(std::vector<SluchaczAudio> sluchacze) {
    for (const auto& s : sluchacze) {
        s();
    }
}

} // namespace

std::int32_t statusAudio(int bladPulse) {
    switch (bladPulse) {
    case 0:
        return StatusAudio::ok;
    case PA_ERR_TIMEOUT:
        return StatusAudio::czasMinal;
    case PA_ERR_CONNECTIONREFUSED:
    case PA_ERR_CONNECTIONTERMINATED:
    case PA_ERR_BADSTATE:
    case PA_ERR_KILLED:
        return StatusAudio::serwerNieDziala;
    case PA_ERR_NOENTITY:
        return StatusAudio::zlyObiekt;
    case PA_ERR_INVALID:
        return StatusAudio::zlyParametr;
    default:
        return StatusAudio::nieznany;
    }
}

SprzetPulse::SprzetPulse() {
    petla_.ustawZdarzenia(
        static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SINK_INPUT |
                                            PA_SUBSCRIPTION_MASK_SERVER),
        [this](pa_subscription_event_type_t t, uint32_t i) { naZdarzenie(t, i); });
    petla_.ustawNaUtrate([this] {
        // The server went away: whoever captures rebuilds, and that start
        // fails until the server is back.
        ostatniDomyslny_.clear();
        powiadomOWyjsciu();
    });
    petla_.ustawNaOzywienie([this] {
        // The server answers again (or a connection made in the background
        // is ready): what failed meanwhile is rebuilt.
        if (petla_.gotowe()) {
            poPolaczeniu();
        }
        powiadomOWyjsciu();
    });
}

SprzetPulse::~SprzetPulse() {
    for (auto& [id, a] : agregaty_) {
        if (a->przechwyt) {
            a->przechwyt->zatrzymaj();
        }
    }
    // A clean quit never leaves a player on a private sink.
    for (auto& [id, t] : tapy_) {
        zwolnijTap(*t);
    }
    // Hand-backs still waiting for their moment go now.
    {
        PetlaPulse::Blokada b(petla_);
        for (const auto& o : oddawane_) {
            wyslijOddanie(o);
        }
    }
    // The orders went out without waiting: one answered question sent after
    // them says the server has carried them out before the connection
    // closes. Unanswered, the guardian repairs once this process ends.
    if ((tapy_.empty() && oddawane_.empty()) || domyslnyOdbiornik(petla_)) {
        straznik_.zwolnij();
    } else {
        straznik_.zostaw();
    }
}

std::int32_t SprzetPulse::polaczenie() {
    if (!petla_.gotowe()) {
        if (const int blad = petla_.polacz()) {
            return statusAudio(blad) == StatusAudio::czasMinal ? StatusAudio::czasMinal
                                                               : StatusAudio::serwerNieDziala;
        }
    }
    poPolaczeniu();
    return StatusAudio::ok;
}

void SprzetPulse::poPolaczeniu() {
    if (petla_.pokolenie() == znanePokolenie_) {
        return;
    }
    // A new connection: repair what dead runs left, and take the default
    // sink as known.
    znanePokolenie_ = petla_.pokolenie();
    sprzatajPozostalosci(petla_);
    ostatniDomyslny_ = petla_.obraz().domyslny;
}

IdObiektuAudio SprzetPulse::idUrzadzenia(const QString& nazwaOdbiornika) {
    for (const auto& [id, nazwa] : urzadzenia_) {
        if (nazwa == nazwaOdbiornika) {
            return id;
        }
    }
    const IdObiektuAudio id = nastepneId_++;
    urzadzenia_.emplace(id, nazwaOdbiornika);
    return id;
}

const QString* SprzetPulse::nazwaUrzadzenia(IdObiektuAudio id) const {
    const auto it = urzadzenia_.find(id);
    return it == urzadzenia_.end() ? nullptr : &it->second;
}

std::int32_t SprzetPulse::domyslneWyjscie(IdObiektuAudio* urzadzenie) {
    if (const auto st = polaczenie()) {
        return st;
    }
    const QString nazwa = petla_.obraz().domyslny;
    *urzadzenie = nazwa.isEmpty() ? 0 : idUrzadzenia(nazwa);
    return StatusAudio::ok;
}

std::int32_t SprzetPulse::uidUrzadzenia(IdObiektuAudio urzadzenie, std::optional<QString>* uid) {
    const QString* nazwa = nazwaUrzadzenia(urzadzenie);
    if (!nazwa) {
        return StatusAudio::zlyObiekt;
    }
    *uid = *nazwa;
    return StatusAudio::ok;
}

std::int32_t SprzetPulse::odbiornikUrzadzenia(IdObiektuAudio urzadzenie, Odbiornik* o) {
    const QString* nazwa = nazwaUrzadzenia(urzadzenie);
    if (!nazwa) {
        return StatusAudio::zlyObiekt;
    }
    if (const auto st = polaczenie()) {
        return st;
    }
    auto wynik = petla_.obraz().odbiornik(*nazwa);
    if (!wynik) {
        return StatusAudio::zlyObiekt;
    }
    *o = std::move(*wynik);
    return StatusAudio::ok;
}

std::int32_t SprzetPulse::czestotliwoscNominalna(IdObiektuAudio urzadzenie, double* hz) {
    if (const auto a = agregaty_.find(urzadzenie); a != agregaty_.end()) {
        const auto t = tapy_.find(a->second->tap);
        if (t == tapy_.end()) {
            return StatusAudio::zlyObiekt;
        }
        *hz = t->second->czestotliwosc;
        return StatusAudio::ok;
    }
    Odbiornik o;
    if (const auto st = odbiornikUrzadzenia(urzadzenie, &o)) {
        return st;
    }
    *hz = o.czestotliwosc;
    return StatusAudio::ok;
}

std::int32_t SprzetPulse::dzialaGdziekolwiek(IdObiektuAudio urzadzenie, std::uint32_t* dziala) {
    Odbiornik o;
    if (const auto st = odbiornikUrzadzenia(urzadzenie, &o)) {
        return st;
    }
    *dziala = o.gra ? 1 : 0;
    return StatusAudio::ok;
}

std::int32_t SprzetPulse::opoznienieUrzadzenia(IdObiektuAudio urzadzenie, std::uint32_t* klatki) {
    Odbiornik o;
    if (const auto st = odbiornikUrzadzenia(urzadzenie, &o)) {
        return st;
    }
    *klatki = static_cast<std::uint32_t>(o.opoznienieUs * o.czestotliwosc / 1000000);
    // The latency moves without an event: asked again for the next read.
    petla_.odswiezOdbiornik(o.indeks);
    return StatusAudio::ok;
}

std::int32_t SprzetPulse::strumienieWyjscia(IdObiektuAudio urzadzenie,
                                            std::vector<IdObiektuAudio>* strumienie) {
    if (!nazwaUrzadzenia(urzadzenie)) {
        return StatusAudio::zlyObiekt;
    }
    // One stream per sink: it stands for our own playback stream into it.
    *strumienie = {urzadzenie | kBitStrumienia};
    return StatusAudio::ok;
}

std::int32_t SprzetPulse::opoznienieStrumienia(IdObiektuAudio strumien, std::uint32_t* klatki) {
    const QString* nazwa = nazwaUrzadzenia(strumien & ~kBitStrumienia);
    if (!(strumien & kBitStrumienia) || !nazwa) {
        return StatusAudio::zlyObiekt;
    }
    // The anchors of our playback stream already say when the sink renders
    // each block; what is added on top is the sink's own latency alone.
    *klatki = 0;
    return StatusAudio::ok;
}

std::int32_t SprzetPulse::listaProcesow(std::vector<IdObiektuAudio>* procesy) {
    if (const auto st = polaczenie()) {
        return st;
    }
    std::set<IdObiektuAudio> pidy;
    for (const auto& [indeks, w] : petla_.obraz().wejscia) {
        // Our own playback stream is not a client the engine looks for.
        if (w.pid > 0 && w.pid != getpid() && w.pid <= UINT32_MAX) {
            pidy.insert(static_cast<IdObiektuAudio>(w.pid));
        }
    }
    procesy->assign(pidy.begin(), pidy.end());
    return StatusAudio::ok;
}

std::int32_t SprzetPulse::identyfikatorPakietu(IdObiektuAudio proces,
                                               std::optional<QString>* identyfikator) {
    if (const auto st = polaczenie()) {
        return st;
    }
    for (const auto& [indeks, w] : petla_.obraz().wejscia) {
        if (w.pid == static_cast<int64_t>(proces)) {
            *identyfikator =
                identyfikatorKlienta({w.pid, w.aplikacja, w.plik, w.idAplikacji}, rejestr_);
            return StatusAudio::ok;
        }
    }
    return StatusAudio::zlyObiekt;
}

std::int32_t SprzetPulse::sluchajDomyslnegoWyjscia(SluchaczAudio sluchacz) {
    sluchaczeWyjscia_.push_back(std::move(sluchacz));
    return StatusAudio::ok;
}

std::int32_t SprzetPulse::sluchajListyProcesow(SluchaczAudio sluchacz) {
    sluchaczeProcesow_.push_back(std::move(sluchacz));
    return StatusAudio::ok;
}

void SprzetPulse::naZdarzenie(pa_subscription_event_type_t typ, uint32_t) {
    const auto rodzaj = typ & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const auto co = typ & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    if (rodzaj == PA_SUBSCRIPTION_EVENT_SERVER) {
        // A change of the default sink arrives as a server change.
        naZmianeSerwera();
    } else if (rodzaj == PA_SUBSCRIPTION_EVENT_SINK_INPUT && co != PA_SUBSCRIPTION_EVENT_CHANGE) {
        if (co == PA_SUBSCRIPTION_EVENT_NEW) {
            // Players open new streams while the tap lives; they follow.
            for (auto& [id, t] : tapy_) {
                if (t->prywatny && t->przenosi && t->pokolenie == petla_.pokolenie()) {
                    przeniesDoTapu(id);
                }
            }
        }
        powiadomOProcesach();
    }
}

void SprzetPulse::naZmianeSerwera() {
    const QString nazwa = petla_.obraz().domyslny;
    if (nazwa == ostatniDomyslny_) {
        return;
    }
    ostatniDomyslny_ = nazwa;
    powiadomOWyjsciu();
}

void SprzetPulse::powiadomOWyjsciu() {
    // A lost server, a dead stream and a new default sink that come together
    // are one rebuild.
    if (wyjscieCzeka_) {
        return;
    }
    wyjscieCzeka_ = true;
    petla_.naGlownym([this] {
        wyjscieCzeka_ = false;
        zawiadom(sluchaczeWyjscia_);
    });
}

void SprzetPulse::powiadomOProcesach() {
    // A burst of stream events is one change of the process list.
    if (procesyCzekaja_) {
        return;
    }
    procesyCzekaja_ = true;
    petla_.naGlownym([this] {
        procesyCzekaja_ = false;
        zawiadom(sluchaczeProcesow_);
    });
}

} // namespace platforma::pulse
