#include "Tandorn/platform/pulse/ZapytaniaPulse.h"

#include <pulse/introspect.h>

#include <unistd.h>

namespace platforma::pulse {
namespace {

// What a list or info callback collects; the loop is woken at its end.
template <typename T> struct Zbior {
    PetlaPulse* petla;
    std::vector<T> elementy;
};

QString tekst(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

QString wlasciwosc(const pa_proplist* pl, const char* klucz) {
    return pl ? tekst(pa_proplist_gets(pl, klucz)) : QString();
}

int64_t liczba(const pa_proplist* pl, const char* klucz) {
    bool ok = false;
    const qlonglong v = wlasciwosc(pl, klucz).toLongLong(&ok);
    return ok ? v : -1;
}

void naOdbiornik(pa_context*, const pa_sink_info* i, int eol, void* dane) {
    auto* z = static_cast<Zbior<Odbiornik>*>(dane);
    if (eol || !i) {
        z->petla->obudz();
        return;
    }
    Odbiornik o;
    o.indeks = i->index;
    o.nazwa = tekst(i->name);
    o.opis = tekst(i->description);
    o.monitor = tekst(i->monitor_source_name);
    o.czestotliwosc = i->sample_spec.rate;
    o.kanaly = i->sample_spec.channels;
    o.gra = i->state == PA_SINK_RUNNING;
    o.opoznienieUs = i->latency;
    o.modul = i->owner_module;
    o.pidTandornu = liczba(i->proplist, kWlasciwoscPid);
    z->elementy.push_back(std::move(o));
}

void naWejscie(pa_context*, const pa_sink_input_info* i, int eol, void* dane) {
    auto* z = static_cast<Zbior<Wejscie>*>(dane);
    if (eol || !i) {
        z->petla->obudz();
        return;
    }
    Wejscie w;
    w.indeks = i->index;
    w.odbiornik = i->sink;
    w.pid = liczba(i->proplist, PA_PROP_APPLICATION_PROCESS_ID);
    w.aplikacja = wlasciwosc(i->proplist, PA_PROP_APPLICATION_NAME);
    w.plik = wlasciwosc(i->proplist, PA_PROP_APPLICATION_PROCESS_BINARY);
    w.idAplikacji = wlasciwosc(i->proplist, PA_PROP_APPLICATION_ID);
    z->elementy.push_back(std::move(w));
}

struct Wynik {
    PetlaPulse* petla;
    int sukces = 0;
    uint32_t indeks = UINT32_MAX;
};

void naSukces(pa_context*, int sukces, void* dane) {
    auto* w = static_cast<Wynik*>(dane);
    w->sukces = sukces;
    w->petla->obudz();
}

void naIndeks(pa_context*, uint32_t indeks, void* dane) {
    auto* w = static_cast<Wynik*>(dane);
    w->indeks = indeks;
    w->petla->obudz();
}

} // namespace

std::optional<QString> domyslnyOdbiornik(PetlaPulse& p) {
    struct Dane {
        PetlaPulse* petla;
        std::optional<QString> nazwa;
    } d{&p, std::nullopt};
    PetlaPulse::Blokada b(p);
    const auto naSerwer = [](pa_context*, const pa_server_info* i, void* dane) {
        auto* dd = static_cast<Dane*>(dane);
        if (i && i->default_sink_name) {
            dd->nazwa = QString::fromUtf8(i->default_sink_name);
        }
        dd->petla->obudz();
    };
    if (!p.wykonaj([&](pa_context* c) { return pa_context_get_server_info(c, naSerwer, &d); })) {
        return std::nullopt;
    }
    return d.nazwa;
}

std::optional<Odbiornik> odbiornik(PetlaPulse& p, const QString& nazwa) {
    Zbior<Odbiornik> z{&p, {}};
    PetlaPulse::Blokada b(p);
    const QByteArray n = nazwa.toUtf8();
    if (!p.wykonaj([&](pa_context* c) {
            return pa_context_get_sink_info_by_name(c, n.constData(), naOdbiornik, &z);
        }) ||
        z.elementy.empty()) {
        return std::nullopt;
    }
    return z.elementy.front();
}

std::optional<std::vector<Odbiornik>> odbiorniki(PetlaPulse& p) {
    Zbior<Odbiornik> z{&p, {}};
    PetlaPulse::Blokada b(p);
    if (!p.wykonaj(
            [&](pa_context* c) { return pa_context_get_sink_info_list(c, naOdbiornik, &z); })) {
        return std::nullopt;
    }
    return std::move(z.elementy);
}

std::optional<std::vector<Wejscie>> wejscia(PetlaPulse& p) {
    Zbior<Wejscie> z{&p, {}};
    PetlaPulse::Blokada b(p);
    if (!p.wykonaj(
            [&](pa_context* c) { return pa_context_get_sink_input_info_list(c, naWejscie, &z); })) {
        return std::nullopt;
    }
    return std::move(z.elementy);
}

std::optional<uint32_t> zaladujPrywatnyOdbiornik(PetlaPulse& p, const QString& nazwa,
                                                 uint32_t czestotliwosc) {
    // The pid property lets a later run tell a sink left by a dead process
    // from one that a running instance still uses.
    const QByteArray argumenty =
        QStringLiteral(
            "sink_name=%1 rate=%2 channels=2 sink_properties=\"device.description=Tandorn "
            "%3=%4\"")
            .arg(nazwa)
            .arg(czestotliwosc)
            .arg(QString::fromLatin1(kWlasciwoscPid))
            .arg(static_cast<qlonglong>(getpid()))
            .toUtf8();
    Wynik w{&p};
    PetlaPulse::Blokada b(p);
    if (!p.wykonaj([&](pa_context* c) {
            return pa_context_load_module(c, "module-null-sink", argumenty.constData(), naIndeks,
                                          &w);
        }) ||
        w.indeks == PA_INVALID_INDEX) {
        return std::nullopt;
    }
    return w.indeks;
}

bool wyladujModul(PetlaPulse& p, uint32_t modul) {
    Wynik w{&p};
    PetlaPulse::Blokada b(p);
    return p.wykonaj([&](pa_context* c) {
        return pa_context_unload_module(c, modul, naSukces, &w);
    }) && w.sukces;
}

bool przeniesWejscie(PetlaPulse& p, uint32_t wejscie, uint32_t odbiornik) {
    Wynik w{&p};
    PetlaPulse::Blokada b(p);
    return p.wykonaj([&](pa_context* c) {
        return pa_context_move_sink_input_by_index(c, wejscie, odbiornik, naSukces, &w);
    }) && w.sukces;
}

} // namespace platforma::pulse
