#include "Tandorn/platform/pulse/OddawanieTapu.h"

#include <pulse/introspect.h>
#include <pulse/rtclock.h>

#include <algorithm>

namespace platforma::pulse {
namespace {

using Trzymane = std::shared_ptr<OddawanieTapu>;

void zakoncz(pa_context* c, Trzymane* t) {
    OddawanieTapu& o = **t;
    o.zakonczone = true;
    if (c && o.modul != PA_INVALID_INDEX) {
        if (pa_operation* op = pa_context_unload_module(c, o.modul, nullptr, nullptr)) {
            pa_operation_unref(op);
        }
    }
    if (o.poZakonczeniu) {
        o.petla->naGlownym(std::move(o.poZakonczeniu));
    }
    delete t;
}

void naRuch(pa_context* c, int, void* dane) {
    auto* t = static_cast<Trzymane*>(dane);
    if (--(*t)->zostalo == 0) {
        zakoncz(c, t);
    }
}

// The timer's hold on the hand-back goes with the timer: when it fires, or
// when the loop is freed before it could (the process ends meanwhile).
void puscTrzymane(pa_mainloop_api*, pa_time_event*, void* dane) {
    delete static_cast<Trzymane*>(dane);
}

void naCzas(pa_mainloop_api* api, pa_time_event* e, const struct timeval*, void* dane) {
    wyslijOddanie(*static_cast<Trzymane*>(dane));
    api->time_free(e);
}

} // namespace

void wyslijOddanie(const std::shared_ptr<OddawanieTapu>& oddanie) {
    OddawanieTapu& o = *oddanie;
    if (o.wyslane) {
        return;
    }
    o.wyslane = true;
    // A server restarted meanwhile knows none of these indices.
    pa_context* c = o.pokolenie == o.petla->pokolenie() ? o.petla->kontekst() : nullptr;
    auto* t = new Trzymane(oddanie);
    o.zostalo = 1; // held until every move is sent
    for (const auto& [wejscie, odbiornik] : o.ruchy) {
        if (!c) {
            break;
        }
        if (pa_operation* op =
                pa_context_move_sink_input_by_index(c, wejscie, odbiornik, naRuch, t)) {
            ++o.zostalo;
            pa_operation_unref(op);
        }
    }
    naRuch(c, 1, t);
}

void zaplanujOddanie(const std::shared_ptr<OddawanieTapu>& oddanie, double zaSekund) {
    pa_context* c = oddanie->petla->kontekst();
    auto* t = new Trzymane(oddanie);
    const auto za = static_cast<pa_usec_t>(std::max(0.0, zaSekund) * 1e6);
    pa_time_event* e = c ? pa_context_rttime_new(c, pa_rtclock_now() + za, naCzas, t) : nullptr;
    if (!e) {
        delete t;
        wyslijOddanie(oddanie);
        return;
    }
    pa_threaded_mainloop_get_api(oddanie->petla->petla())->time_set_destroy(e, puscTrzymane);
}

} // namespace platforma::pulse
