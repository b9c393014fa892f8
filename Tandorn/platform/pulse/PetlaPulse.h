#pragma once

#include "Tandorn/platform/pulse/ObrazSerwera.h"

#include <pulse/context.h>
#include <pulse/def.h>
#include <pulse/operation.h>
#include <pulse/stream.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

#include <QObject>

#include <atomic>
#include <functional>
#include <unordered_set>
#include <vector>

// One connection to the sound server: libpulse's threaded main loop (its own
// thread, "app.tandorn.dzwiek") and a context on it. Calls from the main
// thread wait for the server at most a bound and turn a time-out into a
// failure; server events are handed to the Qt main thread.
//
// The record streams have a second context of their own, made with the
// first, ready with it and ended with it. PipeWire's pulse server (0.3.65)
// holds back a client's recorded sound, for a whole period of the graph,
// whenever any other message to that client waits to be sent: a playback
// stream's request for more, a timing reply, an event. The equalized
// sound's playback stream asks for more every period of its own sink, and
// when that sink's period happens to end just before the private sink's,
// the recorded sound came in bursts for the stream's whole life, played
// out as underruns and cut backlogs.
//
// The connection keeps a copy of the server's sinks, playback streams and
// default sink (ObrazSerwera) current from the server's change events, so
// that what the main thread reads often needs no round trip.
//
// A server that let one wait run out (stopped, swamped) makes the connection
// suspect: every later wait fails at once, until a reply or an event shows
// the server alive again (a question is kept in flight to learn that). A
// connection attempt that runs out goes on in the background.
namespace platforma::pulse {

// The bound of every wait for the server from the main thread.
inline constexpr double kLimitSekund = 2.0;

class PetlaPulse {
public:
    PetlaPulse();
    ~PetlaPulse();
    PetlaPulse(const PetlaPulse&) = delete;
    PetlaPulse& operator=(const PetlaPulse&) = delete;

    // Starts the loop's thread and connects to the server (no autospawn),
    // then subscribes and reads the server's state once. Gives 0 or a
    // libpulse error code: PA_ERR_TIMEOUT when the bound passed (the attempt
    // goes on; the next call gives PA_ERR_TIMEOUT at once while it does).
    int polacz(double limitSekund = kLimitSekund);
    // The context is ready (connected, subscribed, state read, not failed since).
    bool gotowe() const;
    // A wait ran out and the server has not answered since.
    bool podejrzane() const { return podejrzane_.load(std::memory_order_acquire); }
    // The libpulse error code of the last failed call.
    int ostatniBlad() const;
    // Counts the connections that became ready: module and stream indices
    // of one connection mean nothing after the server restarted.
    uint64_t pokolenie() const { return pokolenie_.load(std::memory_order_acquire); }

    pa_context* kontekst() const { return kontekst_; }
    // The connection of the record streams, apart from everything else.
    pa_context* kontekstNagrywania() const { return kontekstNagrywania_; }
    pa_threaded_mainloop* petla() const { return petla_; }

    // Holds the loop's lock for a scope (main thread; not inside callbacks).
    class Blokada {
    public:
        explicit Blokada(const PetlaPulse& p) : petla_(p.petla_) {
            pa_threaded_mainloop_lock(petla_);
        }
        ~Blokada() { pa_threaded_mainloop_unlock(petla_); }
        Blokada(const Blokada&) = delete;
        Blokada& operator=(const Blokada&) = delete;

    private:
        pa_threaded_mainloop* petla_;
    };

    // Under the lock, on the main thread: waits until gotowe() says true, the
    // context fails, the connection is suspect or the bound passes (which
    // makes it suspect). Callbacks wake it with obudz().
    bool czekaj(const std::function<bool()>& gotowe, double limitSekund = kLimitSekund);
    // Under the lock: waits for an operation (takes its reference). On a
    // time-out it is cancelled, so its callback will not run afterwards.
    bool czekajNa(pa_operation* op, double limitSekund = kLimitSekund);
    // Under the lock: starts an operation on the context (when there is one)
    // and waits for it as czekajNa does.
    template <typename Start> bool wykonaj(Start&& start, double limitSekund = kLimitSekund) {
        if (!kontekst_) {
            blad_ = PA_ERR_BADSTATE;
            return false;
        }
        return czekajNa(start(kontekst_), limitSekund);
    }
    // Under the lock: starts an operation and does not wait for it (its
    // callback, if any, runs on the loop's thread). False when it could not
    // be sent.
    template <typename Start> bool wyslij(Start&& start) {
        if (!kontekst_) {
            return false;
        }
        pa_operation* op = start(kontekst_);
        if (!op) {
            return false;
        }
        pa_operation_unref(op);
        return true;
    }
    // Under the lock (either thread): a wait for the server ran out, kept
    // on the loop's thread rather than on the main thread: the connection is
    // suspect as after a wait of czekaj() that ran out.
    void czasMinal();
    // From callbacks on the loop's thread: wakes the waiting main thread.
    void obudz() const { pa_threaded_mainloop_signal(petla_, 0); }

