#include "Tandorn/platform/pulse/PetlaPulse.h"

#include <pulse/error.h>
#include <pulse/mainloop-api.h>
#include <pulse/proplist.h>
#include <pulse/rtclock.h>

#include <QCoreApplication>
#include <QMetaObject>

namespace platforma::pulse {
namespace {

struct Budzik {
    const PetlaPulse* petla;
    bool minal = false;
};

void naBudzik(pa_mainloop_api* api, pa_time_event* e, const struct timeval*, void* dane) {
    auto* b = static_cast<Budzik*>(dane);
    b->minal = true;
    api->time_free(e);
    b->petla->obudz();
}

bool kontekstMartwy(pa_context* c) {
    const auto s = pa_context_get_state(c);
    return s == PA_CONTEXT_FAILED || s == PA_CONTEXT_TERMINATED;
}

} // namespace

PetlaPulse::PetlaPulse() : petla_(pa_threaded_mainloop_new()), odbiorca_(new QObject) {
    // The callbacks of every stream run on this thread.
    pa_threaded_mainloop_set_name(petla_, "app.tandorn.dzwiek");
}

PetlaPulse::~PetlaPulse() {
    zakoncz();
    if (watekDziala_) {
        pa_threaded_mainloop_stop(petla_);
    }
    pa_threaded_mainloop_free(petla_);
    delete odbiorca_;
}

void PetlaPulse::zakoncz() {
    if (kontekst_) {
        {
            Blokada b(*this);
            pa_context_set_state_callback(kontekst_, nullptr, nullptr);
            pa_context_set_subscribe_callback(kontekst_, nullptr, nullptr);
            pa_context_disconnect(kontekst_);
            pa_context_unref(kontekst_);
            kontekst_ = nullptr;
        }
    }
    // The thread keeps running for the next context: libpulse's loop cannot
    // be started again once stopped.
}

int PetlaPulse::polacz(double limitSekund) {
    zakoncz();
    if (!watekDziala_) {
        if (pa_threaded_mainloop_start(petla_) < 0) {
            blad_ = PA_ERR_INTERNAL;
            return blad_;
        }
        watekDziala_ = true;
    }
    {
        // The loop's thread runs: every call on the context holds its lock.
        Blokada b(*this);
        byloGotowe_ = false;
        pa_proplist* wlasciwosci = pa_proplist_new();
        pa_proplist_sets(wlasciwosci, PA_PROP_APPLICATION_NAME, "Tandorn");
        pa_proplist_sets(wlasciwosci, PA_PROP_APPLICATION_ID, "app.tandorn");
        kontekst_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(petla_), "Tandorn",
                                                 wlasciwosci);
        pa_proplist_free(wlasciwosci);
        if (!kontekst_) {
            blad_ = PA_ERR_INTERNAL;
            return blad_;
        }
        pa_context_set_state_callback(kontekst_, &PetlaPulse::naStan, this);
        pa_context_set_subscribe_callback(kontekst_, &PetlaPulse::naSubskrypcje, this);
        // A visualiser must not start a sound server of its own: an absent
        // server is a failed start that the caller retries later.
        if (pa_context_connect(kontekst_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            blad_ = pa_context_errno(kontekst_);
        } else if (!czekaj([this] { return pa_context_get_state(kontekst_) == PA_CONTEXT_READY; },
                           limitSekund)) {
            blad_ = kontekstMartwy(kontekst_) ? pa_context_errno(kontekst_) : PA_ERR_TIMEOUT;
            if (blad_ == 0) {
                blad_ = PA_ERR_CONNECTIONREFUSED;
            }
        } else if (maska_ != PA_SUBSCRIPTION_MASK_NULL &&
                   !czekajNa(pa_context_subscribe(kontekst_, maska_, nullptr, nullptr),
                             limitSekund)) {
            // czekajNa has set the error.
        } else {
            byloGotowe_ = true;
            blad_ = 0;
            return 0;
        }
    }
    zakoncz();
    return blad_;
}

bool PetlaPulse::gotowe() const {
    if (!kontekst_) {
        return false;
    }
    Blokada b(*this);
    return pa_context_get_state(kontekst_) == PA_CONTEXT_READY;
}

int PetlaPulse::ostatniBlad() const {
    return blad_;
}

bool PetlaPulse::czekaj(const std::function<bool()>& gotowe, double limitSekund) {
    if (!kontekst_) {
        return false;
    }
    if (gotowe()) {
        return true;
    }
    Budzik budzik{this};
    pa_time_event* e = pa_context_rttime_new(
        kontekst_, pa_rtclock_now() + static_cast<pa_usec_t>(limitSekund * 1e6), naBudzik, &budzik);
    while (!gotowe() && !budzik.minal && !kontekstMartwy(kontekst_)) {
        pa_threaded_mainloop_wait(petla_);
    }
    if (!budzik.minal && e) {
        pa_threaded_mainloop_get_api(petla_)->time_free(e);
    }
    return gotowe();
}

bool PetlaPulse::czekajNa(pa_operation* op, double limitSekund) {
    if (!op) {
        blad_ = kontekst_ ? pa_context_errno(kontekst_) : PA_ERR_BADSTATE;
        return false;
    }
    czekaj([op] { return pa_operation_get_state(op) != PA_OPERATION_RUNNING; }, limitSekund);
    const auto stan = pa_operation_get_state(op);
    if (stan == PA_OPERATION_RUNNING) {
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

void PetlaPulse::ustawZdarzenia(pa_subscription_mask_t maska, Zdarzenie naZdarzenie) {
    maska_ = maska;
    naZdarzenie_ = std::move(naZdarzenie);
}

void PetlaPulse::ustawNaUtrate(std::function<void()> naUtrate) {
    naUtrate_ = std::move(naUtrate);
}

void PetlaPulse::naGlownym(std::function<void()> praca) const {
    QMetaObject::invokeMethod(odbiorca_, std::move(praca), Qt::QueuedConnection);
}

void PetlaPulse::naStan(pa_context* c, void* self) {
    auto* p = static_cast<PetlaPulse*>(self);
    p->obudz();
    if (p->byloGotowe_ && kontekstMartwy(c)) {
        p->byloGotowe_ = false;
        p->naGlownym([p] {
            if (p->naUtrate_) {
                p->naUtrate_();
            }
        });
    }
}

void PetlaPulse::naSubskrypcje(pa_context*, pa_subscription_event_type_t t, uint32_t idx,
                               void* self) {
    auto* p = static_cast<PetlaPulse*>(self);
    p->naGlownym([p, t, idx] {
        if (p->naZdarzenie_) {
            p->naZdarzenie_(t, idx);
        }
    });
}

} // namespace platforma::pulse
