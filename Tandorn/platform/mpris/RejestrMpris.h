#pragma once

#include "Tandorn/platform/RejestrAplikacji.h"
#include "Tandorn/platform/Skupienie.h"
#include "Tandorn/platform/mpris/AdresyOdtwarzaczy.h"
#include "Tandorn/platform/mpris/RegulyNazw.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

// The running-applications registry on Linux: the MPRIS players on the
// session bus, watched through the bus's NameOwnerChanged signal for the
// MPRIS names alone. A name gaining an owner is its player's launch, losing
// it its quit, taken in at a bounded rate (a player that leaves and comes
// back many times a second is one quit and one launch per window); the players'
// PropertiesChanged and Seeked signals are their playback notifications. The
// playback status of every player that may take the music role is read when
// it appears and followed through its PropertiesChanged signals; when a role
// passes from one living player to another, the consumers see the first quit
// and the second launch. Lives on the main thread and never waits on the bus
// there.
namespace platforma::mpris {

class RejestrMpris final : public RejestrAplikacji {
    Q_OBJECT
public:
    // Owner changes closer together than this are taken in as one, at the
    // window's end, the newest owner of each name winning; a lone change is
    // taken in at once. Half a second: nobody quits and starts a player
    // faster, and each change costs a process and a status lookup, a new
    // look at the sound streams and a player read.
    static constexpr double kOknoZmianWlascicieli = 0.5;

    explicit RejestrMpris(QDBusConnection polaczenie = QDBusConnection::sessionBus(),
                          QObject* rodzic = nullptr,
                          double oknoZmianWlascicieli = kOknoZmianWlascicieli);

    bool dziala(const QString& identyfikator) const override;

    // Shared with the script runner and the sound layer (any thread).
    std::shared_ptr<const AdresyOdtwarzaczy> adresy() const { return adresy_; }
    // The bundle identifier of the addressed player running in process
    // `pid`, or an empty text. Any thread.
    QString identyfikatorProcesu(qint64 pid) const { return adresy_->identyfikatorProcesu(pid); }

    // The same lookup as a function the sound layer can keep: nothing when no
    // addressed player runs in that process. Holds the shared table, so it
    // stays valid after the registry is gone (it then knows nothing new).
    std::function<std::optional<QString>(std::int64_t pid)> zapytanieOProces() const;

    // The names found on the bus at start have been taken in.
    bool gotowy() const { return gotowy_; }
    // Ends the open window of owner changes now (tests step through windows this way).
    void zakonczOknoZmianTeraz() { zmianyWlascicieli_.zakonczOknoTeraz(); }

Q_SIGNALS:
    // The process id of an addressed player became known, or another player
    // became addressed.
    void procesyZmienione();

private Q_SLOTS:
    void naZmianeWlasciciela(const QString& nazwa, const QString& stary, const QString& nowy);
    void naSygnalOdtwarzacza(const QDBusMessage& wiadomosc);

private:
    void zapytajONazwy();
    void zapytajOWlascicieli(const QStringList& nazwy);
    void zapytajOProces(const QString& nazwa, const QString& wlasciciel);
    // Reads whether the player plays; nothing when it did not answer.
    void zapytajOStan(const QString& wlasciciel, std::function<void(std::optional<bool>)> potem);
    // The same, taken in while the same connection owns the name.
    void sledzStan(const QString& nazwa, const QString& wlasciciel);
    void przyjmijZastane();
    // Takes in the newest owner of every name that changed since the last time.
    void przyjmijZmianyWlascicieli();
    void przyjmijWlasciciela(const QString& nazwa, const QString& nowy);
    void dodaj(const QString& nazwa, const QString& wlasciciel);
    void usun(const QString& nazwa);
    void przyjmijZmianeWlasciwosci(const QDBusMessage& wiadomosc);
    // Publishes the addressed names and reports a role passed between two
    // players as the old one quitting (unless it quit already) and the new
    // one launching.
    void opublikuj();

    // The players found on the bus at start, gathered until every answer is in.
    struct Zastane {
        int brakuje = 0;
        std::map<QString, QString> wlasciciele;
        std::map<QString, bool> graja;
    };

    QDBusConnection polaczenie_;
    WyborNazw wybor_;
    std::map<QString, QString> wlasciciele_; // bus name → unique name of its owner
    std::set<QString> widziane_;             // names whose owner changed since start
    std::map<QString, QString> zgloszeni_;   // newest owners not taken in yet ("" for none)
    std::unique_ptr<Zastane> zastane_;       // until the names found at start are taken in
    std::shared_ptr<AdresyOdtwarzaczy> adresy_ = std::make_shared<AdresyOdtwarzaczy>();
    bool gotowy_ = false;
    platforma::Skupienie zmianyWlascicieli_;
};

} // namespace platforma::mpris
