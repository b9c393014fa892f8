#include "Tandorn/platform/mpris/OdpowiedzOdczytu.h"

#include <QDBusObjectPath>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace platforma::mpris {

namespace {

const QString brakUtworu = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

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

// mpris:length in microseconds, as x, t or whatever number a player chose.
double dlugoscMs(const QVariantMap& metadane) {
    const QVariant v = metadane.value(QStringLiteral("mpris:length"));
    switch (v.metaType().id()) {
    case QMetaType::ULongLong:
        return static_cast<double>(v.toULongLong()) / 1000.0;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Double:
        return v.toDouble() / 1000.0;
    default:
        return 0.0;
    }
}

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
    return !(metadane.size() == 1 && identyfikatorUtworu(metadane) == brakUtworu);
}

WynikWykonania odpowiedzOdczytu(Rola rola, const QVariantMap& wlasciwosci) {
    const QString s = stan(wlasciwosci);
    if (s == QLatin1String("stopped")) {
        return WynikWykonania::sukces(WartoscSkryptu::lista({WartoscSkryptu::tekst(s)}));
    }
    const QVariantMap metadane = wlasciwosci.value(QStringLiteral("Metadata")).toMap();
    if (!jestUtwor(metadane)) {
        return WynikWykonania::bladNr(bladBrakObiektu);
    }
    const QString id = identyfikatorUtworu(metadane);
    const QString okladka = rola == Rola::spotify ? tekst(metadane, "mpris:artUrl") : QString();
    const QString petla = tekst(wlasciwosci, "LoopStatus");
    const bool powtarzaj = !petla.isEmpty() && petla != QLatin1String("None");
    return WynikWykonania::sukces(WartoscSkryptu::lista({
        WartoscSkryptu::tekst(s),
        WartoscSkryptu::tekst(id == brakUtworu ? QString() : id),
        WartoscSkryptu::tekst(tekst(metadane, "xesam:title")),
        WartoscSkryptu::tekst(wykonawcy(metadane)),
        WartoscSkryptu::tekst(tekst(metadane, "xesam:album")),
        WartoscSkryptu::tekst(okladka),
        WartoscSkryptu::rzeczywista(dlugoscMs(metadane)),
        WartoscSkryptu::rzeczywista(liczba(wlasciwosci, "Position", 0.0) / 1e6),
        WartoscSkryptu::logiczna(wlasciwosci.value(QStringLiteral("Shuffle")).toBool()),
        WartoscSkryptu::logiczna(powtarzaj),
        WartoscSkryptu::calkowita(glosnosc(wlasciwosci)),
    }));
}

} // namespace platforma::mpris
