#include "Tandorn/platform/pulse/Przechwytywanie.h"

#include "Tandorn/platform/pulse/CzasRzeczywisty.h"

#include <pulse/error.h>
#include <pulse/rtclock.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platforma::pulse {
namespace {

constexpr std::size_t kBajtyKlatki = 2 * sizeof(float);
// The playback stream's start waits for this much sound (four fragments).
constexpr uint32_t kKlatkiPrzedStartem = 4 * Przechwytywanie::kKlatkiFragmentu;
// How far past its target the playback queue (or the sound waiting in the
// record stream) may run before the excess is dropped at once: well above
// the readings' jitter of a block or two and the hiccups of a busy machine
// (which the rate controller takes back), below what a listener takes for
// a late reaction.
constexpr double kNadmiar = 0.1;
// The newest written sound kept for refilling the queue (s): above any
// queue target.
constexpr double kHistoria = 1.0;
// A stream's sound late by this much (s) means a stall of the server or of
// this loop: past a busy machine's usual hiccups of a hundred milliseconds
// or two, whose backlog arrives at once and leaves the queue where it was.
constexpr double kPrzestoj = 0.25;
// How often a record stream that the server refused while starting is made
// again.
constexpr int kPonowieniaNagrywania = 3;
// How long after the refusal (µs): a few of the server's periods.
constexpr pa_usec_t kPrzedPonowieniem = 50000;
// How far from its target (s) the queue may be after a stall and still be
// left to the rate controller: past the reading's swing of about a
// PipeWire quantum.
constexpr double kTolerancjaPoPrzestoju = 0.03;
// For this long (s) after a stall is seen every fresh reading holds the
// queue within that tolerance: what the first one decided on is not the
// end of it (the record stream's backlog goes on arriving, written block
// by block and cut back only past the excess's bound; a server catching up
// plays the queue out or skips ahead after its first figures), and what is
// left over, up to the bound, would take the rate controller minutes.
constexpr double kOknoPoPrzestoju = 2.0;

// The playback stream's tlength (eight fragments), and the minreq the server
// gives it when asked none: 20 ms, at most a quarter of tlength.
constexpr uint32_t kKlatkiCelu = 8 * Przechwytywanie::kKlatkiFragmentu;

uint32_t minreqDomyslne(uint32_t czestotliwosc) {
    return std::min(czestotliwosc / 50, kKlatkiCelu / 4);
}

double sekundyTeraz() {
    // CLOCK_MONOTONIC, the clock of the engine's anchors.
    return static_cast<double>(pa_rtclock_now()) * 1e-6;
}

bool strumienMartwy(pa_stream* s) {
    const auto st = pa_stream_get_state(s);
    return st == PA_STREAM_FAILED || st == PA_STREAM_TERMINATED;
}

// The loop's thread carries the equalized sound with a queue of a few tens of
// milliseconds, and a machine whose every core is busy leaves a thread of
// normal priority waiting longer than that. It asks once for a low real-time
// priority (below a sound server's usual one; not inherited by children):
// from the kernel where allowed, else from the desktop's RealtimeKit; where
// neither grants it, the queue alone protects the sound.
void podniesPriorytetWatku() {
    static_cast<void>(czas_rzeczywisty::podniesBiezacyWatek(3));
}

void odlacz(pa_stream*& s) {
    if (!s) {
        return;
    }
    pa_stream_set_read_callback(s, nullptr, nullptr);
    pa_stream_set_state_callback(s, nullptr, nullptr);
    if (!strumienMartwy(s)) {
        pa_stream_disconnect(s);
    }
    pa_stream_unref(s);
    s = nullptr;
}

// A record stream on a monitor. Small fragments keep the picture close to
// the sound. The latency of a sink that is not ours is left as it is (asking
// to adjust it would make the user's sink wake more often for everyone), and
// the anchors carry the real capture times anyway; a private sink of ours
// is asked for a small one, which also lets its monitor start at once after
// a suspend and resume. The monitor of a sink that goes away must not drift
// to another source, and an idle sink may still suspend.
int polaczNagrywanie(pa_context* c, pa_stream* s, const QByteArray& zrodlo, bool wlasny,
                     uint32_t klatkiFragmentu) {
    pa_buffer_attr bufor{};
    bufor.maxlength = UINT32_MAX;
    bufor.fragsize = klatkiFragmentu * kBajtyKlatki;
    bufor.tlength = bufor.prebuf = bufor.minreq = UINT32_MAX;
    // No timing updates: a capture's time is read from what it holds (see
    // czasNagrania), and each update would be a question and an answer that
    // wake the loop's thread.
    auto flagi =
        static_cast<pa_stream_flags_t>(PA_STREAM_DONT_MOVE | PA_STREAM_DONT_INHIBIT_AUTO_SUSPEND);
    if (wlasny) {
        flagi = static_cast<pa_stream_flags_t>(flagi | PA_STREAM_ADJUST_LATENCY);
    }
    return pa_stream_connect_record(s, zrodlo.constData(), &bufor, flagi) < 0 ? pa_context_errno(c)
                                                                              : 0;
}

} // namespace

Przechwytywanie::Przechwytywanie(PetlaPulse& petla) : petla_(petla) {}

