/*
 * Builds the reply to a reading script from a player's property map. The playback state is decided
 * first: a stopped player gives a one-item list, and one that plays or is paused without a current
 * track gives an error. Otherwise the small readers above the reply each turn one property into a
 * value of a fixed type, replacing missing or unusable input with a default, so the list keeps its
 * length and order whatever the player sends.
 */
#include "Tandorn/platform/mpris/OdpowiedzOdczytu.h"

#include <QDBusObjectPath>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace platforma::mpris {

namespace {

// The object path MPRIS reserves for "no current track".
const QString brakUtworu = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

// A missing key and a value with no text form both read as empty text.
QString tekst(const QVariantMap& mapa, const char* klucz) {
    const QVariant v = mapa.value(QLatin1String(klucz));
    return v.canConvert<QString>() ? v.toString() : QString();
}

// Players send artists as a list; a few send one text.
QString wykonawcy(const QVariantMap& metadane) {
    const QVariant v = metadane.value(QStringLiteral("xesam:artist"));
    if (v.metaType() == QMetaType::fromType<QStringList>() ||
        v.metaType() == QMetaType::fromType<QVariantList>()) {
        return v.toStringList().join(QStringLiteral(", "));
    }
    return v.canConvert<QString>() ? v.toString() : QString();
}

// mpris:length in microseconds, as x, t or whatever number a player chose. A length that
// is no number of microseconds a track can have reads as none (0).
double dlugoscMs(const QVariantMap& metadane) {
    const QVariant v = metadane.value(QStringLiteral("mpris:length"));
    double us = 0;
    switch (v.metaType().id()) {
    case QMetaType::ULongLong:
        us = static_cast<double>(v.toULongLong());
        break;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Double:
        us = v.toDouble();
        break;
    default:
        return 0.0;
    }
    // 215000000 microseconds become 215000.0 ms. The upper limit itself still counts as a length,
    // while NaN, infinity, zero and negative numbers give 0.
    return std::isfinite(us) && us > 0 && us <= najdluzszyUtworUs ? us / 1000.0 : 0.0;
}

// A D-Bus Boolean only; any other type reads as off, as a missing property does.
bool logiczna(const QVariantMap& mapa, const char* klucz) {
    const QVariant v = mapa.value(QLatin1String(klucz));
    return v.metaType() == QMetaType::fromType<bool>() && v.toBool();
}

// Repeat is on for the protocol's "Track" and "Playlist" texts alone.
bool powtarzanie(const QVariantMap& wlasciwosci) {
    const QVariant v = wlasciwosci.value(QStringLiteral("LoopStatus"));
    if (v.metaType() != QMetaType::fromType<QString>()) {
        return false;
    }
    const QString petla = v.toString();
    return petla == QLatin1String("Track") || petla == QLatin1String("Playlist");
}

// More lenient than the length: text that holds a number is converted too. A missing, unreadable
// or non-finite value gives the default.
double liczba(const QVariantMap& mapa, const char* klucz, double domyslna) {
    const QVariant v = mapa.value(QLatin1String(klucz));
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && std::isfinite(d) ? d : domyslna;
}

QString stan(const QVariantMap& wlasciwosci) {
    const QString s = tekst(wlasciwosci, "PlaybackStatus");
    if (s == QLatin1String("Playing")) {
        return QStringLiteral("playing");
    }
    if (s == QLatin1String("Paused")) {
        return QStringLiteral("paused");
    }
    // "Stopped", and a status the player does not give at all.
    return QStringLiteral("stopped");
}

int glosnosc(const QVariantMap& wlasciwosci) {
    const double v = liczba(wlasciwosci, "Volume", 0.5);
    // 0.456 gives 46, 1.3 gives 100, -0.2 gives 0 and a missing volume 50. Clamping comes before
    // the cast, since converting a double outside the range of int is undefined.
    return static_cast<int>(std::clamp(std::round(v * 100.0), 0.0, 100.0));
}

} // namespace

QString identyfikatorUtworu(const QVariantMap& metadane) {
    const QVariant v = metadane.value(QStringLiteral("mpris:trackid"));
    if (v.metaType() == QMetaType::fromType<QDBusObjectPath>()) {
        return v.value<QDBusObjectPath>().path();
    }
    return v.canConvert<QString>() ? v.toString() : QString();
}

bool jestUtwor(const QVariantMap& metadane) {
    if (metadane.isEmpty()) {
        return false;
    }
    // The reserved id with nothing beside it means no track; the same id together with, say, a
    // title still counts as a track, for players that have no real ids.
    return !(metadane.size() == 1 && identyfikatorUtworu(metadane) == brakUtworu);
}

WynikWykonania odpowiedzOdczytu(Rola rola, const QVariantMap& wlasciwosci) {
    // The state comes before the metadata, so a stopped player without any track is a successful
    // reading and not an error.
    const QString s = stan(wlasciwosci);
    if (s == QLatin1String("stopped")) {
        return WynikWykonania::sukces(WartoscSkryptu::lista({WartoscSkryptu::tekst(s)}));
    }
    const QVariantMap metadane = wlasciwosci.value(QStringLiteral("Metadata")).toMap();
    if (!jestUtwor(metadane)) {
        return WynikWykonania::bladNr(bladBrakObiektu);
    }
    const QString id = identyfikatorUtworu(metadane);
    // The artwork address is passed on for the Spotify role alone; the music role gets empty text
    // in its place.
    const QString okladka = rola == Rola::spotify ? tekst(metadane, "mpris:artUrl") : QString();
    // The reserved "no track" id is sent as empty text. Duration and position differ in unit:
    // 215000000 microseconds of length give 215000.0 ms, a position of 12500000 gives 12.5 s.
    return WynikWykonania::sukces(WartoscSkryptu::lista({
        WartoscSkryptu::tekst(s),
        WartoscSkryptu::tekst(id == brakUtworu ? QString() : id),
        WartoscSkryptu::tekst(tekst(metadane, "xesam:title")),
        WartoscSkryptu::tekst(wykonawcy(metadane)),
        WartoscSkryptu::tekst(tekst(metadane, "xesam:album")),
        WartoscSkryptu::tekst(okladka),
        WartoscSkryptu::rzeczywista(dlugoscMs(metadane)),
        WartoscSkryptu::rzeczywista(liczba(wlasciwosci, "Position", 0.0) / 1e6),
        WartoscSkryptu::logiczna(logiczna(wlasciwosci, "Shuffle")),
        WartoscSkryptu::logiczna(powtarzanie(wlasciwosci)),
        WartoscSkryptu::calkowita(glosnosc(wlasciwosci)),
    }));
}

} // namespace platforma::mpris
