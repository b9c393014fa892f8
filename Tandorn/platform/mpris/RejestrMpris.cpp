#include "Tandorn/platform/mpris/RejestrMpris.h"

#include "Tandorn/platform/mpris/BledyOdtwarzaczy.h"
#include "Tandorn/platform/mpris/PytanieDoBusa.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace platforma::mpris {

namespace {

const QString uslugaBusa = QStringLiteral("org.freedesktop.DBus");

} // namespace

RejestrMpris::RejestrMpris(QDBusConnection polaczenie, QObject* rodzic)
    : RejestrAplikacji(rodzic), polaczenie_(std::move(polaczenie)) {
    // Qt's service watcher cannot match a family of names, so every owner
    // change is received and filtered here.
    polaczenie_.connect(uslugaBusa, QStringLiteral("/org/freedesktop/DBus"), uslugaBusa,
                        QStringLiteral("NameOwnerChanged"), this,
                        SLOT(naZmianeWlasciciela(QString, QString, QString)));
    const QString sciezka = QStringLiteral("/org/mpris/MediaPlayer2");
    polaczenie_.connect(QString(), sciezka, QStringLiteral("org.freedesktop.DBus.Properties"),
                        QStringLiteral("PropertiesChanged"), this,
                        SLOT(naSygnalOdtwarzacza(QDBusMessage)));
    polaczenie_.connect(QString(), sciezka, QStringLiteral("org.mpris.MediaPlayer2.Player"),
                        QStringLiteral("Seeked"), this, SLOT(naSygnalOdtwarzacza(QDBusMessage)));
    // Asked after the signals are subscribed: the bus answers in order, so
    // a change either shows in the list or arrives as a signal afterwards.
    zapytajONazwy();
}

bool RejestrMpris::dziala(const QString& identyfikator) const {
    const auto rola = rolaBundla(identyfikator);
    return rola && !wybor_.adresowana(*rola).isEmpty();
}

std::function<std::optional<QString>(std::int64_t)> RejestrMpris::zapytanieOProces() const {
    return [adresy = adresy_](std::int64_t pid) -> std::optional<QString> {
        QString identyfikator = adresy->identyfikatorProcesu(pid);
        if (identyfikator.isEmpty()) {
            return std::nullopt;
        }
        return identyfikator;
    };
}

void RejestrMpris::zapytajONazwy() {
    auto* obserwator = new QDBusPendingCallWatcher(
        polaczenie_.asyncCall(pytanieDoBusa(QStringLiteral("ListNames")), limitCzasuMs), this);
    connect(obserwator, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<QStringList> odpowiedz = *w;
                QStringList odtwarzacze;
                if (!odpowiedz.isError()) {
                    for (const QString& nazwa : odpowiedz.value()) {
                        if (rolaNazwy(nazwa)) {
                            odtwarzacze.append(nazwa);
                        }
                    }
                }
                zapytajOWlascicieli(odtwarzacze);
            });
}

void RejestrMpris::zapytajOWlascicieli(const QStringList& nazwy) {
    // The players found at start are taken in together once every owner is
    // known, so the first in name order is addressed whatever order the
    // answers come in.
    struct Zbior {
        int brakuje = 0;
        std::map<QString, QString> wlasciciele;
    };
    auto zbior = std::make_shared<Zbior>();
    zbior->brakuje = static_cast<int>(nazwy.size());
    const auto zakoncz = [this, zbior] {
        for (const auto& [nazwa, wlasciciel] : zbior->wlasciciele) {
            // A signal about the name since the list was made says more than this answer.
            if (widziane_.count(nazwa) == 0 && !wybor_.zna(nazwa)) {
                dodaj(nazwa, wlasciciel);
            }
        }
        gotowy_ = true;
    };
    if (nazwy.isEmpty()) {
        zakoncz();
        return;
    }
    for (const QString& nazwa : nazwy) {
        QDBusMessage pytanie = pytanieDoBusa(QStringLiteral("GetNameOwner"));
        pytanie << nazwa;
        auto* obserwator =
            new QDBusPendingCallWatcher(polaczenie_.asyncCall(pytanie, limitCzasuMs), this);
        connect(obserwator, &QDBusPendingCallWatcher::finished, this,
                [zbior, nazwa, zakoncz](QDBusPendingCallWatcher* w) {
                    w->deleteLater();
                    const QDBusPendingReply<QString> odpowiedz = *w;
                    if (!odpowiedz.isError()) {
                        zbior->wlasciciele[nazwa] = odpowiedz.value();
                    }
                    if (--zbior->brakuje == 0) {
                        zakoncz();
                    }
                });
    }
}

