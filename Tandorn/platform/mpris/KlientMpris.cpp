/*
 * Sends one blocking D-Bus request per call to a fixed player connection and turns the outcome
 * into 0 or a script error number. Each method builds a short-lived proxy with the time limit set,
 * starts the call and hands the pending reply to poczekaj, which waits and has numerBledu
 * translate a failure. Values that come back pass through rozpakuj, so callers get plain Qt types
 * instead of D-Bus wrappers. No state besides the connection and the service name lasts from one
 * request to the next.
 */
#include "Tandorn/platform/mpris/KlientMpris.h"

#include "Tandorn/platform/mpris/BledyOdtwarzaczy.h"

#include "proxy_odtwarzacza_mpris.h"
#include "proxy_wlasciwosci_dbus.h"

#include <QDBusArgument>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace platforma::mpris {

namespace {

const QString sciezkaOdtwarzacza = QStringLiteral("/org/mpris/MediaPlayer2");
const QString interfejsOdtwarzacza = QStringLiteral("org.mpris.MediaPlayer2.Player");

// A generated proxy on the player's object with the request bound applied.
template <typename Proxy> class Zadanie : public Proxy {
public:
    Zadanie(const QString& usluga, const QDBusConnection& polaczenie)
        : Proxy(usluga, sciezkaOdtwarzacza, polaczenie) {
        this->setTimeout(limitCzasuMs);
    }
};
using ZadanieWlasciwosci = Zadanie<ProxyWlasciwosciDBus>;
using ZadanieOdtwarzacza = Zadanie<ProxyOdtwarzaczaMpris>;

// Blocks the calling thread until the answer or the timeout. Success is 0, so callers can use the
// result directly as an "it failed" condition.
template <typename Odpowiedz> int poczekaj(Odpowiedz& odpowiedz) {
    odpowiedz.waitForFinished();
    return odpowiedz.isError() ? numerBledu(odpowiedz.error()) : 0;
}

} // namespace

int numerBledu(const QDBusError& blad) {
    switch (blad.type()) {
    case QDBusError::NoError:
        return 0;
    case QDBusError::ServiceUnknown:
    case QDBusError::Disconnected:
        return bladAplikacjaNieDziala;
    case QDBusError::NoReply:
    case QDBusError::Timeout:
        return bladCzasMinal;
    case QDBusError::UnknownMethod:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownProperty:
    case QDBusError::PropertyReadOnly:
    case QDBusError::NotSupported:
        return bladNieobslugiwane;
    default:
        break;
    }
    // Errors whose type has no case above are told apart by their D-Bus name; what is still
    // unmatched counts as the player's own error, for example a refused write.
    const QString nazwa = blad.name();
    if (nazwa == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
        return bladAplikacjaNieDziala;
    }
    if (nazwa == QLatin1String("org.freedesktop.DBus.Error.TimedOut")) {
        return bladCzasMinal;
    }
    return bladOdtwarzacza;
}

// Peels a value layer by layer: a variant is replaced by its content, a dictionary by a map whose
// values go through the same steps. Plain values, including a list of texts that Qt has already
// read as a QStringList, pass through unchanged.
QVariant rozpakuj(const QVariant& wartosc) {
    if (wartosc.metaType() == QMetaType::fromType<QDBusVariant>()) {
        return rozpakuj(wartosc.value<QDBusVariant>().variant());
    }
    if (wartosc.metaType() != QMetaType::fromType<QDBusArgument>()) {
        return wartosc;
    }
    const auto argument = wartosc.value<QDBusArgument>();
    // The type is checked before extraction, because streaming an argument of another shape into a
    // map would not give a usable result.
    if (argument.currentType() == QDBusArgument::MapType) {
        QVariantMap mapa;
        argument >> mapa;
        for (auto it = mapa.begin(); it != mapa.end(); ++it) {
            it.value() = rozpakuj(it.value());
        }
        return mapa;
    }
    // Other structures (lists of numbers, structs) are nothing a reading uses.
    return {};
}

KlientMpris::KlientMpris(QDBusConnection polaczenie, QString usluga)
    : polaczenie_(std::move(polaczenie)), usluga_(std::move(usluga)) {}

WlasciwosciOdtwarzacza KlientMpris::wszystkieWlasciwosci() {
    ZadanieWlasciwosci proxy(usluga_, polaczenie_);
    QDBusPendingReply<QVariantMap> odpowiedz = proxy.GetAll(interfejsOdtwarzacza);
    if (const int blad = poczekaj(odpowiedz)) {
        return {blad, {}};
    }
    QVariantMap mapa = odpowiedz.value();
    // The outer dictionary is already a map here, but a nested one such as "Metadata" is still an
    // unread QDBusArgument, which toMap() in the reading code would turn into an empty map.
    for (auto it = mapa.begin(); it != mapa.end(); ++it) {
        it.value() = rozpakuj(it.value());
    }
    return {0, mapa};
}

WlasciwoscOdtwarzacza KlientMpris::wlasciwosc(const QString& nazwa) {
    ZadanieWlasciwosci proxy(usluga_, polaczenie_);
    QDBusPendingReply<QDBusVariant> odpowiedz = proxy.Get(interfejsOdtwarzacza, nazwa);
    if (const int blad = poczekaj(odpowiedz)) {
        return {blad, {}};
    }
    return {0, rozpakuj(odpowiedz.value().variant())};
}

int KlientMpris::wywolaj(Metoda metoda) {
    ZadanieOdtwarzacza proxy(usluga_, polaczenie_);
    QDBusPendingReply<> odpowiedz;
    switch (metoda) {
    case Metoda::grajPauza:
        odpowiedz = proxy.PlayPause();
        break;
    case Metoda::nastepny:
        odpowiedz = proxy.Next();
        break;
    case Metoda::poprzedni:
        odpowiedz = proxy.Previous();
        break;
    }
    return poczekaj(odpowiedz);
}

// An absolute position: 90 seconds is 90000000. A result of 0 means the call was answered, not
// that playback moved, since MPRIS has players ignore a track id that is not the current one.
int KlientMpris::ustawPozycje(const QDBusObjectPath& utwor, qint64 mikrosekundy) {
    ZadanieOdtwarzacza proxy(usluga_, polaczenie_);
    QDBusPendingReply<> odpowiedz = proxy.SetPosition(utwor, mikrosekundy);
    return poczekaj(odpowiedz);
}

// A relative move; a negative number goes back.
int KlientMpris::przesun(qint64 mikrosekundy) {
    ZadanieOdtwarzacza proxy(usluga_, polaczenie_);
    QDBusPendingReply<> odpowiedz = proxy.Seek(mikrosekundy);
    return poczekaj(odpowiedz);
}

int KlientMpris::ustawWlasciwosc(const QString& nazwa, const QVariant& wartosc) {
    ZadanieWlasciwosci proxy(usluga_, polaczenie_);
    // The D-Bus type sent is that of the QVariant's content, so the caller has to choose the type
    // the property expects, such as a double for "Volume".
    QDBusPendingReply<> odpowiedz = proxy.Set(interfejsOdtwarzacza, nazwa, QDBusVariant(wartosc));
    return poczekaj(odpowiedz);
}

} // namespace platforma::mpris