Przechwytywanie::~Przechwytywanie() {
    zatrzymaj();
    PetlaPulse::Blokada b(petla_);
    *uchwyt_ = nullptr;
}

int Przechwytywanie::uruchom(const QString& zrodlo, uint32_t czestotliwosc,
                             const QString& odbiornik, FunkcjaBloku funkcja, void* dane,
                             const QString& zastepstwo) {
    zatrzymaj();
    if (!petla_.kontekst() || !petla_.kontekstNagrywania()) {
        return PA_ERR_BADSTATE;
    }
    if (petla_.podejrzane()) {
        // The server let a wait run out and has not answered since: the
        // start fails at once, as every wait does then.
        return PA_ERR_TIMEOUT;
    }
    funkcja_ = funkcja;
    dane_ = dane;
    czestotliwosc_ = czestotliwosc > 0 ? czestotliwosc : 48000;
    saDane_.store(false);
    przejete_.store(zastepstwo.isEmpty());
    wstrzymany_.store(false);
    // The queue is held at no less than the start's prebuffer: enough for a
    // loop thread kept waiting by a busy machine.
    regulator_ = RegulatorTempa(czestotliwosc_, static_cast<double>(kKlatkiPrzedStartem) /
                                                    static_cast<double>(czestotliwosc_));
    ocenaKolejki_ = OcenaKolejki();
    typowaPozycja_ = TypowaPozycja();
    przeprobkowanie_.wyczysc();
    przeprobkowanie_.ustawKrok(1.0);
    ostatniPomiar_ = 0;
    ostatniaAktualizacja_ = 0;
    skok_ = false;
    historia_.assign(2 * static_cast<std::size_t>(kHistoria * czestotliwosc_), 0.0f);
    zapisane_ = 0;
    poOdczycie_ = -1;
    doPominiecia_ = 0;
    indeksy_ = PrzesuniecieIndeksow();
    ostatniOdbior_ = 0;
    przestoj_ = 0;
    poPrzestoju_ = false;
    koniecOkna_ = 0;
    ostatniSwiezy_ = 0;
    odczytyPoPrzestoju_ = OdczytyPoPrzestoju();
    opoznienie_ = 0;
    kolejka_.store(0);
    pominiete_.store(0);
    cel_.store(-1);
    celBiezacy_.store(0);
    tempo_.store(0);

    // PipeWire runs its whole graph at the smallest period any stream asks
    // for: a fragment below its usual quantum would make the user's output
    // wake twice as often and cost the server several times its CPU.
    klatkiFragmentu_ = petla_.obraz().pipeWire ? kKlatkiFragmentuPipeWire : kKlatkiFragmentu;

    PetlaPulse::Blokada b(petla_);
    pa_context* c = petla_.kontekst();
    dziala_ = false;
    koniecZgloszony_ = false;
    zrodlo_ = zrodlo;
    zrodloZastepstwa_ = zastepstwo;
    ponowienia_ = kPonowieniaNagrywania;
    int blad = nagrywaj(nagrywanie_);
    if (blad == 0 && !zastepstwo.isEmpty()) {
        blad = nagrywaj(zastepstwo_);
    }
    if (blad == 0 && !odbiornik.isEmpty()) {
        const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, czestotliwosc_, 2};
        pa_channel_map mapa;
        pa_channel_map_init_stereo(&mapa);
        odtwarzanie_ = pa_stream_new(c, "Tandorn korektor", &format, &mapa);
        if (!odtwarzanie_) {
            blad = pa_context_errno(c);
        }
    }
    if (blad == 0 && odtwarzanie_) {
        pa_stream_set_state_callback(odtwarzanie_, naStanStrumienia, this);
        // A short target keeps the equalized sound close to the picture; the
        // start waits for four fragments so that jitter does not underrun it.
        // (A queue of its own size, without latency adjustment, left the
        // stream unplayed now and then on PulseAudio 16.) PipeWire's pulse
        // server starts a stream as soon as it holds one period of its sink,
        // whatever the prebuffer: a block that came a few ms late then found
        // it empty (a period of silence in about one start in eight). There the
        // stream starts corked and plays once the prebuffer is written.
        pa_buffer_attr bufor{};
        bufor.maxlength = UINT32_MAX;
        bufor.tlength = kKlatkiCelu * kBajtyKlatki;
        bufor.prebuf = kKlatkiPrzedStartem * kBajtyKlatki;
        bufor.minreq = UINT32_MAX;
        bufor.fragsize = UINT32_MAX;
        dodaneDoCelu_ = 0;
        if (!petla_.obraz().pipeWire) {
            // PulseAudio asks for more sound each time the sink has taken
            // minreq from the queue, a message that wakes this thread every
            // period of the sink for nothing (every block is written as it
            // comes). A long minreq makes the requests rare; tlength grows by
            // twice what it adds, which keeps the sink's part of the latency,
            // (tlength - 2 minreq) / 2, where the default minreq left it.
            // (PipeWire takes minreq for the stream's period.)
            const uint32_t minreq = czestotliwosc_ / 2;
            dodaneDoCelu_ = 2 * (minreq - minreqDomyslne(czestotliwosc_));
            bufor.minreq = minreq * kBajtyKlatki;
            bufor.tlength = static_cast<uint32_t>((kKlatkiCelu + dodaneDoCelu_) * kBajtyKlatki);
        }
        // The interpolated time may go back: after a stall (of the server or
        // of this loop) it has run ahead of what was played, and held
        // monotonic it would stay there, the latency reading 0 for good.
        korek_ = petla_.obraz().pipeWire;
        const auto flagi = static_cast<pa_stream_flags_t>(
            PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE |
            PA_STREAM_DONT_MOVE | PA_STREAM_NOT_MONOTONIC | (korek_ ? PA_STREAM_START_CORKED : 0));
        if (pa_stream_connect_playback(odtwarzanie_, odbiornik.toUtf8().constData(), &bufor, flagi,
                                       nullptr, nullptr) < 0) {
            blad = pa_context_errno(c);
        }
    }
    if (blad != 0) {
        odlacz(nagrywanie_);
        odlacz(odtwarzanie_);
        odlacz(zastepstwo_);
        return blad;
    }
    // The main thread goes on: the streams' states decide the outcome on the
    // loop's thread, within the bound of a wait for the server.
    startuje_ = true;
    uruchomiona_ = true;
    limitStartu_ = pa_context_rttime_new(
        c, pa_rtclock_now() + static_cast<pa_usec_t>(kLimitSekund * 1e6), naLimitStartu, this);
    return 0;
}

