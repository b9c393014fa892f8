/*
 * Sorts bus names into the two roles and picks the one addressed name of each. WyborNazw keeps the
 * living names per role with the order in which they last started playing; adding, removing or a
 * playback change edits that record and then has wybierz recompute the choice. A role is returned
 * only when its addressed name really changed, so the caller can tell whether there is anything to
 * pass on.
 */
#include "Tandorn/platform/mpris/RegulyNazw.h"

#include "Tandorn/platform/RejestrAplikacji.h"

namespace platforma::mpris {

namespace {
const QString bundleSpotify = QString::fromLatin1(idSpotify);
const QString bundleMusic = QString::fromLatin1(idMusic);
const QString spotify = QStringLiteral("spotify");
} // namespace

QString bundleRoli(Rola rola) {
    return rola == Rola::spotify ? bundleSpotify : bundleMusic;
}

std::optional<Rola> rolaBundla(const QString& bundle) {
    if (bundle == bundleSpotify) {
        return Rola::spotify;
    }
    if (bundle == bundleMusic) {
        return Rola::music;
    }
    return std::nullopt;
}

std::optional<Rola> rolaNazwy(const QString& nazwa) {
    // The bare prefix with nothing after it is no player.
    if (!nazwa.startsWith(prefiksMpris) || nazwa.size() == prefiksMpris.size()) {
        return std::nullopt;
    }
    const QStringView reszta = QStringView(nazwa).mid(prefiksMpris.size());
    if (reszta == spotify) {
        return Rola::spotify;
    }
    // "spotify.<instance>" needs something after the dot; "spotifyd" is another player.
    if (reszta.startsWith(spotify + QLatin1Char('.')) && reszta.size() > spotify.size() + 1) {
        return Rola::spotify;
    }
    return Rola::music;
}

std::optional<Rola> WyborNazw::dodaj(const QString& nazwa) {
    const auto rola = rolaNazwy(nazwa);
    if (!rola) {
        return std::nullopt;
    }
    // try_emplace leaves an existing record alone, so adding a known name again does not lose its
    // playback order.
    nazwy_[indeks(*rola)].try_emplace(nazwa);
    return wybierz(*rola) ? rola : std::nullopt;
}

std::optional<Rola> WyborNazw::usun(const QString& nazwa) {
    const auto rola = rolaNazwy(nazwa);
    if (!rola) {
        return std::nullopt;
    }
    // A name that comes back later is a new player with no playback behind it.
    nazwy_[indeks(*rola)].erase(nazwa);
    return wybierz(*rola) ? rola : std::nullopt;
}

std::optional<Rola> WyborNazw::stanOdtwarzania(const QString& nazwa, bool gra) {
    // This also turns away names that are no player, as an empty optional differs from every role.
    if (rolaNazwy(nazwa) != Rola::music) {
        return std::nullopt;
    }
    auto& nazwy = nazwy_[indeks(Rola::music)];
    const auto it = nazwy.find(nazwa);
    if (it == nazwy.end()) {
        return std::nullopt;
    }
    // Players repeat "Playing" with other changes; only the change to it counts.
    if (gra && !it->second.gra) {
        // Incremented before use, so the first start gets 1 and 0 stays free for "has not played".
        it->second.poczatekGry = ++zdarzenia_;
    }
    // poczatekGry is kept when playback stops. If A starts (1), then B (2), and B pauses, B stays
    // addressed until A goes from not playing to playing and gets 3.
    it->second.gra = gra;
    return wybierz(Rola::music) ? std::optional(Rola::music) : std::nullopt;
}

void WyborNazw::dodajZastane(const std::map<QString, bool>& nazwy) {
    for (const auto& [nazwa, gra] : nazwy) {
        if (!zna(nazwa)) {
            dodaj(nazwa);
        }
    }
    // Runs backwards after all names are in, since a playback change for an unknown name is
    // ignored. With a and b both playing, b gets 1 and a gets 2, so a is addressed.
    for (auto it = nazwy.rbegin(); it != nazwy.rend(); ++it) {
        if (it->second) {
            stanOdtwarzania(it->first, true);
        }
    }
}

bool WyborNazw::wybierz(Rola rola) {
    const auto& nazwy = nazwy_[indeks(rola)];
    QString& adres = adres_[indeks(rola)];
    QString wybrana;
    std::uint64_t najpozniej = 0;
    for (const auto& [nazwa, odtwarzacz] : nazwy) {
        // Strictly greater, so names with 0 never win here and are left to the rule below.
        if (odtwarzacz.poczatekGry > najpozniej) {
            najpozniej = odtwarzacz.poczatekGry;
            wybrana = nazwa;
        }
    }
    // None has played: a living addressed name stays, so a later name that
    // sorts first does not take over.
    if (wybrana.isEmpty()) {
        wybrana = nazwy.count(adres) > 0 ? adres : nazwy.empty() ? QString() : nazwy.begin()->first;
    }
    if (wybrana == adres) {
        return false;
    }
    adres = wybrana;
    return true;
}

bool WyborNazw::zna(const QString& nazwa) const {
    const auto rola = rolaNazwy(nazwa);
    return rola && nazwy_[indeks(*rola)].count(nazwa) > 0;
}

} // namespace platforma::mpris
