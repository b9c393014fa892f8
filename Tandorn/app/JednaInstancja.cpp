#include "Tandorn/app/JednaInstancja.h"

#include "jedna_instancja_adaptor.h"
#include "jedna_instancja_proxy.h"

#include "Tandorn/platform/Dziennik.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QTimer>

JednaInstancja::JednaInstancja(QDBusConnection bus, QString nazwa, QObject* rodzic)
    : QObject(rodzic), bus_(std::move(bus)), nazwa_(std::move(nazwa)) {
    new AdaptorTandorn(this); // owned by this object
}

JednaInstancja::~JednaInstancja() {
    if (nazwaMoja_) {
        bus_.unregisterService(nazwa_);
    }
    if (obiekt_) {
        bus_.unregisterObject(QString::fromLatin1(kSciezka));
    }
}

JednaInstancja::Rejestracja JednaInstancja::zarejestruj() {
    QDBusConnectionInterface* demon = bus_.interface();
    if (!demon) {
        powod_ = QStringLiteral("the session bus has no daemon interface");
        return Rejestracja::odmowa;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> odpowiedz =
        demon->registerService(nazwa_, QDBusConnectionInterface::DontQueueService,
                               QDBusConnectionInterface::DontAllowReplacement);
    if (!odpowiedz.isValid()) {
        powod_ = odpowiedz.error().message();
        return Rejestracja::odmowa;
    }
    if (odpowiedz.value() == QDBusConnectionInterface::ServiceRegistered) {
        nazwaMoja_ = true;
        return Rejestracja::moja;
    }
    return Rejestracja::zajeta;
}

JednaInstancja::Wynik JednaInstancja::zajmij(int czasMs) {
    powod_.clear();
    if (!bus_.isConnected()) {
        powod_ = bus_.lastError().message();
        return Wynik::bezBusa;
    }
    // The object is in place before the name is taken, so a "Reopen" that
    // arrives right after finds it.
    if (!obiekt_) {
        obiekt_ = bus_.registerObject(QString::fromLatin1(kSciezka), this);
    }
    // A few attempts: the owner may end between our request and our call, or
    // be ending when asked (then it is waited for, once).
    bool czekano = false;
    for (int proba = 0; proba < 3; ++proba) {
        switch (zarejestruj()) {
        case Rejestracja::moja:
            return Wynik::pierwsza;
        case Rejestracja::odmowa:
            return Wynik::bezBusa;
        case Rejestracja::zajeta:
            break;
        }
        ProxyTandorn wlasciciel(nazwa_, QString::fromLatin1(kSciezka), bus_);
        wlasciciel.setTimeout(czasMs);
        QDBusPendingReply<> odpowiedz = wlasciciel.Reopen();
        odpowiedz.waitForFinished();
        if (!odpowiedz.isError()) {
            return Wynik::przekazana;
        }
        powod_ = odpowiedz.error().message();
        const QDBusError::ErrorType blad = odpowiedz.error().type();
        // No owner any more, or an owner without the object: one that ends
        // gives the name back before its object goes, and the calls it had
        // not served by then are answered "unknown object", so the name is
        // free for the next attempt. Something else holding the name without
        // serving "Reopen" still holds it after the attempts.
        if (blad == QDBusError::ServiceUnknown || blad == QDBusError::UnknownObject) {
            continue;
        }
        // An owner that does not answer at all may be ending (its loop has
        // stopped, its teardown runs): once it lets the name go, this start
        // takes it. One that answers with an error, or keeps the name, is not
        // replaced.
        const bool milczy = blad == QDBusError::NoReply || blad == QDBusError::Timeout ||
                            blad == QDBusError::TimedOut;
        if (!milczy || czekano || !czekajNaZwolnienie(kCzasZwolnieniaMs)) {
            break;
        }
        czekano = true;
    }
    return Wynik::blad;
}

bool JednaInstancja::czekajNaZwolnienie(int czasMs) {
    QDBusServiceWatcher obserwator(nazwa_, bus_, QDBusServiceWatcher::WatchForUnregistration);
    QEventLoop petla;
    connect(&obserwator, &QDBusServiceWatcher::serviceUnregistered, &petla, &QEventLoop::quit);
    QTimer::singleShot(czasMs, &petla, &QEventLoop::quit);
    // Asked after the watch is in place, so a release in between is not missed.
    if (bus_.interface()->isServiceRegistered(nazwa_)) {
        petla.exec();
    }
    return !bus_.interface()->isServiceRegistered(nazwa_);
}

void JednaInstancja::Reopen() {
    if (naPonowneOtwarcie) {
        naPonowneOtwarcie();
    }
}

std::optional<int> jednaNaSesje(JednaInstancja& instancja) {
    switch (instancja.zajmij()) {
    case JednaInstancja::Wynik::pierwsza:
        return std::nullopt;
    case JednaInstancja::Wynik::przekazana:
        return 0;
    case JednaInstancja::Wynik::bezBusa:
        platforma::loguj(QStringLiteral("Tandorn: no session bus (%1); running without the "
                                        "one-instance check")
                             .arg(instancja.powod()));
        return std::nullopt;
    case JednaInstancja::Wynik::blad:
        break;
    }
    platforma::loguj(QStringLiteral("Tandorn: another Tandorn holds the session but did not "
                                    "answer (%1); not starting a second one")
                         .arg(instancja.powod()));
    return 1;
}