int Przechwytywanie::nagrywaj(pa_stream*& s) {
    pa_context* c = petla_.kontekstNagrywania();
    const bool glowny = &s == &nagrywanie_;
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, czestotliwosc_, 2};
    pa_channel_map mapa;
    pa_channel_map_init_stereo(&mapa);
    s = pa_stream_new(c, "Tandorn", &format, &mapa);
    if (!s) {
        return pa_context_errno(c);
    }
    pa_stream_set_state_callback(s, naStanStrumienia, this);
    pa_stream_set_read_callback(s, naOdczyt, this);
    // Only the players' tap has a stand-in, and its source is the monitor of
    // its own private sink.
    return polaczNagrywanie(c, s, (glowny ? zrodlo_ : zrodloZastepstwa_).toUtf8(),
                            glowny && !zrodloZastepstwa_.isEmpty(), klatkiFragmentu_);
}

void Przechwytywanie::sprawdzStart() {
    // PipeWire at times refuses a record stream made while a sink of ours
    // goes away (an I/O error: the session manager dropped the new stream
    // before linking it, as it rearranged the graph): the stream is made
    // again once the graph has settled, within the start's bound.
    for (pa_stream** s : {&nagrywanie_, &zastepstwo_}) {
        if (*s && strumienMartwy(*s) && ponowienia_ > 0 &&
            pa_context_errno(petla_.kontekstNagrywania()) == PA_ERR_IO) {
            --ponowienia_;
            odlacz(*s);
            if (!ponowienie_) {
                ponowienie_ = pa_context_rttime_new(
                    petla_.kontekst(), pa_rtclock_now() + kPrzedPonowieniem, naPonowienie, this);
            }
        }
    }
    if (ponowienie_) {
        return;
    }
    const auto wszystkie = {nagrywanie_, odtwarzanie_, zastepstwo_};
    const auto martwy = std::find_if(wszystkie.begin(), wszystkie.end(),
                                     [](pa_stream* s) { return s && strumienMartwy(s); });
    if (martwy != wszystkie.end()) {
        // (A failed stream no longer knows its context.)
        const int blad = pa_context_errno(*martwy == odtwarzanie_ ? petla_.kontekst()
                                                                  : petla_.kontekstNagrywania());
        zakonczStart(blad != 0 ? blad : PA_ERR_NOENTITY);
        return;
    }
    if (!std::all_of(wszystkie.begin(), wszystkie.end(), [](pa_stream* s) {
            return !s || pa_stream_get_state(s) == PA_STREAM_READY;
        })) {
        return;
    }
    if (odtwarzanie_) {
        const pa_buffer_attr* przyznany = pa_stream_get_buffer_attr(odtwarzanie_);
        // Less what the long minreq added: the queue it would keep with the
        // default one.
        const auto klatki =
            przyznany ? static_cast<int64_t>(przyznany->tlength / kBajtyKlatki) - dodaneDoCelu_ : 0;
        przyznane_ =
            static_cast<double>(std::max<int64_t>(0, klatki)) / static_cast<double>(czestotliwosc_);
    }
    dziala_ = true;
    zakonczStart(0);
}

void Przechwytywanie::zakonczStart(int blad) {
    zdejmijLimitStartu();
    if (naStart_) {
        naStart_(blad);
    }
}

void Przechwytywanie::zdejmijLimitStartu() {
    startuje_ = false;
    for (pa_time_event** e : {&limitStartu_, &ponowienie_}) {
        if (*e) {
            pa_threaded_mainloop_get_api(petla_.petla())->time_free(*e);
            *e = nullptr;
        }
    }
}

