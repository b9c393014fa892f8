#pragma once

#include "Tandorn/app/KonfiguracjaAktualizacji.h"
#include "Tandorn/app/Wydanie.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>

namespace platforma {
class MagazynUstawien;
class Zegar;
} // namespace platforma
class Serwer;
struct WynikZadania;

// The daily version check: at most once a day it fetches the maker's version
// file and, when it names an acceptable newer release, makes it known
// (`dostepna`) and remembers it across launches. Main thread only.
class Aktualizacje : public QObject {
    Q_OBJECT
public:
    // The store, the client and the clock outlive this object.
    Aktualizacje(platforma::MagazynUstawien& d, Serwer& serwer, const platforma::Zegar& zegar,
                 KonfiguracjaAktualizacji konfiguracja = KonfiguracjaAktualizacji::domyslna(),
                 QObject* rodzic = nullptr);

    const std::optional<Wydanie>& dostepna() const { return dostepna_; }
    bool wlaczone() const { return wlaczone_; }
    // Stores the choice; switching on runs a tick at once.
    void ustawWlaczone(bool wlaczone);
    // Opens a download address; the desktop's handler unless replaced.
    void ustawOtworzAdres(std::function<void(const QUrl&)> otworzAdres);

    // Once at launch: restores the last state, starts the hourly tick and ticks.
    void start();
    // One tick of the schedule: starts a check unless one is running, the
    // check is off, or one was answered within the last 24 hours.
    void takt();
    // One check; `gotowe` receives its result on the main thread.
    void sprawdz(std::function<void(const Wynik&)> gotowe = {});
    // Restores `sprawdzono` and the known release from the store.
    void wczytaj();
    // Records now as the end of an answered check.
    void zapiszOdczyt();
    // Opens the known release's download address, if any.
    void otworz();

    // The version file's address; none when the configured text is not an
    // https address.
    std::optional<QUrl> adresPliku() const;
    // The text as a download address when it is https on an accepted domain
    // or one of its subdomains.
    std::optional<QUrl> adresPobrania(const QString& tekst) const;
    static std::optional<QUrl> adresPobrania(const QString& tekst, const QStringList& domeny);

    const std::optional<QDateTime>& sprawdzono() const { return sprawdzono_; }
    bool trwa() const { return trwa_; }
    bool zadanie() const { return zadanie_; }
    const QTimer* zegar() const { return coGodzine_; }

Q_SIGNALS:
    void dostepnaZmieniona();
    void wlaczoneZmienione();

private:
    Wynik obsluz(const WynikZadania& odpowiedz);
    Wynik ocenPlik(const QByteArray& cialo);
    void ustawDostepna(const std::optional<Wydanie>& nowa);

    std::optional<Wydanie> dostepna_;
    bool wlaczone_ = true;
    std::function<void(const QUrl&)> otworzAdres_;
    platforma::MagazynUstawien& d_;
    Serwer& serwer_;
    KonfiguracjaAktualizacji konfiguracja_;
    const platforma::Zegar& czas_;
    QTimer* coGodzine_ = nullptr;
    bool trwa_ = false;
    std::optional<QDateTime> sprawdzono_;
    bool zadanie_ = false; // a check started by a tick is running
};
