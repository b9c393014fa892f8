/*
 * Copies libpulse's descriptions of sinks and streams, which last only as long as the callback
 * that brings them, into values that own their text, and looks a stored sink up by name.
 */
#include "Tandorn/platform/pulse/ObrazSerwera.h"

namespace platforma::pulse {
namespace {

QString tekst(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

QString wlasciwosc(const pa_proplist* pl, const char* klucz) {
    return pl ? tekst(pa_proplist_gets(pl, klucz)) : QString();
}

// Property values are text, so a missing, empty or partly numeric one such as 12ab gives -1, the
// value both structs use for unknown.
int64_t liczba(const pa_proplist* pl, const char* klucz) {
    bool ok = false;
    const qlonglong v = wlasciwosc(pl, klucz).toLongLong(&ok);
    return ok ? v : -1;
}

} // namespace

Odbiornik zOpisu(const pa_sink_info& i) {
    Odbiornik o;
    o.indeks = i.index;
    o.nazwa = tekst(i.name);
    o.opis = tekst(i.description);
    o.monitor = tekst(i.monitor_source_name);
    o.czestotliwosc = i.sample_spec.rate;
    o.kanaly = i.sample_spec.channels;
    o.gra = i.state == PA_SINK_RUNNING;
    // The latency the sink keeps to: what it reports at a given moment
    // swings with its render cycle.
    o.opoznienieUs = i.configured_latency > 0 ? i.configured_latency : i.latency;
    o.modul = i.owner_module;
    o.pidTandornu = liczba(i.proplist, kWlasciwoscPid);
    o.startTandornu = liczba(i.proplist, kWlasciwoscStartu);
    return o;
}

Wejscie zOpisu(const pa_sink_input_info& i) {
    Wejscie w;
    w.indeks = i.index;
    w.odbiornik = i.sink;
    w.pid = liczba(i.proplist, PA_PROP_APPLICATION_PROCESS_ID);
    w.aplikacja = wlasciwosc(i.proplist, PA_PROP_APPLICATION_NAME);
    w.plik = wlasciwosc(i.proplist, PA_PROP_APPLICATION_PROCESS_BINARY);
    w.idAplikacji = wlasciwosc(i.proplist, PA_PROP_APPLICATION_ID);
    return w;
}

// The map is keyed by index, so a name takes a walk through it; the result is a copy that stays
// valid when the map changes.
std::optional<Odbiornik> ObrazSerwera::odbiornik(const QString& nazwa) const {
    for (const auto& [indeks, o] : odbiorniki) {
        if (o.nazwa == nazwa) {
            return o;
        }
    }
    return std::nullopt;
}

} // namespace platforma::pulse