void RejestrMpris::zapytajOProces(const QString& nazwa, const QString& wlasciciel) {
    QDBusMessage pytanie = pytanieDoBusa(QStringLiteral("GetConnectionUnixProcessID"));
    pytanie << wlasciciel;
    auto* obserwator =
        new QDBusPendingCallWatcher(polaczenie_.asyncCall(pytanie, limitCzasuMs), this);
    connect(obserwator, &QDBusPendingCallWatcher::finished, this,
            [this, nazwa, wlasciciel](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<uint> odpowiedz = *w;
                const auto it = wlasciciele_.find(nazwa);
                // The answer counts only while the same connection owns the name.
                if (!odpowiedz.isError() && it != wlasciciele_.end() && it->second == wlasciciel) {
                    adresy_->ustawProces(nazwa, odpowiedz.value());
                    Q_EMIT procesyZmienione();
                }
            });
}

void RejestrMpris::naZmianeWlasciciela(const QString& nazwa, const QString& /*stary*/,
                                       const QString& nowy) {
    if (!rolaNazwy(nazwa)) {
        return;
    }
    widziane_.insert(nazwa);
    const bool znana = wybor_.zna(nazwa);
    if (znana && !nowy.isEmpty()) {
        // Another process took the name over: the old player quit and a new
        // one runs under the same name, which keeps its place.
        adresy_->usunProces(nazwa);
        Q_EMIT zakonczona(bundleRoli(*rolaNazwy(nazwa)));
        wlasciciele_[nazwa] = nowy;
        zapytajOProces(nazwa, nowy);
        Q_EMIT uruchomiona(bundleRoli(*rolaNazwy(nazwa)));
        return;
    }
    if (znana) {
        usun(nazwa);
    }
    if (!nowy.isEmpty()) {
        dodaj(nazwa, nowy);
    }
}

void RejestrMpris::dodaj(const QString& nazwa, const QString& wlasciciel) {
    wlasciciele_[nazwa] = wlasciciel;
    odswiezAdres(wybor_.dodaj(nazwa));
    zapytajOProces(nazwa, wlasciciel);
    Q_EMIT uruchomiona(bundleRoli(*rolaNazwy(nazwa)));
}

void RejestrMpris::usun(const QString& nazwa) {
    wlasciciele_.erase(nazwa);
    adresy_->usunProces(nazwa);
    odswiezAdres(wybor_.usun(nazwa));
    Q_EMIT zakonczona(bundleRoli(*rolaNazwy(nazwa)));
}

void RejestrMpris::odswiezAdres(std::optional<Rola> rola) {
    if (rola) {
        adresy_->ustawNazwe(*rola, wybor_.adresowana(*rola));
    }
}

void RejestrMpris::naSygnalOdtwarzacza(const QDBusMessage& wiadomosc) {
    // Signals carry the sender's unique name; only the addressed players count.
    for (Rola rola : wszystkieRole) {
        const auto it = wlasciciele_.find(wybor_.adresowana(rola));
        if (it != wlasciciele_.end() && it->second == wiadomosc.service()) {
            Q_EMIT powiadomienie(QString::fromLatin1(rola == Rola::spotify ? powiadomienieSpotify
                                                                           : powiadomienieMusic));
        }
    }
}

} // namespace platforma::mpris