    // Under the lock: takes over a playback stream, lets it play out what it
    // holds, then disconnects it. Streams still playing out when the
    // connection ends are released with it.
    void wygas(pa_stream* s);

    // The server's state as the events left it (a copy, taken under the lock).
    ObrazSerwera obraz() const;
    // Asks for one sink's state again (its latency changes without an
    // event); the answer updates the copy later. Never waits.
    void odswiezOdbiornik(uint32_t indeks);

    // Server events, delivered on the Qt main thread in arrival order, each
    // after the copy of the server's state took it in. Install before
    // polacz(); the mask selects the facilities.
    using Zdarzenie = std::function<void(pa_subscription_event_type_t typ, uint32_t indeks)>;
    void ustawZdarzenia(pa_subscription_mask_t maska, Zdarzenie naZdarzenie);
    // Called on the main thread once when a ready context fails (server gone).
    void ustawNaUtrate(std::function<void()> naUtrate);
    // Called on the main thread when a suspect server answers again, or a
    // connection attempt that ran out completes in the background.
    void ustawNaOzywienie(std::function<void()> naOzywienie);
    // Runs a function on the Qt main thread later; safe from the loop's thread.
    void naGlownym(std::function<void()> praca) const;

private:
    struct Zadanie;
    static void naStan(pa_context* c, void* self);
    static void naSubskrypcje(pa_context* c, pa_subscription_event_type_t t, uint32_t idx,
                              void* self);
    static void naSubskrybowane(pa_context* c, int sukces, void* self);
    static void naWygaszenie(pa_stream* s, int sukces, void* self);
    static void naSerwer(pa_context* c, const pa_server_info* i, void* zadanie);
    static void naOdbiornik(pa_context* c, const pa_sink_info* i, int eol, void* zadanie);
    static void naWejscie(pa_context* c, const pa_sink_input_info* i, int eol, void* zadanie);
    // One answer of a sink or sink-input query: an entry is copied into the kept picture
    // (the map that mapa names), the end of the list finishes the job.
    template <typename Info, typename Mapa>
    static void naElement(pa_context* c, const Info* i, int eol, void* zadanie,
                          Mapa ObrazSerwera::*mapa);
    // A context of this connection, its state reported to naStan.
    pa_context* nowyKontekst();
    static bool polaczKontekst(pa_context* c);
    // Loop's thread, under the lock.
    void poGotowosci();
    void krokStartu();
    void zakonczZadanie(Zadanie* z, bool odpowiedz);
    // Every question in flight is recorded here: a connection that goes
    // away cancels its questions without calling back, and their records
    // are freed with it.
    Zadanie* noweZadanie(const Zadanie& z);
    void usunZadanie(Zadanie* z);
    void usunZadania();
    void zyje();
    void wyslijPing();
    void zakoncz();

    pa_threaded_mainloop* petla_ = nullptr;
    pa_context* kontekst_ = nullptr;
    pa_context* kontekstNagrywania_ = nullptr;
    bool watekDziala_ = false;
    std::atomic<bool> gotowe_{false};
    std::atomic<bool> podejrzane_{false};
    std::atomic<uint64_t> pokolenie_{0};
    int blad_ = 0;
    int krokiStartu_ = 0;    // replies the start still waits for
    bool ktosCzeka_ = false; // polacz() waits for the start
    bool pingWToku_ = false;
    ObrazSerwera obraz_;
    std::vector<pa_stream*> wygasajace_;
    std::unordered_set<Zadanie*> zadania_;
    pa_subscription_mask_t maska_ = PA_SUBSCRIPTION_MASK_NULL;
    Zdarzenie naZdarzenie_;
    std::function<void()> naUtrate_;
    std::function<void()> naOzywienie_;
    // Guards the queued main-thread work; deleted with the loop, which drops
    // whatever is still queued.
    QObject* odbiorca_ = nullptr;
};

} // namespace platforma::pulse
