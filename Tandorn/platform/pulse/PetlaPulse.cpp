/*
 * Runs the connection to the sound server on libpulse's loop thread, with a second context for
 * record streams, and keeps obraz_ in step with the server. polacz starts the thread and the main
 * context, then waits while naStan, poGotowosci and krokStartu count off five start steps. From
 * then on naSubskrypcje asks about each object that changed; the answer updates obraz_, and only
 * then does the event go to the main thread. A wait that runs out marks the server suspect until
 * an answer or event proves it alive.
 */
#include "Tandorn/platform/pulse/PetlaPulse.h"

#include "Tandorn/platform/GlownyWatek.h"

#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop-api.h>
#include <pulse/proplist.h>
#include <pulse/rtclock.h>

#include <algorithm>

namespace platforma::pulse {
namespace {

struct Budzik {
    const PetlaPulse* petla;
    bool minal = false;
};

void naBudzik(pa_mainloop_api* api, pa_time_event* e, const struct timeval*, void* dane) {
    auto* b = static_cast<Budzik*>(dane);
    b->minal = true;
    // The fired timer is freed here; czekaj frees it only when minal is still false, so it goes
    // exactly once.
    api->time_free(e);
    b->petla->obudz();
}

bool kontekstMartwy(pa_context* c) {
    const auto s = pa_context_get_state(c);
    return s == PA_CONTEXT_FAILED || s == PA_CONTEXT_TERMINATED;
}

// The callbacks are cleared before the disconnect, which would otherwise run naStan and report a
// loss that was asked for. The pointer is left null, so closing twice does nothing.
void zamknij(pa_context*& c) {
    if (!c) {
        return;
    }
    pa_context_set_state_callback(c, nullptr, nullptr);
    pa_context_set_subscribe_callback(c, nullptr, nullptr);
    pa_context_disconnect(c);
    pa_context_unref(c);
    c = nullptr;
}

// What the copy of the server's state takes in, always.
constexpr auto kMaskaObrazu = static_cast<pa_subscription_mask_t>(
    PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SINK_INPUT | PA_SUBSCRIPTION_MASK_SERVER);

} // namespace

// One question in flight on the loop's thread: what it is for, and for an
// event, which one to hand on once the answer is in.
struct PetlaPulse::Zadanie {
    enum class Rodzaj { start, zdarzenie, odswiezenie, ping };
    PetlaPulse* petla;
    pa_context* kontekst;
    Rodzaj rodzaj;
    pa_subscription_event_type_t typ = static_cast<pa_subscription_event_type_t>(0);
    uint32_t indeks = PA_INVALID_INDEX;
};

PetlaPulse::PetlaPulse() : petla_(pa_threaded_mainloop_new()), odbiorca_(new QObject) {
    // The callbacks of every stream run on this thread.
    pa_threaded_mainloop_set_name(petla_, "app.tandorn.dzwiek");
}

PetlaPulse::~PetlaPulse() {
    zakoncz();
    // Stopping waits for the loop's thread to end, so the lock must be free here; zakoncz has
    // released it by now.
    if (watekDziala_) {
        pa_threaded_mainloop_stop(petla_);
    }
    pa_threaded_mainloop_free(petla_);
    delete odbiorca_;
}

void PetlaPulse::zakoncz() {
    if (kontekst_) {
        Blokada b(*this);
        // Order matters: draining streams go before the context they belong to, and the questions
        // last, when no answer can arrive that would use a freed one.
        for (pa_stream* s : wygasajace_) {
            pa_stream_disconnect(s);
            pa_stream_unref(s);
        }
        wygasajace_.clear();
        zamknij(kontekstNagrywania_);
        zamknij(kontekst_);
        usunZadania();
        gotowe_ = false;
        obraz_ = ObrazSerwera{};
    }
    // The thread keeps running for the next context: libpulse's loop cannot
    // be started again once stopped.
}

// Gives 0 when ready, else a PA_ERR code. An attempt that outlasts limitSekund is not taken down:
// this call and later ones give PA_ERR_TIMEOUT while it goes on, and its late success is told
// through naOzywienie_. A connection that is ready or dead is closed and made anew.
int PetlaPulse::polacz(double limitSekund) {
    if (kontekst_) {
        Blokada b(*this);
        if (!kontekstMartwy(kontekst_) && !gotowe_) {
            // An attempt that ran out goes on in the background.
            blad_ = PA_ERR_TIMEOUT;
            return blad_;
        }
    }
    zakoncz();
    if (!watekDziala_) {
        if (pa_threaded_mainloop_start(petla_) < 0) {
            blad_ = PA_ERR_INTERNAL;
            return blad_;
        }
        watekDziala_ = true;
    }
    Blokada b(*this);
    // zakoncz deleted the old connection's questions, perhaps an unanswered ping among them, so
    // its flag must be cleared too or wyslijPing would send no more.
    podejrzane_ = false;
    pingWToku_ = false;
    kontekst_ = nowyKontekst();
    if (!kontekst_) {
        blad_ = PA_ERR_INTERNAL;
        return blad_;
    }
    pa_context_set_subscribe_callback(kontekst_, &PetlaPulse::naSubskrypcje, this);
    if (!polaczKontekst(kontekst_)) {
        blad_ = pa_context_errno(kontekst_);
    } else {
        // While this is set, krokStartu does not call naOzywienie_: the return value tells the
        // caller already.
        ktosCzeka_ = true;
        const bool gotowe = czekaj([this] { return gotowe_.load(); }, limitSekund);
        ktosCzeka_ = false;
        if (gotowe) {
            blad_ = 0;
            return 0;
        }
        if (!kontekstMartwy(kontekst_)) {
            blad_ = PA_ERR_TIMEOUT;
            return blad_;
        }
        blad_ = pa_context_errno(kontekst_);
        if (blad_ == 0 && kontekstNagrywania_) {
            blad_ = pa_context_errno(kontekstNagrywania_);
        }
        if (blad_ == 0) {
            blad_ = PA_ERR_CONNECTIONREFUSED;
        }
    }
    zamknij(kontekstNagrywania_);
    zamknij(kontekst_);
    usunZadania();
    return blad_;
}

pa_context* PetlaPulse::nowyKontekst() {
    pa_proplist* wlasciwosci = pa_proplist_new();
    pa_proplist_sets(wlasciwosci, PA_PROP_APPLICATION_NAME, "Tandorn");
    pa_proplist_sets(wlasciwosci, PA_PROP_APPLICATION_ID, "app.tandorn");
    pa_context* c =
        pa_context_new_with_proplist(pa_threaded_mainloop_get_api(petla_), "Tandorn", wlasciwosci);
    pa_proplist_free(wlasciwosci);
    if (c) {
        pa_context_set_state_callback(c, &PetlaPulse::naStan, this);
    }
    return c;
}

bool PetlaPulse::polaczKontekst(pa_context* c) {
    // A visualiser must not start a sound server of its own: an absent
    // server is a failed start that the caller retries later.
    return pa_context_connect(c, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
}

bool PetlaPulse::gotowe() const {
    if (!kontekst_ || !gotowe_) {
        return false;
    }
    Blokada b(*this);
    return kontekst_ && pa_context_get_state(kontekst_) == PA_CONTEXT_READY &&
           kontekstNagrywania_ && pa_context_get_state(kontekstNagrywania_) == PA_CONTEXT_READY;
}

int PetlaPulse::ostatniBlad() const {
    return blad_;
}

// Call with the loop's lock held and not from the loop's own thread: pa_threaded_mainloop_wait
// releases the lock while it sleeps, which lets the callbacks run that make gotowe true. With the
// server already suspect an unmet condition fails at once, so a hung server costs one time limit
// and not one for each question.
bool PetlaPulse::czekaj(const std::function<bool()>& gotowe, double limitSekund) {
    if (!kontekst_) {
        return false;
    }
    if (gotowe()) {
        return true;
    }
    if (podejrzane_) {
        return false;
    }
    Budzik budzik{this};
    pa_time_event* e = pa_context_rttime_new(
        kontekst_, pa_rtclock_now() + static_cast<pa_usec_t>(limitSekund * 1e6), naBudzik, &budzik);
    while (!gotowe() && !budzik.minal && !podejrzane_ && !kontekstMartwy(kontekst_)) {
        pa_threaded_mainloop_wait(petla_);
    }
    if (!budzik.minal && e) {
        pa_threaded_mainloop_get_api(petla_)->time_free(e);
    }
    // Tested once more, so an answer that came in together with the time limit counts as success
    // and raises no suspicion.
    const bool wynik = gotowe();
    if (!wynik && budzik.minal) {
        czasMinal();
    }
    return wynik;
}

void PetlaPulse::czasMinal() {
    if (!kontekst_ || kontekstMartwy(kontekst_)) {
        return;
    }
    // Keep one question in flight: its answer clears the suspicion.
    podejrzane_ = true;
    wyslijPing();
}

// Takes over the caller's reference to op and drops it whatever the outcome. True means only that
// the server answered; whether the request succeeded is told to the operation's own callback.
bool PetlaPulse::czekajNa(pa_operation* op, double limitSekund) {
    if (!op) {
        blad_ = kontekst_ ? pa_context_errno(kontekst_) : PA_ERR_BADSTATE;
        return false;
    }
    czekaj([op] { return pa_operation_get_state(op) != PA_OPERATION_RUNNING; }, limitSekund);
    const auto stan = pa_operation_get_state(op);
    if (stan == PA_OPERATION_RUNNING) {
        // Once cancelled, the operation no longer calls its callback, so data that the caller lent
        // to it may go.
        pa_operation_cancel(op);
        blad_ = PA_ERR_TIMEOUT;
    } else if (stan == PA_OPERATION_DONE) {
        blad_ = 0;
    } else if (stan == PA_OPERATION_CANCELLED) {
        blad_ =
            pa_context_errno(kontekst_) ? pa_context_errno(kontekst_) : PA_ERR_CONNECTIONTERMINATED;
    }
    pa_operation_unref(op);
    return stan == PA_OPERATION_DONE;
}

// Lets a stream play out its queue with nobody waiting; the caller's reference passes to
// wygasajace_ and naWygaszenie drops it. The stream must be listed before the drain is sent, as
// naWygaszenie releases only what it finds there. When no drain can be sent, the stream ends at
// once.
void PetlaPulse::wygas(pa_stream* s) {
    pa_stream_set_state_callback(s, nullptr, nullptr);
    pa_stream_set_write_callback(s, nullptr, nullptr);
    wygasajace_.push_back(s);
    if (pa_operation* op = pa_stream_drain(s, naWygaszenie, this)) {
        pa_operation_unref(op);
    } else {
        naWygaszenie(s, 0, this);
    }
}

void PetlaPulse::naWygaszenie(pa_stream* s, int, void* self) {
    auto* p = static_cast<PetlaPulse*>(self);
    const auto it = std::find(p->wygasajace_.begin(), p->wygasajace_.end(), s);
    if (it == p->wygasajace_.end()) {
        return; // released with its connection already
    }
    p->wygasajace_.erase(it);
    pa_stream_disconnect(s);
    pa_stream_unref(s);
}

ObrazSerwera PetlaPulse::obraz() const {
    Blokada b(*this);
    return obraz_;
}

// Asks for one sink again without waiting. The question leaves its indeks at PA_INVALID_INDEX, so
// an error answer does not erase the stored sink, and no event is handed on.
void PetlaPulse::odswiezOdbiornik(uint32_t indeks) {
    Blokada b(*this);
    if (!gotowe_ || podejrzane_ || !kontekst_) {
        return;
    }
    auto* z = noweZadanie({this, kontekst_, Zadanie::Rodzaj::odswiezenie});
    if (!wyslij([&](pa_context* c) {
            return pa_context_get_sink_info_by_index(c, indeks, naOdbiornik, z);
        })) {
        usunZadanie(z);
    }
}

// The mask reaches the server in poGotowosci, so it must be set before polacz; a wider one takes
// effect only with the next connection.
void PetlaPulse::ustawZdarzenia(pa_subscription_mask_t maska, Zdarzenie naZdarzenie) {
    maska_ = maska;
    naZdarzenie_ = std::move(naZdarzenie);
}

void PetlaPulse::ustawNaUtrate(std::function<void()> naUtrate) {
    naUtrate_ = std::move(naUtrate);
}

void PetlaPulse::ustawNaOzywienie(std::function<void()> naOzywienie) {
    naOzywienie_ = std::move(naOzywienie);
}

void PetlaPulse::naGlownym(std::function<void()> praca) const {
    platforma::naGlownymWatku(std::move(praca), odbiorca_);
}

void PetlaPulse::naStan(pa_context* c, void* self) {
    auto* p = static_cast<PetlaPulse*>(self);
    if (c != p->kontekst_ && c != p->kontekstNagrywania_) {
        return;
    }
    p->obudz();
    const auto stan = pa_context_get_state(c);
    if (c == p->kontekstNagrywania_) {
        if (stan == PA_CONTEXT_READY) {
            p->krokStartu();
        } else if (kontekstMartwy(c) && p->kontekst_) {
            // Of no use alone: the connection ends as a whole, and the
            // main one's end reports it.
            pa_context_disconnect(p->kontekst_);
        }
        return;
    }
    // An end before gotowe_ was set is not reported as a loss: a waiting polacz, woken above, sees
    // the dead context itself. Clearing gotowe_ makes one connection report its loss once.
    if (stan == PA_CONTEXT_READY) {
        p->poGotowosci();
    } else if (kontekstMartwy(c) && p->gotowe_) {
        p->gotowe_ = false;
        p->naGlownym([p] {
            if (p->naUtrate_) {
                p->naUtrate_();
            }
        });
    }
}

void PetlaPulse::poGotowosci() {
    // Subscribe first: no change between the reads below and the first
    // event goes unseen. Every answer wakes the waiting start.
    obraz_ = ObrazSerwera{};
    // Four answers, and the record streams' connection ready.
    krokiStartu_ = 5;
    const auto maska = static_cast<pa_subscription_mask_t>(maska_ | kMaskaObrazu);
    int wyslane = 0;
    wyslane += wyslij([&](pa_context* c) {
        return pa_context_subscribe(c, maska, &PetlaPulse::naSubskrybowane, this);
    });
    auto* serwer = noweZadanie({this, kontekst_, Zadanie::Rodzaj::start});
    auto* sinki = noweZadanie({this, kontekst_, Zadanie::Rodzaj::start});
    auto* wejscia = noweZadanie({this, kontekst_, Zadanie::Rodzaj::start});
    wyslane +=
        wyslij([&](pa_context* c) { return pa_context_get_server_info(c, naSerwer, serwer); });
    wyslane +=
        wyslij([&](pa_context* c) { return pa_context_get_sink_info_list(c, naOdbiornik, sinki); });
    wyslane += wyslij(
        [&](pa_context* c) { return pa_context_get_sink_input_info_list(c, naWejscie, wejscia); });
    zamknij(kontekstNagrywania_);
    kontekstNagrywania_ = nowyKontekst();
    if (wyslane != 4 || !kontekstNagrywania_ || !polaczKontekst(kontekstNagrywania_)) {
        // The context fails right after (or is ended here); the waiting
        // start sees it.
        krokiStartu_ = -1;
        if (wyslane == 4) {
            pa_context_disconnect(kontekst_);
        }
    }
}

// The five start steps may end in any order: 5 falls to 4, 3, 2 and 1 with nothing done, and the
// step that reaches 0 opens the connection. A start given up (-1) or complete (0) ignores further
// steps. The raised pokolenie tells holders of server indices that theirs are from an older
// connection.
void PetlaPulse::krokStartu() {
    if (krokiStartu_ <= 0 || --krokiStartu_ > 0) {
        return;
    }
    gotowe_ = true;
    podejrzane_ = false;
    pokolenie_.fetch_add(1, std::memory_order_acq_rel);
    obudz();
    if (!ktosCzeka_) {
        // An attempt that had run out completed: whoever gave up may retry.
        naGlownym([p = this] {
            if (p->naOzywienie_) {
                p->naOzywienie_();
            }
        });
    }
}

// Only the change from suspect to alive wakes the waiters and calls naOzywienie_; ordinary answers
// and events cost one test.
void PetlaPulse::zyje() {
    if (!podejrzane_) {
        return;
    }
    podejrzane_ = false;
    obudz();
    naGlownym([p = this] {
        if (p->naOzywienie_) {
            p->naOzywienie_();
        }
    });
}

void PetlaPulse::wyslijPing() {
    if (pingWToku_ || !kontekst_) {
        return;
    }
    auto* z = noweZadanie({this, kontekst_, Zadanie::Rodzaj::ping});
    pingWToku_ = wyslij([&](pa_context* c) { return pa_context_get_server_info(c, naSerwer, z); });
    if (!pingWToku_) {
        usunZadanie(z);
    }
}

// Acts on the kind of question and then frees z, so callers must not use it afterwards. With
// odpowiedz false a start step still counts and an event is still handed on; only the proof of
// life is left out.
void PetlaPulse::zakonczZadanie(Zadanie* z, bool odpowiedz) {
    if (odpowiedz) {
        zyje();
    }
    switch (z->rodzaj) {
    case Zadanie::Rodzaj::start:
        krokStartu();
        break;
    case Zadanie::Rodzaj::zdarzenie:
        // A facility's mask bit is 1 shifted by its number: a sink input event (2) tests 1 << 2 =
        // 4, PA_SUBSCRIPTION_MASK_SINK_INPUT. Events subscribed to only for the sake of obraz_
        // stop here.
        if ((maska_ & (1u << (z->typ & PA_SUBSCRIPTION_EVENT_FACILITY_MASK))) && naZdarzenie_) {
            naGlownym([p = this, t = z->typ, i = z->indeks] {
                if (p->naZdarzenie_) {
                    p->naZdarzenie_(t, i);
                }
            });
        }
        break;
    case Zadanie::Rodzaj::ping:
        pingWToku_ = false;
        if (!odpowiedz && podejrzane_) {
            // libpulse gave the question up (its own time-out): ask again.
            wyslijPing();
        }
        break;
    case Zadanie::Rodzaj::odswiezenie:
        break;
    }
    usunZadanie(z);
}

PetlaPulse::Zadanie* PetlaPulse::noweZadanie(const Zadanie& z) {
    auto* nowe = new Zadanie(z);
    zadania_.insert(nowe);
    return nowe;
}

void PetlaPulse::usunZadanie(Zadanie* z) {
    zadania_.erase(z);
    delete z;
}

void PetlaPulse::usunZadania() {
    for (Zadanie* z : zadania_) {
        delete z;
    }
    zadania_.clear();
}

void PetlaPulse::naSubskrybowane(pa_context* c, int, void* self) {
    auto* p = static_cast<PetlaPulse*>(self);
    if (c == p->kontekst_) {
        p->krokStartu();
    }
}

void PetlaPulse::naSerwer(pa_context* c, const pa_server_info* i, void* dane) {
    auto* z = static_cast<Zadanie*>(dane);
    PetlaPulse* p = z->petla;
    if (c != p->kontekst_) {
        p->usunZadanie(z);
        return;
    }
    if (i) {
        const QString nazwa =
            i->default_sink_name ? QString::fromUtf8(i->default_sink_name) : QString();
        if (z->rodzaj == Zadanie::Rodzaj::ping && nazwa != p->obraz_.domyslny) {
            // A change made while the server was not answering.
            z->typ = static_cast<pa_subscription_event_type_t>(PA_SUBSCRIPTION_EVENT_SERVER |
                                                               PA_SUBSCRIPTION_EVENT_CHANGE);
            // Stored before the event goes out, so that a handler reading obraz() finds the new
            // name. The ping's own question is still finished below.
            p->obraz_.domyslny = nazwa;
            p->zakonczZadanie(p->noweZadanie({p, c, Zadanie::Rodzaj::zdarzenie, z->typ}), true);
        }
        p->obraz_.domyslny = nazwa;
        // "PulseAudio (on PipeWire 0.3.65)"
        p->obraz_.pipeWire =
            i->server_name && QByteArray(i->server_name).contains(QByteArrayLiteral("PipeWire"));
    }
    p->zakonczZadanie(z, i != nullptr);
}

// libpulse calls this once per item with eol 0 and once more without an item, so three sinks make
// four calls and z must live until the last. A negative eol is an error: for an event's index the
// entry is erased, while list and refresh questions carry PA_INVALID_INDEX and erase nothing.
template <typename Info, typename Mapa>
void PetlaPulse::naElement(pa_context* c, const Info* i, int eol, void* dane,
                           Mapa ObrazSerwera::*mapa) {
    auto* z = static_cast<Zadanie*>(dane);
    PetlaPulse* p = z->petla;
    if (c != p->kontekst_) {
        if (eol) {
            p->usunZadanie(z);
        }
        return;
    }
    if (i) {
        (p->obraz_.*mapa)[i->index] = zOpisu(*i);
        return;
    }
    if (eol < 0 && z->indeks != PA_INVALID_INDEX) {
        (p->obraz_.*mapa).erase(z->indeks); // gone before the answer
    }
    p->zakonczZadanie(z, eol > 0);
}

void PetlaPulse::naOdbiornik(pa_context* c, const pa_sink_info* i, int eol, void* dane) {
    naElement(c, i, eol, dane, &ObrazSerwera::odbiorniki);
}

void PetlaPulse::naWejscie(pa_context* c, const pa_sink_input_info* i, int eol, void* dane) {
    naElement(c, i, eol, dane, &ObrazSerwera::wejscia);
}

// A removal needs no question: the entry is erased and the event goes on at once. For a change of
// sink 7, z carries the type and 7 until naElement has stored the answer and zakonczZadanie posts
// the event, so the handler finds obraz_ already updated.
void PetlaPulse::naSubskrypcje(pa_context* c, pa_subscription_event_type_t t, uint32_t idx,
                               void* self) {
    auto* p = static_cast<PetlaPulse*>(self);
    if (c != p->kontekst_) {
        return;
    }
    p->zyje();
    const auto rodzaj = t & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const auto co = t & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    auto* z = p->noweZadanie({p, c, Zadanie::Rodzaj::zdarzenie, t, idx});
    bool wyslane = false;
    if (co == PA_SUBSCRIPTION_EVENT_REMOVE) {
        if (rodzaj == PA_SUBSCRIPTION_EVENT_SINK) {
            p->obraz_.odbiorniki.erase(idx);
        } else if (rodzaj == PA_SUBSCRIPTION_EVENT_SINK_INPUT) {
            p->obraz_.wejscia.erase(idx);
        }
    } else if (rodzaj == PA_SUBSCRIPTION_EVENT_SINK) {
        wyslane = p->wyslij([&](pa_context* k) {
            return pa_context_get_sink_info_by_index(k, idx, naOdbiornik, z);
        });
    } else if (rodzaj == PA_SUBSCRIPTION_EVENT_SINK_INPUT) {
        wyslane = p->wyslij(
            [&](pa_context* k) { return pa_context_get_sink_input_info(k, idx, naWejscie, z); });
    } else if (rodzaj == PA_SUBSCRIPTION_EVENT_SERVER) {
        wyslane =
            p->wyslij([&](pa_context* k) { return pa_context_get_server_info(k, naSerwer, z); });
    }
    if (!wyslane) {
        // Nothing to ask (a removal, another facility): hand it on now.
        p->zakonczZadanie(z, true);
    }
}

} // namespace platforma::pulse