void Przechwytywanie::naPonowienie(pa_mainloop_api* api, pa_time_event* e, const struct timeval*,
                                   void* self) {
    auto* p = static_cast<Przechwytywanie*>(self);
    api->time_free(e);
    p->ponowienie_ = nullptr;
    int blad = p->nagrywanie_ ? 0 : p->nagrywaj(p->nagrywanie_);
    if (blad == 0 && !p->zastepstwo_ && !p->zrodloZastepstwa_.isEmpty()) {
        blad = p->nagrywaj(p->zastepstwo_);
    }
    if (blad != 0) {
        p->zakonczStart(blad);
    }
}

void Przechwytywanie::naLimitStartu(pa_mainloop_api* api, pa_time_event* e, const struct timeval*,
                                    void* self) {
    auto* p = static_cast<Przechwytywanie*>(self);
    api->time_free(e);
    p->limitStartu_ = nullptr;
    p->petla_.czasMinal();
    p->zakonczStart(PA_ERR_TIMEOUT);
}

void Przechwytywanie::zatrzymaj() {
    // Under the lock: a start under way may replace a record stream on the
    // loop's thread.
    PetlaPulse::Blokada b(petla_);
    uruchomiona_ = false;
    if (!nagrywanie_ && !odtwarzanie_ && !zastepstwo_ && !startuje_) {
        return;
    }
    dziala_ = false;
    zdejmijLimitStartu();
    odlacz(nagrywanie_);
    odlacz(zastepstwo_);
    odkorkuj();
    if (odtwarzanie_ && pa_stream_get_state(odtwarzanie_) == PA_STREAM_READY) {
        // The playback stream plays out what it holds and closes itself
        // then: the streams given back to the sink meanwhile start while it
        // still has an input, so the sink neither skips what was queued nor
        // changes its latency in between.
        petla_.wygas(odtwarzanie_);
        odtwarzanie_ = nullptr;
    }
    odlacz(odtwarzanie_);
}

void Przechwytywanie::wstrzymajGlowny() {
    wstrzymany_.store(true, std::memory_order_release);
}

void Przechwytywanie::przejmij() {
    przejete_.store(true, std::memory_order_release);
    // What the main record stream kept goes out with its next fragment, on
    // the loop's thread like every block.
    odlacz(zastepstwo_);
}

void Przechwytywanie::oproznij() {
    PetlaPulse::Blokada b(petla_);
    if (nagrywanie_ && przejete_.load(std::memory_order_acquire) &&
        pa_stream_get_state(nagrywanie_) == PA_STREAM_READY) {
        odbierz(nagrywanie_, false, true);
    }
    // What is queued plays out, however short of the prebuffer.
    odkorkuj();
}

void Przechwytywanie::odkorkuj() {
    if (!std::exchange(korek_, false) || !odtwarzanie_ ||
        pa_stream_get_state(odtwarzanie_) != PA_STREAM_READY) {
        return;
    }
    if (pa_operation* op = pa_stream_cork(odtwarzanie_, 0, nullptr, nullptr)) {
        pa_operation_unref(op);
    }
}

bool Przechwytywanie::dziala() const {
    PetlaPulse::Blokada b(petla_);
    return uruchomiona_;
}

double Przechwytywanie::doKoncaOdtwarzania() const {
    PetlaPulse::Blokada b(petla_);
    if (!odtwarzanie_ || pa_stream_get_state(odtwarzanie_) != PA_STREAM_READY) {
        return -1;
    }
    const pa_timing_info* t = pa_stream_get_timing_info(odtwarzanie_);
    const double zIndeksow = kolejkaIndeksow(t);
    if (std::isnan(zIndeksow) && t) {
        // A cut's write is not in the server's figures yet: a last block
        // that took the queue over its bound (oproznij() writes one) is cut
        // just before this is asked. What the cut left is counted here.
        const double poCieciu = indeksy_.kolejkaPoCieciu(sekundyTeraz());
        if (!std::isnan(poCieciu)) {
            return std::max(0.0, poCieciu) + static_cast<double>(t->sink_usec) * 1e-6;
        }
    }
    return opoznienieOdtwarzania(zIndeksow, t);
}

uint32_t Przechwytywanie::indeksNagrywania() const {
    PetlaPulse::Blokada b(petla_);
    return nagrywanie_ ? pa_stream_get_index(nagrywanie_) : PA_INVALID_INDEX;
}

void Przechwytywanie::naStanStrumienia(pa_stream* s, void* self) {
    auto* p = static_cast<Przechwytywanie*>(self);
    p->petla_.obudz();
    if (p->startuje_) {
        p->sprawdzStart();
        return;
    }
    if (p->dziala_ && !p->koniecZgloszony_ && strumienMartwy(s)) {
        p->koniecZgloszony_ = true;
        if (p->naKoniec_) {
            p->naKoniec_();
        }
    }
}

