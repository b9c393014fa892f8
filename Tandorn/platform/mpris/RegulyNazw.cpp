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
    const auto i = indeks(*rola);
    nazwy_[i].insert(nazwa);
    // A later name that sorts first does not take over a living player.
    if (adres_[i].isEmpty()) {
        adres_[i] = *nazwy_[i].begin();
        return rola;
    }
    return std::nullopt;
}

std::optional<Rola> WyborNazw::usun(const QString& nazwa) {
    const auto rola = rolaNazwy(nazwa);
    if (!rola) {
        return std::nullopt;
    }
    const auto i = indeks(*rola);
    nazwy_[i].erase(nazwa);
    if (adres_[i] != nazwa) {
        return std::nullopt;
    }
    adres_[i] = nazwy_[i].empty() ? QString() : *nazwy_[i].begin();
    return rola;
}

bool WyborNazw::zna(const QString& nazwa) const {
    const auto rola = rolaNazwy(nazwa);
    return rola && nazwy_[indeks(*rola)].count(nazwa) > 0;
}

} // namespace platforma::mpris
