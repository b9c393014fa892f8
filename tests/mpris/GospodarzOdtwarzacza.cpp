/*
 * Gives a test player a thread, a bus connection and a name, and lets the test's thread drive it.
 * Property access is posted to the player's thread and waited for, while hold and Seeked requests
 * are posted without waiting. PropertiesChanged is built by hand and sent on the connection
 * directly.
 */
#include "tests/mpris/GospodarzOdtwarzacza.h"

#include "adaptor_bez_pozycji.h"
#include "adaptor_odtwarzacza.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include <atomic>

namespace {

const QString sciezka = QStringLiteral("/org/mpris/MediaPlayer2");

// QtDBus shares connections by name, so a repeated name would hand back an existing connection.
// The counter gives testowy-odtwarzacz-0, then -1, and so on.
QString nowaNazwaPolaczenia() {
    static std::atomic<int> licznik{0};
    return QStringLiteral("testowy-odtwarzacz-%1").arg(licznik.fetch_add(1));
}

} // namespace

GospodarzOdtwarzacza::GospodarzOdtwarzacza(QString nazwa, const QVariantMap& wlasciwosci, Opis opis)
    : nazwa_(std::move(nazwa)), nazwaPolaczenia_(nowaNazwaPolaczenia()),
      gracz_(new TestowyOdtwarzacz) {
    if (opis == Opis::pelny) {
        new AdaptorOdtwarzacza(gracz_);
    } else {
        new AdaptorBezPozycji(gracz_);
    }
    for (auto it = wlasciwosci.begin(); it != wlasciwosci.end(); ++it) {
        gracz_->setProperty(it.key().toUtf8().constData(), it.value());
    }
    // The adaptor was made as the player's child, so it moves along. The player itself has no
    // parent, which moveToThread requires.
    gracz_->moveToThread(&watek_);
    watek_.start();
    QDBusConnection polaczenie =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, nazwaPolaczenia_);
    // The object comes before the name, so whoever sees the name appear can already call the
    // object.
    zarejestrowany_ = polaczenie.registerObject(sciezka, gracz_, QDBusConnection::ExportAdaptors) &&
                      polaczenie.registerService(nazwa_);
}

GospodarzOdtwarzacza::~GospodarzOdtwarzacza() {
    // A held thread would never run the blocking delete below.
    wznow();
    // Closing the connection is how a player quits: the bus drops its names.
    QDBusConnection::disconnectFromBus(nazwaPolaczenia_);
    QMetaObject::invokeMethod(
        gracz_, [g = gracz_] { delete g; }, Qt::BlockingQueuedConnection);
    watek_.quit();
    watek_.wait();
    // The bus drops the names a moment later; the next player of the same
    // name must not find it still taken.
    auto* bus = QDBusConnection::sessionBus().interface();
    // At most 200 waits of 10 ms, about 2 s.
    for (int i = 0; i < 200 && bus->isServiceRegistered(nazwa_).value(); ++i) {
        QThread::msleep(10);
    }
}

void GospodarzOdtwarzacza::ustaw(const char* nazwa, const QVariant& wartosc) {
    QMetaObject::invokeMethod(
        gracz_, [this, nazwa, wartosc] { gracz_->setProperty(nazwa, wartosc); },
        Qt::BlockingQueuedConnection);
}

QVariant GospodarzOdtwarzacza::wartosc(const char* nazwa) const {
    QVariant wynik;
    QMetaObject::invokeMethod(
        gracz_, [&] { wynik = gracz_->property(nazwa); }, Qt::BlockingQueuedConnection);
    return wynik;
}

void GospodarzOdtwarzacza::wstrzymaj() {
    wstrzymany_ = true;
    // Queued, so this returns at once. Until wznow, ustaw and wartosc would block, because their
    // calls queue up behind the acquire.
    QMetaObject::invokeMethod(gracz_, [this] { blokada_.acquire(); });
}

void GospodarzOdtwarzacza::wznow() {
    if (wstrzymany_) {
        wstrzymany_ = false;
        blokada_.release();
    }
}

void GospodarzOdtwarzacza::wyslijZmianeWlasciwosci() {
    // Reads the current status on the player's thread, so it needs that thread running.
    wyslijZmianeWlasciwosci(QStringLiteral("org.mpris.MediaPlayer2.Player"),
                            {{QStringLiteral("PlaybackStatus"), wartosc("PlaybackStatus")}});
}

void GospodarzOdtwarzacza::wyslijZmianeWlasciwosci(const QString& interfejs,
                                                   const QVariantMap& zmienione) {
    QDBusMessage sygnal =
        QDBusMessage::createSignal(sciezka, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    sygnal << interfejs << zmienione << QStringList();
    QDBusConnection(nazwaPolaczenia_).send(sygnal);
}

void GospodarzOdtwarzacza::wyslijPrzesuniecie(qlonglong pozycja) {
    QMetaObject::invokeMethod(gracz_, [this, pozycja] { Q_EMIT gracz_->Seeked(pozycja); });
}