void Przechwytywanie::naOdczyt(pa_stream* s, std::size_t dostepne, void* self) {
    auto* p = static_cast<Przechwytywanie*>(self);
    const bool przejete = p->przejete_.load(std::memory_order_relaxed);
    if (s == p->nagrywanie_ && !przejete) {
        // Until the take-over the stand-in speaks; this stream only says
        // that it has started.
        if (!p->saDane_.load(std::memory_order_relaxed)) {
            p->saDane_.store(true, std::memory_order_release);
            if (p->naPierwszeDane_) {
                p->naPierwszeDane_();
            }
        }
        if (p->wstrzymany_.load(std::memory_order_acquire)) {
            // The moved streams' first sound may be in it: kept unread.
            return;
        }
        const void* dane = nullptr;
        std::size_t bajty = 0;
        while (pa_stream_readable_size(s) > 0 && pa_stream_peek(s, &dane, &bajty) == 0 &&
               bajty > 0) {
            pa_stream_drop(s);
        }
        return;
    }
    if (s == p->zastepstwo_ && przejete) {
        return;
    }
    // The callback fires for every piece that arrives and is told what the
    // stream holds: short of a whole fragment, nothing is read yet.
    if (dostepne < p->klatkiFragmentu_ * kBajtyKlatki) {
        return;
    }
    p->odbierz(s, s == p->zastepstwo_);
}

void Przechwytywanie::odbierz(pa_stream* s, bool zastepczy, bool wszystko) {
    // The server hands a fragment over in several pieces (a null sink renders
    // in chunks of about a hundred frames); they go to the callback as one
    // block, which keeps the callbacks few.
    // The read callback fires for every piece that arrives; waiting for a
    // whole fragment keeps the blocks near the fragment size asked for.
    const std::size_t gotowe = pa_stream_readable_size(s);
    if (gotowe == static_cast<std::size_t>(-1) ||
        gotowe < (wszystko ? 1 : klatkiFragmentu_ * kBajtyKlatki)) {
        return;
    }
    const double teraz = sekundyTeraz();
    double czas = czasNagrania(gotowe, teraz);
    if (!zastepczy && odtwarzanie_ && ostatniOdbior_ > 0 && teraz - ostatniOdbior_ > kPrzestoj) {
        // The stream's sound stopped coming for a while (the server or this
        // loop stalled): the first reading made after it decides the queue
        // anew (those answered from before it are off by the stall).
        uznajPrzestoj(teraz);
    }
    if (!zastepczy) {
        ostatniOdbior_ = teraz;
    }
    // Sound that waited in the record stream longer than the playback
    // queue's target (the loop's thread or the server was stopped, a
    // take-over kept it) would be played that much later for minutes: only
    // the newest of it goes on, as much as brings the playback stream back
    // to the delay it played at, so the sound is continuous again at once
    // and on time.
    std::size_t pomin = 0;
    const std::size_t czeka = gotowe / kBajtyKlatki;
    if (!zastepczy && !wszystko && odtwarzanie_ &&
        static_cast<double>(czeka) / czestotliwosc_ > progNadmiaru() &&
        pa_stream_get_state(odtwarzanie_) == PA_STREAM_READY) {
        // The delay it played well at (its queue and what the sink takes
        // ahead of it; before it has played, what the server grants it),
        // less what it still holds.
        const double zostaw = std::clamp(opoznienie_ > 0 ? opoznienie_ : przyznane_,
                                         regulator_.celRoboczy(), progNadmiaru()) -
                              std::max(0.0, opoznienieOdtwarzania());
        const auto zostaje =
            std::min(czeka, static_cast<std::size_t>(std::ceil(
                                std::max(0.0, zostaw) * static_cast<double>(czestotliwosc_))));
        pomin = (czeka - zostaje) * kBajtyKlatki;
        czas += static_cast<double>(czeka - zostaje) / czestotliwosc_;
        pominiete_.fetch_add(1, std::memory_order_relaxed);
        skok_ = true;
    }
    std::size_t zebrane = 0;
    const auto oddaj = [&] {
        if (zebrane > 0) {
            przekaz(zbior_.data(), zebrane, czas, teraz, zastepczy);
            czas += static_cast<double>(zebrane) / czestotliwosc_;
            zebrane = 0;
        }
    };
    // Nothing arrives while this runs (on the loop's thread): what the
    // stream holds is what it held, less what was dropped.
    for (std::size_t zostalo = gotowe; zostalo > 0;) {
        const void* dane = nullptr;
        std::size_t bajty = 0;
        if (pa_stream_peek(s, &dane, &bajty) < 0 || bajty == 0) {
            break;
        }
        zostalo -= std::min(zostalo, bajty);
        if (!dane) {
            // A hole: what came before goes out, the time after it is read anew.
            oddaj();
            pa_stream_drop(s);
            pomin -= std::min(pomin, bajty);
            czas = czasNagrania(zostalo, teraz);
            continue;
        }
        if (pomin >= bajty) {
            pomin -= bajty;
            pa_stream_drop(s);
            continue;
        }
        const auto* probki = static_cast<const float*>(dane) + pomin / sizeof(float);
        std::size_t klatki = (bajty - pomin) / kBajtyKlatki;
        pomin = 0;
        while (klatki > 0) {
            const std::size_t ile = std::min(klatki, kNajwiecejKlatek - zebrane);
            std::copy(probki, probki + 2 * ile, zbior_.data() + 2 * zebrane);
            zebrane += ile;
            probki += 2 * ile;
            klatki -= ile;
            if (zebrane == kNajwiecejKlatek) {
                oddaj();
            }
        }
        pa_stream_drop(s);
    }
    oddaj();
}

