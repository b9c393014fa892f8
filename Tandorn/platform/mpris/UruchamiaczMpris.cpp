/*
 * Carries out recognised player operations as blocking D-Bus requests. A text becomes a script
 * object that keeps its operation and calls back into the runner when executed. Each execution
 * looks up the current owner of the role's bus name, talks to that owner through a client, and
 * turns the outcome into a value or an error number. The connection and the last cover are kept in
 * the runner between executions.
 */
#include "Tandorn/platform/mpris/UruchamiaczMpris.h"

#include "Tandorn/platform/mpris/BledyOdtwarzaczy.h"
#include "Tandorn/platform/mpris/KlientMpris.h"
#include "Tandorn/platform/mpris/OdpowiedzOdczytu.h"
#include "Tandorn/platform/mpris/PlikOkladki.h"
#include "Tandorn/platform/mpris/PytanieDoBusa.h"

#include <QDBusMessage>
#include <QRegularExpression>

#include <atomic>
#include <cmath>
#include <limits>

namespace platforma::mpris {

namespace {

using Rodzaj = OperacjaSkryptu::Rodzaj;

// Keeps a reference to the runner, so the runner must outlive every script it created. The
// operation is copied, so the source text is no longer needed.
class SkryptMpris final : public Skrypt {
public:
    SkryptMpris(UruchamiaczMpris& uruchamiacz, OperacjaSkryptu operacja)
        : uruchamiacz_(uruchamiacz), operacja_(operacja) {}
    WynikWykonania wykonaj() override { return uruchamiacz_.wykonaj(operacja_); }

private:
    UruchamiaczMpris& uruchamiacz_;
    const OperacjaSkryptu operacja_;
};

QString nowaNazwaPolaczenia() {
    // Qt keeps connections under process-wide names. Two runners sharing a name would share the
    // connection, and destroying one would drop it for the other.
    static std::atomic<int> licznik{0};
    return QStringLiteral("tandorn-mpris-skrypty-%1").arg(licznik.fetch_add(1));
}

WynikWykonania zBledu(int blad) {
    return blad == 0 ? WynikWykonania::sukces() : WynikWykonania::bladNr(blad);
}

// Seconds to microseconds, saturating instead of overflowing.
qint64 mikrosekundy(qint64 sekundy) {
    constexpr qint64 milion = 1'000'000;
    // The largest number of seconds that still fits after multiplying is 9223372036854. So 90
    // becomes 90000000, while 9223372036855 becomes the largest qint64.
    constexpr qint64 granica = std::numeric_limits<qint64>::max() / milion;
    if (sekundy > granica) {
        return std::numeric_limits<qint64>::max();
    }
    if (sekundy < -granica) {
        return std::numeric_limits<qint64>::min();
    }
    return sekundy * milion;
}

bool jestSciezkaObiektu(const QString& tekst) {
    // Accepts "/" alone or segments such as "/org/track/1". An empty text, "spotify:track:1" or a
    // path ending in a slash fails, which sends the seek down the relative way.
    static const QRegularExpression wzor(QStringLiteral("^(/|(/[A-Za-z0-9_]+)+)$"));
    return wzor.match(tekst).hasMatch();
}

// The track a seek refers to. Most players give an object path; a player
// that sends its track id as a plain text cannot be given SetPosition, so it
// is moved relatively by the distance from where it is now.
int przewin(KlientMpris& klient, qint64 sekundy) {
    const auto metadane = klient.wlasciwosc(QStringLiteral("Metadata"));
    if (metadane.blad != 0) {
        return metadane.blad;
    }
    const QVariantMap mapa = metadane.wartosc.toMap();
    if (!jestUtwor(mapa)) {
        return bladBrakObiektu;
    }
    const QString utwor = identyfikatorUtworu(mapa);
    if (jestSciezkaObiektu(utwor)) {
        return klient.ustawPozycje(QDBusObjectPath(utwor), mikrosekundy(sekundy));
    }
    const auto pozycja = klient.wlasciwosc(QStringLiteral("Position"));
    if (pozycja.blad != 0) {
        return pozycja.blad;
    }
    // With a target of 90 s and the player at 60 s, the distance is 30000000 microseconds; a
    // target of 10 s gives -50000000. The position is read just before the move, so a playing
    // track lands off by the time between the two requests.
    const qint64 cel = mikrosekundy(sekundy);
    const qint64 teraz = pozycja.wartosc.toLongLong();
    qint64 odleglosc = 0;
    // A saturated target minus a negative position would not fit in qint64. The distance is then
    // pinned to the limit on the target's side.
    if (__builtin_sub_overflow(cel, teraz, &odleglosc)) {
        odleglosc =
            cel > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    return klient.przesun(odleglosc);
}

WynikWykonania okladka(KlientMpris& klient, OstatniaOkladka& pliki) {
    const auto metadane = klient.wlasciwosc(QStringLiteral("Metadata"));
    if (metadane.blad != 0) {
        return WynikWykonania::bladNr(metadane.blad);
    }
    const QVariantMap mapa = metadane.wartosc.toMap();
    if (!jestUtwor(mapa)) {
        return WynikWykonania::bladNr(bladBrakObiektu);
    }
    // A missing address reaches wczytaj as an empty text. No track and no loadable cover both end
    // in bladBrakObiektu, so the caller cannot tell them apart.
    const auto dane = pliki.wczytaj(mapa.value(QStringLiteral("mpris:artUrl")).toString());
    if (!dane) {
        return WynikWykonania::bladNr(bladBrakObiektu);
    }
    return WynikWykonania::sukces(WartoscSkryptu::dane(*dane));
}

} // namespace

UruchamiaczMpris::UruchamiaczMpris(std::shared_ptr<const AdresyOdtwarzaczy> adresy)
    : adresy_(std::move(adresy)), nazwaPolaczenia_(nowaNazwaPolaczenia()) {}

UruchamiaczMpris::~UruchamiaczMpris() {
    if (polaczono_) {
        QDBusConnection::disconnectFromBus(nazwaPolaczenia_);
    }
}

std::unique_ptr<Skrypt> UruchamiaczMpris::utworz(const QString& zrodlo) {
    const auto operacja = rozpoznajSkrypt(zrodlo);
    // A null result means the text was not recognised. No bus request is made here; a player that
    // is not running shows up only on execution.
    if (!operacja) {
        return nullptr;
    }
    return std::make_unique<SkryptMpris>(*this, *operacja);
}

QDBusConnection UruchamiaczMpris::polaczenie() {
    // A connection of our own: requests from the script thread then never
    // queue behind the main thread's traffic on the shared one.
    if (polaczono_) {
        QDBusConnection istniejace(nazwaPolaczenia_);
        if (istniejace.isConnected()) {
            return istniejace;
        }
        // The bus went away; a later request tries a new connection.
        QDBusConnection::disconnectFromBus(nazwaPolaczenia_);
    }
    // Says that the name has been used, not that the connection works. It is set even when
    // connecting fails, so that the next call removes the dead entry first; connectToBus would
    // otherwise hand back the one already kept under this name.
    polaczono_ = true;
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, nazwaPolaczenia_);
}

std::pair<QString, int> UruchamiaczMpris::wlasciciel(Rola rola) {
    // The table is asked on each operation, so a newly addressed player is picked up by the next
    // script. No addressed name and no bus both count as the application not running.
    const QString nazwa = adresy_->nazwa(rola);
    if (nazwa.isEmpty()) {
        return {{}, bladAplikacjaNieDziala};
    }
    QDBusConnection bus = polaczenie();
    if (!bus.isConnected()) {
        return {{}, bladAplikacjaNieDziala};
    }
    QDBusMessage pytanie = pytanieDoBusa(QStringLiteral("GetNameOwner"));
    pytanie << nazwa;
    const QDBusMessage odpowiedz = bus.call(pytanie, QDBus::Block, limitCzasuMs);
    if (odpowiedz.type() != QDBusMessage::ReplyMessage || odpowiedz.arguments().isEmpty()) {
        return {{}, numerBledu(QDBusError(odpowiedz))};
    }
    // The unique name ties the following requests to this one connection. If the player quits and
    // another takes over its bus name, they fail instead of reaching the newcomer.
    return {odpowiedz.arguments().constFirst().toString(), 0};
}

WynikWykonania UruchamiaczMpris::wykonaj(const OperacjaSkryptu& operacja) {
    // The owner is settled before the switch, so with no running player every kind of operation
    // ends with the same error path and no player request.
    const auto [usluga, blad] = wlasciciel(operacja.rola);
    if (blad != 0) {
        return WynikWykonania::bladNr(blad);
    }
    KlientMpris klient(polaczenie(), usluga);
    switch (operacja.rodzaj) {
    case Rodzaj::odczyt: {
        const auto wlasciwosci = klient.wszystkieWlasciwosci();
        if (wlasciwosci.blad != 0) {
            return WynikWykonania::bladNr(wlasciwosci.blad);
        }
        return odpowiedzOdczytu(operacja.rola, wlasciwosci.mapa);
    }
    case Rodzaj::okladka:
        return okladka(klient, okladki_);
    case Rodzaj::grajPauza:
        return zBledu(klient.wywolaj(KlientMpris::Metoda::grajPauza));
    case Rodzaj::nastepny:
        return zBledu(klient.wywolaj(KlientMpris::Metoda::nastepny));
    case Rodzaj::poprzedni:
        return zBledu(klient.wywolaj(KlientMpris::Metoda::poprzedni));
    case Rodzaj::pozycja:
        return zBledu(przewin(klient, operacja.liczba));
    case Rodzaj::losowo:
        return zBledu(klient.ustawWlasciwosc(QStringLiteral("Shuffle"), operacja.wlaczone));
    case Rodzaj::powtarzaj:
        // Repeat is only on or off here, so on means the whole playlist; the MPRIS value "Track"
        // is never set.
        return zBledu(klient.ustawWlasciwosc(QStringLiteral("LoopStatus"),
                                             operacja.wlaczone ? QStringLiteral("Playlist")
                                                               : QStringLiteral("None")));
    case Rodzaj::glosnosc:
        // MPRIS volume is a fraction with 1.0 as full: 70 becomes 0.7 and 150 is capped to 1.0.
        // There is no lower bound here because recognition already refuses a minus sign.
        return zBledu(klient.ustawWlasciwosc(
            QStringLiteral("Volume"),
            static_cast<double>(std::min<qint64>(operacja.liczba, 100)) / 100.0));
    }
    return WynikWykonania::bladNr(bladOdtwarzacza);
}

} // namespace platforma::mpris
