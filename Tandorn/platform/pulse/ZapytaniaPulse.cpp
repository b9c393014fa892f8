/*
 * Turns libpulse's callback-driven requests into plain function calls. Each function takes the
 * loop's lock, hands wykonaj a lambda that issues the request, and passes a collector on its own
 * stack as the callback's user data. The callback fills that collector and wakes the loop, after
 * which the function turns it into a result. The two BezCzekania functions go through wyslij with
 * no callback instead. The last part reads a process's start time and state from /proc, and the
 * start time also marks the private sink.
 */
#include "Tandorn/platform/pulse/ZapytaniaPulse.h"

#include <pulse/introspect.h>

#include <QFile>

#include <unistd.h>

namespace platforma::pulse {
namespace {

// What a list or info callback collects; the loop is woken at its end.
template <typename T> struct Zbior {
    PetlaPulse* petla;
    std::vector<T> elementy;
};

void naOdbiornik(pa_context*, const pa_sink_info* i, int eol, void* dane) {
    auto* z = static_cast<Zbior<Odbiornik>*>(dane);
    // libpulse calls this once per sink and then once more without one, with eol positive at the
    // end of the list or negative on failure. Either last call must wake the waiting caller.
    if (eol || !i) {
        z->petla->obudz();
        return;
    }
    // The description is valid only during this callback, so the entry is built here.
    z->elementy.push_back(zOpisu(*i));
}

void naWejscie(pa_context*, const pa_sink_input_info* i, int eol, void* dane) {
    auto* z = static_cast<Zbior<Wejscie>*>(dane);
    if (eol || !i) {
        z->petla->obudz();
        return;
    }
    z->elementy.push_back(zOpisu(*i));
}

// Starts out as a failure: sukces is 0 and UINT32_MAX equals PA_INVALID_INDEX, so an answer that
// never arrives cannot pass for success.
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
    // Captures nothing, so that it converts to the C function pointer libpulse takes; its state
    // travels through the void pointer.
    const auto naSerwer = [](pa_context*, const pa_server_info* i, void* dane) {
        auto* dd = static_cast<Dane*>(dane);
        // A server without a default sink leaves nazwa at std::nullopt, the same result as a
        // failed request.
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
    // A name the server does not know adds no entry, so the empty check must come before front().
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
    // An empty list is a valid answer, unlike std::nullopt. The explicit move is needed because a
    // member is not moved implicitly on return.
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

// The quotes keep the three properties together as one module argument. The name stands outside
// them, so it must hold no spaces.
std::optional<uint32_t> zaladujPrywatnyOdbiornik(PetlaPulse& p, const QString& nazwa,
                                                 uint32_t czestotliwosc) {
    // The pid property lets a later run tell a sink left by a dead process
    // from one that a running instance still uses.
    const QByteArray argumenty =
        QStringLiteral(
            "sink_name=%1 rate=%2 channels=2 sink_properties=\"device.description=Tandorn "
            "%3=%4 %5=%6\"")
            .arg(nazwa)
            .arg(czestotliwosc)
            .arg(QString::fromLatin1(kWlasciwoscPid))
            .arg(static_cast<qlonglong>(getpid()))
            .arg(QString::fromLatin1(kWlasciwoscStartu))
            .arg(static_cast<qlonglong>(startProcesu(getpid())))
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
    // Needs both halves: the request went through, and the server reported success.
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

bool wyladujModulBezCzekania(PetlaPulse& p, uint32_t modul) {
    PetlaPulse::Blokada b(p);
    // With no callback nothing reports the outcome, so true means only that the order was sent.
    return p.wyslij(
        [&](pa_context* c) { return pa_context_unload_module(c, modul, nullptr, nullptr); });
}

bool przeniesWejscieBezCzekania(PetlaPulse& p, uint32_t wejscie, uint32_t odbiornik) {
    PetlaPulse::Blokada b(p);
    return p.wyslij([&](pa_context* c) {
        return pa_context_move_sink_input_by_index(c, wejscie, odbiornik, nullptr, nullptr);
    });
}

namespace {

// The fields of /proc/<pid>/stat after the name, from field 3 (the state)
// on; empty when there is no such process.
QList<QByteArray> polaProcesu(int64_t pid) {
    if (pid <= 0) {
        return {};
    }
    QFile plik(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!plik.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The name in parentheses may hold spaces and parentheses: the fields
    // are counted after the last ')'.
    const QByteArray linia = plik.read(4096);
    // For "42 (a) b) S 1" the last parenthesis is the one after b, so the name cannot shift the
    // fields.
    const int nawias = linia.lastIndexOf(')');
    if (nawias < 0) {
        return {};
    }
    // Skipping the parenthesis and the space puts the state at index 0, so field n of the line is
    // at index n - 3.
    return linia.mid(nawias + 2).split(' ');
}

} // namespace

int64_t startProcesu(int64_t pid) {
    const QList<QByteArray> pola = polaProcesu(pid);
    // The start time is field 22, the 20th after the name.
    if (pola.size() < 20) {
        return -1;
    }
    bool ok = false;
    // Index 19 is 22 - 3; text that is not a number gives -1, just as a missing process does.
    const qlonglong start = pola[19].toLongLong(&ok);
    return ok ? start : -1;
}

bool procesZombie(int64_t pid) {
    const QList<QByteArray> pola = polaProcesu(pid);
    // A process that is already gone gives an empty list and so false, which means false alone
    // does not prove that it is running.
    return !pola.isEmpty() && (pola[0] == "Z" || pola[0] == "X");
}

} // namespace platforma::pulse