double Przechwytywanie::czasNagrania(std::size_t bajty, double teraz) const {
    // A monitor receives a sample when its sink renders it, and the server
    // sends it on once a fragment has gathered: the oldest unread sample
    // was rendered as long ago as everything still unread lasts. (The
    // stream's own latency figure for a monitor mixes in the sink's
    // latency, which the engine adds itself.)
    return teraz - static_cast<double>(bajty / kBajtyKlatki) / czestotliwosc_;
}

double Przechwytywanie::czasRenderu(double teraz) {
    // Automatic timing updates come further and further apart (seconds);
    // the queue and the anchors need the server's figures fresh, also while
    // they cannot be read (after a flush, until the server answers).
    if (teraz - ostatniaAktualizacja_ >= 0.1) {
        odswiezCzasy(teraz);
    }
    // What is written now reaches the sink's monitor, as the plain capture
    // stamps it, after the stream's whole latency: its queue and the sink's
    // own part (the engine adds the sink's latency on top of both kinds of
    // anchor alike). The queue alone is what the rate controller holds.
    const pa_timing_info* t = pa_stream_get_timing_info(odtwarzanie_);
    // The first figures after a cut measure how far the indices are off.
    const double zIndeksow = kolejkaIndeksow(t);
    indeksy_.sprawdz(zIndeksow, czasGrania(t), teraz);
    const double opoznienie = opoznienieOdtwarzania(zIndeksow, t);
    if (opoznienie < 0) {
        // No figure (the server has not answered since a flush): nothing
        // is known, and nothing is decided on an older reading.
        return 0;
    }
    if (opoznienie == 0) {
        if (indeksy_.wartosc() != 0 && t->playing && zIndeksow > 0) {
            // Empty only by the correction, while the server plays a queue:
            // the figures are taken as they are again.
            indeksy_.odrzuc();
            return 0;
        }
        // Played past what was written: the queue ran dry, and the stream
        // starts anew once its prebuffer is written.
        if (kolejka_.load(std::memory_order_relaxed) > 0) {
            // It had been playing: a hold-up too short to be taken for a
            // stall (of the server, whose sink then caught up, or of this
            // loop) played it out, and the sound held up meanwhile arrives
            // on top of the new start. Kept, it would be played that late
            // for minutes; it is dropped as a stall's backlog is.
            uznajPrzestoj(teraz);
        }
        kolejka_.store(0, std::memory_order_relaxed);
        skok_ = true;
        return 0;
    }
    const double odbiornik = t ? static_cast<double>(t->sink_usec) * 1e-6 : 0;
    double kolejka = ocenaKolejki_.ocen(teraz, opoznienie, odbiornik);
    // The whole delay, the sink's part included, is what a queue refilled
    // at once must hold to play on as it did.
    opoznienie_ = opoznienie_ > 0 ? opoznienie_ + 0.01 * (opoznienie - opoznienie_) : opoznienie;
    if (poPrzestoju_ &&
        (!t || teraz - static_cast<double>(pa_timeval_age(&t->timestamp)) * 1e-6 < przestoj_)) {
        // Figures the server gave before the stall was seen: what it did
        // on waking (played the queue out, skipped ahead, took a backlog)
        // is not in them, and nothing is decided on them.
        kolejka_.store(kolejka, std::memory_order_relaxed);
        return 0;
    }
    // Read against where the last figures typically put the stream, not
    // against this one figure.
    kolejka += poprawkaPozycji(t);
    // The first reliable reading after a stall, and in the window after it
    // each one the server has made since the last (between them the
    // figures are the same one moved on, and a decision on it is made once).
    const auto zrobiony = t ? pa_timeval_load(&t->timestamp) : 0;
    const bool poPrzestoju =
        std::exchange(poPrzestoju_, false) || (teraz < koniecOkna_ && zrobiony != ostatniSwiezy_);
    ostatniSwiezy_ = zrobiony;
    const double cel = celRoboczy();
    if (kolejka > progNadmiaru() || (poPrzestoju && kolejka > cel + kTolerancjaPoPrzestoju)) {
        // Far more queued than the target (a stall's backlog, an output that
        // took nothing for a while): the excess is dropped at once rather
        // than played late.
        przytnij(cel);
        return 0;
    }
    if (poPrzestoju && kolejka < cel - kTolerancjaPoPrzestoju) {
        // After a stall, far less (the server played the queue out or
        // skipped what it missed): a queue short of the server's period
        // would fall dry again and again until the rate controller had
        // slowly grown it back.
        dopelnij(cel - kolejka);
        return 0;
    }
    if (poPrzestoju) {
        odczytyPoPrzestoju_.dodaj(teraz, kolejka - cel);
    }
    // What the window's readings agree is left over is made up at once.
    if (const double odchylka = odczytyPoPrzestoju_.rozstrzygnij(teraz); odchylka != 0) {
        if (odchylka > 0) {
            skroc(odchylka);
        } else {
            dopelnij(-odchylka);
        }
        return 0;
    }
    // A block written after a refill reaches the sink that much later.
    return teraz + opoznienie + regulujTempo(teraz, kolejka);
}

double Przechwytywanie::celRoboczy() const {
    // Until the target has settled, the queue the server keeps for the
    // stream stands in for it: a sink of long latency grants more than the
    // least target, and that is no excess.
    return regulator_.cel() >= 0 ? regulator_.cel() : std::max(regulator_.celRoboczy(), przyznane_);
}

