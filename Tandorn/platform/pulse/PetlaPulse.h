#pragma once

#include <pulse/context.h>
#include <pulse/def.h>
#include <pulse/operation.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

#include <QObject>
#include <QPointer>

#include <functional>

// One connection to the sound server: libpulse's threaded main loop (its own
// thread, "app.tandorn.dzwiek") and a context on it. Calls from the main
// thread wait for the server at most a bound and turn a time-out into a
// failure; server events are handed to the Qt main thread.
namespace platforma::pulse {

// The bound of every wait for the server from the main thread.
inline constexpr double kLimitSekund = 2.0;

class PetlaPulse {
public:
    PetlaPulse();
    ~PetlaPulse();
    PetlaPulse(const PetlaPulse&) = delete;
    PetlaPulse& operator=(const PetlaPulse&) = delete;

    // Starts the loop's thread and connects to the server (no autospawn).
    // Gives 0 or a libpulse error code (PA_ERR_TIMEOUT when the bound passed).
    int polacz(double limitSekund = kLimitSekund);
    // The context is ready (connected and not failed since).
    bool gotowe() const;
    // The libpulse error code of the last failed call.
    int ostatniBlad() const;

    pa_context* kontekst() const { return kontekst_; }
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
    // context fails, or the bound passes. Callbacks wake it with obudz().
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
    // From callbacks on the loop's thread: wakes the waiting main thread.
    void obudz() const { pa_threaded_mainloop_signal(petla_, 0); }

    // Server events, delivered on the Qt main thread in arrival order.
    // Install before polacz(); the mask selects the facilities.
    using Zdarzenie = std::function<void(pa_subscription_event_type_t typ, uint32_t indeks)>;
    void ustawZdarzenia(pa_subscription_mask_t maska, Zdarzenie naZdarzenie);
    // Called on the main thread once when a ready context fails (server gone).
    void ustawNaUtrate(std::function<void()> naUtrate);
    // Runs a function on the Qt main thread later; safe from the loop's thread.
    void naGlownym(std::function<void()> praca) const;

private:
    static void naStan(pa_context* c, void* self);
    static void naSubskrypcje(pa_context* c, pa_subscription_event_type_t t, uint32_t idx,
                              void* self);
    void zakoncz();

    pa_threaded_mainloop* petla_ = nullptr;
    pa_context* kontekst_ = nullptr;
    bool watekDziala_ = false;
    bool byloGotowe_ = false;
    int blad_ = 0;
    pa_subscription_mask_t maska_ = PA_SUBSCRIPTION_MASK_NULL;
    Zdarzenie naZdarzenie_;
    std::function<void()> naUtrate_;
    // Receives the queued main-thread work; deleted with the loop, which drops
    // whatever is still queued.
    QObject* odbiorca_ = nullptr;
};

} // namespace platforma::pulse
