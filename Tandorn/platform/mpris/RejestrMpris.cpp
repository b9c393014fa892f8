/*
 * Follows the MPRIS players on the bus and keeps the table of addressed names and processes that
 * other threads read. The constructor subscribes to signals and then asks for the players already
 * running; their owners and playback states are gathered in zastane_ and taken in together. Later
 * owner changes are collected in zgloszeni_ and applied in a batch, while playback signals go
 * straight to wybor_, which decides whom to address. opublikuj carries that decision into adresy_
 * and emits the matching signals. All answers arrive asynchronously, so each is checked against
 * the owner recorded at that moment before it is used.
 */
#include "Tandorn/platform/mpris/RejestrMpris.h"

#include "Tandorn/platform/mpris/BledyOdtwarzaczy.h"
#include "Tandorn/platform/mpris/KlientMpris.h"
#include "Tandorn/platform/mpris/PytanieDoBusa.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <utility>

namespace platforma::mpris {

namespace {

const QString uslugaBusa = QStringLiteral("org.freedesktop.DBus");
const QString sciezkaOdtwarzacza = QStringLiteral("/org/mpris/MediaPlayer2");
const QString interfejsOdtwarzacza = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString wlasciwoscStanu = QStringLiteral("PlaybackStatus");
const QString stanGra = QStringLiteral("Playing");

} // namespace

RejestrMpris::RejestrMpris(QDBusConnection polaczenie, QObject* rodzic, double oknoZmianWlascicieli)
    : RejestrAplikacji(rodzic), polaczenie_(std::move(polaczenie)),
      zmianyWlascicieli_(oknoZmianWlascicieli, [this] { przyjmijZmianyWlascicieli(); }) {
    // The trailing '*' has the bus send the owner changes of the MPRIS
    // namespace alone (arg0namespace): other programs' names and every
    // connection's unique name coming and going never reach this process.
    auto* obserwator =
        new QDBusServiceWatcher(QStringLiteral("org.mpris.MediaPlayer2*"), polaczenie_,
                                QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(obserwator, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &RejestrMpris::naZmianeWlasciciela);
    // Changes of the player interface alone (arg0): the others' (the root
    // object's, the track list's) are nothing a reading shows.
    polaczenie_.connect(QString(), sciezkaOdtwarzacza,
                        QStringLiteral("org.freedesktop.DBus.Properties"),
                        QStringLiteral("PropertiesChanged"), {interfejsOdtwarzacza}, QString(),
                        this, SLOT(naSygnalOdtwarzacza(QDBusMessage)));
    // MPRIS does not announce position changes through PropertiesChanged; a jump within a track is
    // told by this signal.
    polaczenie_.connect(QString(), sciezkaOdtwarzacza, interfejsOdtwarzacza,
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
    // Captures adresy_ instead of the registry, so a call touches nothing but the table that has
    // its own lock.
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
                // Deleted later, because the watcher is still emitting the signal that runs this
                // code.
                w->deleteLater();
                const QDBusPendingReply<QStringList> odpowiedz = *w;
                QStringList odtwarzacze;
                // A failed request counts as an empty list, so the start still completes, with no
                // players found.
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
    // The players found at start are taken in together once every owner and
    // playback status is known, so the addressed names follow the rules
    // whatever order the answers come in.
    zastane_ = std::make_unique<Zastane>();
    // One count per name. Each name must be counted down exactly once on whichever path its
    // answers take: a missed one would leave the start unfinished, an extra one would use zastane_
    // after it has been reset.
    zastane_->brakuje = static_cast<int>(nazwy.size());
    const auto odlicz = [this] {
        if (--zastane_->brakuje == 0) {
            przyjmijZastane();
        }
    };
    // With no names no answer would ever count down, so the start is finished here.
    if (nazwy.isEmpty()) {
        przyjmijZastane();
        return;
    }
    for (const QString& nazwa : nazwy) {
        QDBusMessage pytanie = pytanieDoBusa(QStringLiteral("GetNameOwner"));
        pytanie << nazwa;
        auto* obserwator =
            new QDBusPendingCallWatcher(polaczenie_.asyncCall(pytanie, limitCzasuMs), this);
        connect(obserwator, &QDBusPendingCallWatcher::finished, this,
                [this, nazwa, odlicz](QDBusPendingCallWatcher* w) {
                    w->deleteLater();
                    const QDBusPendingReply<QString> odpowiedz = *w;
                    // The name may have lost its owner since the list was made; it is counted but
                    // not recorded, so it is not taken in.
                    if (odpowiedz.isError()) {
                        odlicz();
                        return;
                    }
                    const QString wlasciciel = odpowiedz.value();
                    zastane_->wlasciciele[nazwa] = wlasciciel;
                    // A Spotify name is done once its owner is known, as its playback plays no
                    // part in the choice. A music name is counted only after its second answer:
                    // one of each makes brakuje 2, reached after three answers.
                    if (rolaNazwy(nazwa) != Rola::music) {
                        odlicz();
                        return;
                    }
                    zapytajOStan(wlasciciel, [this, nazwa, odlicz](std::optional<bool> gra) {
                        // A signal since may have told already; it came before this answer.
                        if (gra) {
                            zastane_->graja[nazwa] = *gra;
                        }
                        odlicz();
                    });
                });
    }
}

void RejestrMpris::przyjmijZastane() {
    std::map<QString, bool> nowe;
    for (const auto& [nazwa, wlasciciel] : zastane_->wlasciciele) {
        // A signal about the name since the list was made says more than this answer.
        if (widziane_.count(nazwa) == 0 && !wybor_.zna(nazwa)) {
            wlasciciele_[nazwa] = wlasciciel;
            const auto gra = zastane_->graja.find(nazwa);
            // A player whose playback status could not be read is treated as not playing.
            nowe[nazwa] = gra != zastane_->graja.end() && gra->second;
            // The owner has to be in wlasciciele_ by the time the answer comes, or the process id
            // would be dropped.
            zapytajOProces(nazwa, wlasciciel);
        }
    }
    zastane_.reset();
    wybor_.dodajZastane(nowe);
    // The tables are filled before the launches are announced, so a slot that reacts to
    // uruchomiona already finds the addressed names.
    opublikuj();
    for (const auto& para : nowe) {
        Q_EMIT uruchomiona(bundleRoli(*rolaNazwy(para.first)));
    }
    // Set last, after the launches of the players found at start, and also when there were none.
    gotowy_ = true;
}

void RejestrMpris::zapytajOStan(const QString& wlasciciel,
                                std::function<void(std::optional<bool>)> potem) {
    // Sent to the owner's unique name, not the well-known one, so the answer surely describes that
    // connection even if the name changes hands meanwhile.
    QDBusMessage pytanie = QDBusMessage::createMethodCall(
        wlasciciel, sciezkaOdtwarzacza, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    pytanie << interfejsOdtwarzacza << wlasciwoscStanu;
    auto* obserwator =
        new QDBusPendingCallWatcher(polaczenie_.asyncCall(pytanie, limitCzasuMs), this);
    connect(obserwator, &QDBusPendingCallWatcher::finished, this,
            [potem = std::move(potem)](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<QDBusVariant> odpowiedz = *w;
                if (odpowiedz.isError()) {
                    // An empty optional means "not known", which callers keep apart from false,
                    // "not playing".
                    potem(std::nullopt);
                    return;
                }
                potem(odpowiedz.value().variant().toString() == stanGra);
            });
}

void RejestrMpris::sledzStan(const QString& nazwa, const QString& wlasciciel) {
    if (rolaNazwy(nazwa) != Rola::music) {
        return;
    }
    zapytajOStan(wlasciciel, [this, nazwa, wlasciciel](std::optional<bool> gra) {
        const auto it = wlasciciele_.find(nazwa);
        // While the question was under way the name may have gone or passed to another connection;
        // the old owner's status must not count for the new one.
        if (gra && it != wlasciciele_.end() && it->second == wlasciciel) {
            wybor_.stanOdtwarzania(nazwa, *gra);
            // Called whether or not the choice changed: opublikuj compares for itself and does
            // nothing when the names are the same.
            opublikuj();
        }
    });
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
                    // Process ids come after the launch has been announced, so listeners need this
                    // separate signal to look them up again.
                    Q_EMIT procesyZmienione();
                }
            });
}

void RejestrMpris::naZmianeWlasciciela(const QString& nazwa, const QString& /*stary*/,
                                       const QString& nowy) {
    if (!rolaNazwy(nazwa)) {
        return;
    }
    // Recorded at once, not when the batch is applied; otherwise a start-up answer arriving in
    // between could bring back a name that has just gone.
    widziane_.insert(nazwa);
    // The last change to a name wins. A name that goes from :1.5 to no owner and then to :1.9
    // within one batch is seen as a single change to :1.9.
    zgloszeni_[nazwa] = nowy;
    zmianyWlascicieli_.zglos();
}

void RejestrMpris::przyjmijZmianyWlascicieli() {
    // Emptied before the changes are applied, because these emit signals; a change reported
    // meanwhile lands in the fresh map and not in the one being walked.
    const auto zmiany = std::exchange(zgloszeni_, {});
    for (const auto& [nazwa, nowy] : zmiany) {
        przyjmijWlasciciela(nazwa, nowy);
    }
}

// Compares the name's final owner with what is known. A known name with another owner is a
// restart, a known name without one is removed, an unknown name with one is added, and an unknown
// name without one, a player that came and went within the batch, leaves no trace.
void RejestrMpris::przyjmijWlasciciela(const QString& nazwa, const QString& nowy) {
    const bool znana = wybor_.zna(nazwa);
    if (znana && !nowy.isEmpty()) {
        const auto it = wlasciciele_.find(nazwa);
        if (it != wlasciciele_.end() && it->second == nowy) {
            return; // given up and taken back by the same connection
        }
        // Another process took the name over: the old player quit and a new
        // one runs under the same name, which keeps its place.
        adresy_->usunProces(nazwa);
        Q_EMIT zakonczona(bundleRoli(*rolaNazwy(nazwa)));
        wlasciciele_[nazwa] = nowy;
        zapytajOProces(nazwa, nowy);
        sledzStan(nazwa, nowy);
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
    // The owner is stored first, because the process and playback answers requested below are
    // accepted only when they match it.
    wlasciciele_[nazwa] = wlasciciel;
    wybor_.dodaj(nazwa);
    opublikuj();
    zapytajOProces(nazwa, wlasciciel);
    sledzStan(nazwa, wlasciciel);
    Q_EMIT uruchomiona(bundleRoli(*rolaNazwy(nazwa)));
}

void RejestrMpris::usun(const QString& nazwa) {
    wlasciciele_.erase(nazwa);
    adresy_->usunProces(nazwa);
    wybor_.usun(nazwa);
    // The quit is announced before opublikuj can hand the role on. If addressed A quits while B
    // lives, the order is zakonczona from here, then uruchomiona from opublikuj, which sees that A
    // is no longer known and does not announce the quit again.
    Q_EMIT zakonczona(bundleRoli(*rolaNazwy(nazwa)));
    opublikuj();
}

// Brings adresy_ in line with wybor_, role by role. When a role goes from nobody to A or from A to
// nobody, the caller announces it; when it passes from A to B, the launch is announced here, and
// the quit too if A is still alive and merely no longer addressed.
void RejestrMpris::opublikuj() {
    for (Rola rola : wszystkieRole) {
        const QString nowa = wybor_.adresowana(rola);
        const QString stara = adresy_->nazwa(rola);
        if (nowa == stara) {
            continue;
        }
        // The role's quit comes before the tables name the new player.
        const bool przekazanie = !stara.isEmpty() && !nowa.isEmpty();
        if (przekazanie && wybor_.zna(stara)) {
            Q_EMIT zakonczona(bundleRoli(rola));
        }
        adresy_->ustawNazwe(rola, nowa);
        if (przekazanie) {
            Q_EMIT uruchomiona(bundleRoli(rola));
        }
        // Otherwise the process answer, when it comes, says so.
        if (!adresy_->procesy(bundleRoli(rola)).isEmpty()) {
            Q_EMIT procesyZmienione();
        }
    }
}

void RejestrMpris::przyjmijZmianeWlasciwosci(const QDBusMessage& wiadomosc) {
    const QList<QVariant> argumenty = wiadomosc.arguments();
    // The arguments are the interface, the changed properties with their values, and the names of
    // properties that changed without a value being sent.
    if (argumenty.size() < 2 || argumenty.at(0).toString() != interfejsOdtwarzacza) {
        return;
    }
    const QVariantMap zmienione = rozpakuj(argumenty.at(1)).toMap();
    const auto stan = zmienione.find(wlasciwoscStanu);
    const bool uniewazniony =
        argumenty.size() > 2 && argumenty.at(2).toStringList().contains(wlasciwoscStanu);
    if (stan == zmienione.end() && !uniewazniony) {
        return;
    }
    // Empty when the status was only named as changed; the player then has to be asked for it.
    const std::optional<bool> gra =
        stan == zmienione.end() ? std::nullopt : std::optional(stan->toString() == stanGra);
    // The signal names its sender's connection, which may own several names.
    if (zastane_ && gra) {
        for (const auto& [nazwa, wlasciciel] : zastane_->wlasciciele) {
            if (wlasciciel == wiadomosc.service()) {
                zastane_->graja[nazwa] = *gra;
            }
        }
    }
    for (const auto& [nazwa, wlasciciel] : wlasciciele_) {
        if (wlasciciel != wiadomosc.service()) {
            continue;
        }
        if (gra) {
            wybor_.stanOdtwarzania(nazwa, *gra);
        } else {
            sledzStan(nazwa, wlasciciel);
        }
    }
    // Left until after the loop: publishing emits signals, and slots should see the state with all
    // names of the sender updated.
    opublikuj();
}

void RejestrMpris::naSygnalOdtwarzacza(const QDBusMessage& wiadomosc) {
    // Handled before the check below, so a player that becomes addressed by starting to play has
    // this very signal passed on.
    if (wiadomosc.member() == QLatin1String("PropertiesChanged")) {
        przyjmijZmianeWlasciwosci(wiadomosc);
    }
    // Signals carry the sender's unique name; only the addressed players count.
    for (Rola rola : wszystkieRole) {
        // A role without an addressed name finds no owner here, and signals from players that are
        // not addressed end without a notification.
        const auto it = wlasciciele_.find(wybor_.adresowana(rola));
        if (it != wlasciciele_.end() && it->second == wiadomosc.service()) {
            Q_EMIT powiadomienie(QString::fromLatin1(rola == Rola::spotify ? powiadomienieSpotify
                                                                           : powiadomienieMusic));
        }
    }
}

} // namespace platforma::mpris