double Przechwytywanie::progNadmiaru() const {
    return celRoboczy() + kNadmiar;
}

double Przechwytywanie::opoznienieOdtwarzania() const {
    const pa_timing_info* t = pa_stream_get_timing_info(odtwarzanie_);
    return opoznienieOdtwarzania(kolejkaIndeksow(t), t);
}

double Przechwytywanie::opoznienieOdtwarzania(double zIndeksow, const pa_timing_info* t) const {
    if (std::isnan(zIndeksow)) {
        return -1;
    }
    const double poprawiona = indeksy_.popraw(zIndeksow);
    return poprawiona > 0 ? poprawiona + static_cast<double>(t->sink_usec) * 1e-6 : 0;
}

double Przechwytywanie::kolejkaIndeksow(const pa_timing_info* t) const {
    // From the server's indices, moved on by the time since it gave them,
    // rather than pa_stream_get_latency(): that also counts the request's
    // transport time, which for a reply that waited out a stopped server is
    // the stall's whole length, and on PipeWire stays seconds off for about
    // a second after the resume (the queue then read as empty, and then as
    // growing, while the server played it at its pace).
    if (!t || t->write_index_corrupt || t->read_index_corrupt) {
        return std::nan("");
    }
    double kolejka = static_cast<double>(t->write_index - t->read_index) /
                     static_cast<double>(kBajtyKlatki * czestotliwosc_);
    if (t->playing) {
        kolejka -= static_cast<double>(pa_timeval_age(&t->timestamp)) * 1e-6;
    }
    return kolejka;
}

double Przechwytywanie::czasGrania(const pa_timing_info* t) const {
    // Moved on by the figures' age, like the queue.
    if (!t || !t->playing) {
        return 0;
    }
    return static_cast<double>(t->since_underrun) /
               static_cast<double>(kBajtyKlatki * czestotliwosc_) +
           static_cast<double>(pa_timeval_age(&t->timestamp)) * 1e-6;
}

double Przechwytywanie::poprawkaPozycji(const pa_timing_info* t) {
    if (!t || !t->playing) {
        return 0;
    }
    const pa_usec_t zrobiona = pa_timeval_load(&t->timestamp);
    const double pozycja =
        static_cast<double>(t->read_index) / static_cast<double>(kBajtyKlatki * czestotliwosc_) -
        static_cast<double>(t->sink_usec) * 1e-6 - static_cast<double>(zrobiona) * 1e-6;
    return typowaPozycja_.poprawka(zrobiona, pozycja);
}

void Przechwytywanie::uznajPrzestoj(double teraz) {
    poPrzestoju_ = true;
    typowaPozycja_.wyczysc();
    przestoj_ = teraz;
    koniecOkna_ = teraz + kOknoPoPrzestoju;
    odczytyPoPrzestoju_.zacznij(teraz, koniecOkna_);
    odswiezCzasy(teraz);
}

void Przechwytywanie::odswiezCzasy(double teraz) {
    if (pa_operation* op = pa_stream_update_timing_info(odtwarzanie_, nullptr, nullptr)) {
        pa_operation_unref(op);
    }
    ostatniaAktualizacja_ = teraz;
}

void Przechwytywanie::przytnij(double cel) {
    // The next block goes `cel` after where the server reads now: the newest
    // of the queue is dropped and its oldest plays on without a break. (A
    // flush would stop the stream until its prebuffer was written again, a
    // break of its own, and leave a queue too short for the server's
    // period.) Placed by the server's read position, not back from the
    // write position by the excess the timing figures show: those may lag a
    // stall, a start or an underrun, and a seek back past what the server
    // has read already leaves a hole of silence as long as the overshoot,
    // which every further cut on the same figures deepens.
    poOdczycie_ = static_cast<int64_t>(std::max(0.0, cel) * czestotliwosc_);
    doPominiecia_ = 0;
    odczytyPoPrzestoju_.wyczysc();
    typowaPozycja_.wyczysc();
    kolejka_.store(0, std::memory_order_relaxed);
    pominiete_.fetch_add(1, std::memory_order_relaxed);
    skok_ = true;
}

void Przechwytywanie::skroc(double nadmiar) {
    // Counted from what is written, not placed by the server's read
    // position as a cut is: that moves a PipeWire period at a time, and the
    // queue would be as far off again.
    doPominiecia_ = static_cast<std::size_t>(nadmiar * czestotliwosc_);
    odczytyPoPrzestoju_.wyczysc();
    kolejka_.store(0, std::memory_order_relaxed);
    skok_ = true;
}

double Przechwytywanie::dopelnij(double brak) {
    // The newest sound written goes in once more: heard twice for a moment
    // rather than breaking off again and again.
    const std::size_t pojemnosc = historia_.size() / 2;
    std::size_t ile =
        std::min({static_cast<std::size_t>(brak * czestotliwosc_), pojemnosc, zapisane_});
    std::size_t od = (zapisane_ - ile) % pojemnosc;
    const double dopelnione = static_cast<double>(ile) / czestotliwosc_;
    odczytyPoPrzestoju_.wyczysc();
    while (ile > 0) {
        const std::size_t n = std::min(ile, pojemnosc - od);
        pa_stream_write(odtwarzanie_, historia_.data() + 2 * od, n * kBajtyKlatki, nullptr, 0,
                        PA_SEEK_RELATIVE);
        indeksy_.dopisano(static_cast<double>(n) / czestotliwosc_);
        ile -= n;
        od = 0;
    }
    skok_ = true;
    return dopelnione;
}

void Przechwytywanie::zapisz(const float* dane, std::size_t klatki) {
    if (doPominiecia_ > 0) {
        const std::size_t pominiete = std::min(doPominiecia_, klatki);
        doPominiecia_ -= pominiete;
        dane += 2 * pominiete;
        klatki -= pominiete;
        if (klatki == 0) {
            return;
        }
    }
    if (poOdczycie_ >= 0) {
        pa_stream_write(odtwarzanie_, dane, klatki * kBajtyKlatki, nullptr,
                        poOdczycie_ * static_cast<int64_t>(kBajtyKlatki), PA_SEEK_RELATIVE_ON_READ);
        indeksy_.poCieciu(static_cast<double>(poOdczycie_ + static_cast<int64_t>(klatki)) /
                              czestotliwosc_,
                          sekundyTeraz());
        poOdczycie_ = -1;
    } else {
        pa_stream_write(odtwarzanie_, dane, klatki * kBajtyKlatki, nullptr, 0, PA_SEEK_RELATIVE);
        indeksy_.dopisano(static_cast<double>(klatki) / czestotliwosc_);
    }
    const std::size_t pojemnosc = historia_.size() / 2;
    for (std::size_t zostalo = klatki; zostalo > 0;) {
        const std::size_t od = zapisane_ % pojemnosc;
        const std::size_t n = std::min(zostalo, pojemnosc - od);
        const float* z = dane + 2 * (klatki - zostalo);
        std::copy(z, z + 2 * n, historia_.data() + 2 * od);
        zapisane_ += n;
        zostalo -= n;
    }
    if (korek_ && zapisane_ >= kKlatkiPrzedStartem) {
        odkorkuj();
    }
}

double Przechwytywanie::regulujTempo(double teraz, double kolejka) {
    kolejka_.store(kolejka, std::memory_order_relaxed);
    if (skok_) {
        // The queue was emptied or refilled at once: the smoothing starts
        // again, and the interval since the last reading is no measure.
        regulator_.poSkoku();
        ostatniPomiar_ = 0;
        skok_ = false;
    }
    const double dt = ostatniPomiar_ > 0 ? teraz - ostatniPomiar_ : 0;
    ostatniPomiar_ = teraz;
    const double hz = regulator_.krok(kolejka, dt, ocenaKolejki_.odbiornik());
    double dopelnione = 0;
    if (const double brak = regulator_.brakDoCelu(); brak > 0) {
        // The target has just been fixed above the fill: the queue is at
        // it at once, and the controller, which counts on that, goes on
        // from there (no new start of its smoothing).
        dopelnione = dopelnij(brak);
        skok_ = false;
    }
    cel_.store(regulator_.cel(), std::memory_order_relaxed);
    celBiezacy_.store(celRoboczy(), std::memory_order_relaxed);
    // The rate is applied here, by resampling, rather than declared to the
    // server: a declared rate that followed the controller (a variable-rate
    // stream) left silences of 24-80 ms in a minute of equalized music.
    przeprobkowanie_.ustawKrok(hz / czestotliwosc_);
    tempo_.store(hz, std::memory_order_relaxed);
    return dopelnione;
}

void Przechwytywanie::przekaz(const float* dane, std::size_t klatki, double czasWejscia,
                              double teraz, bool zastepczy) {
    if (!zastepczy && !saDane_.load(std::memory_order_relaxed)) {
        saDane_.store(true, std::memory_order_release);
        if (naPierwszeDane_) {
            naPierwszeDane_();
        }
    }
    Blok blok;
    blok.teraz = teraz;
    blok.wejscie = dane;
    blok.klatki = klatki;
    blok.czasWejscia = czasWejscia;

    bool graj = false;
    if (zastepczy) {
        // The default sink renders this sound already: nothing is played.
        blok.czasWyjscia = czasWejscia;
    } else if (odtwarzanie_ && pa_stream_get_state(odtwarzanie_) == PA_STREAM_READY) {
        podniesPriorytetWatku();
        // The latency is read now, so it is added to now.
        const double render = czasRenderu(sekundyTeraz());
        // Every block goes in, whatever the server asks for: the rate
        // controller holds the queue, and an excess is dropped at once.
        graj = true;
        blok.wyjscie = przefiltrowane_.data();
        blok.klatkiWyjscia = klatki;
        // The block's first frame comes after what the resampler holds.
        blok.czasWyjscia = render > 0 ? render + przeprobkowanie_.opoznienie() / czestotliwosc_ : 0;
    }
    if (funkcja_) {
        funkcja_(dane_, blok);
    }
    if (graj) {
        const std::size_t ile =
            przeprobkowanie_.przetworz(przefiltrowane_.data(), klatki, doOdtworzenia_.data());
        if (ile > 0) {
            zapisz(doOdtworzenia_.data(), ile);
        }
    }
}

} // namespace platforma::pulse
