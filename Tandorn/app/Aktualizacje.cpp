/*
 * Decides when the version file is fetched and what its answer changes. start() restores the
 * stored state and sets an hourly timer on takt(), which goes on to sprawdz() when the switch is
 * on, no tick's check is running and a day has passed. The answer goes through obsluz(), which
 * records the time, and then ocenPlik(), which turns the file into a result and a known release.
 * An address from the file and one from the store pass the same adresPobrania() test before
 * otworz() can use them.
 */
#include "Tandorn/app/Aktualizacje.h"

#include "Tandorn/app/PlikWersji.h"
#include "Tandorn/app/Serwer.h"
#include "Tandorn/app/Wersja.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/platform/Zegar.h"

#include <QDesktopServices>
#include <QNetworkRequest>

namespace {

const QString kKluczWlaczone = QStringLiteral("aktualizacje.wlaczone");
const QString kKluczSprawdzono = QStringLiteral("aktualizacje.sprawdzono");
const QString kKluczWersja = QStringLiteral("aktualizacje.wersja");
const QString kKluczAdres = QStringLiteral("aktualizacje.adres");

constexpr int kOkresTaktuMs = 3600 * 1000;
constexpr qint64 kDobaMs = 86400LL * 1000;

} // namespace

// Only the on/off switch is read here. The stored time and release wait for wczytaj(), which
// start() runs.
Aktualizacje::Aktualizacje(platforma::MagazynUstawien& d, Serwer& serwer,
                           const platforma::Zegar& zegar, KonfiguracjaAktualizacji konfiguracja,
                           QObject* rodzic)
    : QObject(rodzic), otworzAdres_([](const QUrl& adres) { QDesktopServices::openUrl(adres); }),
      d_(d), serwer_(serwer), konfiguracja_(std::move(konfiguracja)), czas_(zegar) {
    // Anything but a stored Boolean (absent, or another type) reads as on.
    const QVariant zapisane = d_.objectForKey(kKluczWlaczone);
    wlaczone_ = zapisane.typeId() == QMetaType::Bool ? zapisane.toBool() : true;
}

// Switching off does not cancel a running check; its answer is still recorded and applied.
// Switching on still respects the daily limit, because it goes through takt().
void Aktualizacje::ustawWlaczone(bool wlaczone) {
    wlaczone_ = wlaczone;
    d_.setBool(wlaczone, kKluczWlaczone);
    Q_EMIT wlaczoneZmienione();
    if (wlaczone) {
        takt();
    }
}

void Aktualizacje::ustawOtworzAdres(std::function<void(const QUrl&)> otworzAdres) {
    otworzAdres_ = std::move(otworzAdres);
}

void Aktualizacje::start() {
    // Must come before takt(), which reads the restored time; without it each launch would fetch
    // the file again.
    wczytaj();
    // A repeated start() keeps the existing timer, so ticks do not double.
    if (!coGodzine_) {
        coGodzine_ = new QTimer(this);
        coGodzine_->setInterval(kOkresTaktuMs);
        connect(coGodzine_, &QTimer::timeout, this, &Aktualizacje::takt);
        coGodzine_->start();
    }
    takt();
}

void Aktualizacje::takt() {
    if (!wlaczone_ || zadanie_ || !adresPliku()) {
        return;
    }
    if (sprawdzono_) {
        // A check dated in the future (the clock was set back) holds nothing back.
        const QDateTime teraz = czas_.teraz();
        // Checked at 10:00, the tick at 09:30 the next day finds 23.5 hours and returns, and the
        // one at 10:30 goes ahead.
        if (teraz >= *sprawdzono_ && sprawdzono_->msecsTo(teraz) < kDobaMs) {
            return;
        }
    }
    // Set before the call, because sprawdz() can run the callback before it returns. Set
    // afterwards, the flag would stay true and stop all later ticks.
    zadanie_ = true;
    // The result is not used: what the user sees follows `dostepna`.
    sprawdz([this](const Wynik&) { zadanie_ = false; });
}

void Aktualizacje::sprawdz(std::function<void(const Wynik&)> gotowe) {
    const std::optional<QUrl> adres = adresPliku();
    // A second caller does not join the running check: it is told at once that no result is
    // available.
    if (!adres || trwa_) {
        if (gotowe) {
            gotowe(Wynik::niedostepny());
        }
        return;
    }
    trwa_ = true;
    QNetworkRequest zadanie(*adres);
    zadanie.setRawHeader("User-Agent", "Tandorn");
    zadanie.setRawHeader("Accept", "application/json");
    zadanie.setRawHeader("Accept-Language", "en");
    // The answer arrives on this thread, and not at all once this object is gone.
    serwer_.wykonaj(zadanie, this, [this, gotowe = std::move(gotowe)](const WynikZadania& odp) {
        const Wynik wynik = obsluz(odp);
        if (gotowe) {
            gotowe(wynik);
        }
    });
}

Wynik Aktualizacje::obsluz(const WynikZadania& odpowiedz) {
    Wynik wynik = Wynik::niedostepny();
    switch (odpowiedz.rodzaj) {
    case WynikZadania::Rodzaj::brakSieci:
        // Nothing recorded: the next hourly tick tries again.
        wynik = Wynik::brakSieci();
        break;
    case WynikZadania::Rodzaj::odmowa:
        // A refusal counts as answered, so ticks wait a day, but the known release stays as it
        // was.
        zapiszOdczyt();
        break;
    case WynikZadania::Rodzaj::dane:
        // Recorded before the body is read, so an unreadable file is not fetched again at the next
        // tick.
        zapiszOdczyt();
        wynik = ocenPlik(odpowiedz.cialo);
        break;
    }
    // Cleared before the caller's callback runs, so that callback may start another check.
    trwa_ = false;
    return wynik;
}

Wynik Aktualizacje::ocenPlik(const QByteArray& cialo) {
    const std::optional<PlikWersji> plik = PlikWersji::odczytaj(cialo);
    if (!plik || !plik->mac) {
        // An unreadable file changes nothing that is known.
        return Wynik::niedostepny();
    }
    const PlikWersji::Program& mac = *plik->mac;
    std::optional<Wydanie> nowe;
    Wynik wynik = Wynik::aktualna();
    if (Wersja::nowsza(mac.version, QString::fromLatin1(kWersjaProgramu))) {
        std::optional<QUrl> adres;
        // The system test is skipped when the file gives no minimum or the configuration has no
        // system version.
        if (mac.minMacos && !konfiguracja_.wersjaSystemu.isEmpty() &&
            Wersja::nowsza(*mac.minMacos, konfiguracja_.wersjaSystemu)) {
            wynik = Wynik::zaStarySystem(*mac.minMacos);
        } else if (mac.url && (adres = adresPobrania(*mac.url))) {
            nowe = Wydanie{mac.version, *adres};
            wynik = Wynik::nowsza(*nowe);
        } else {
            wynik = Wynik::niedostepny();
        }
    }
    // A readable file replaces what was known. With no newer version, a system too old or no
    // accepted address, `nowe` is empty, and both the release and its stored keys go.
    ustawDostepna(nowe);
    if (nowe) {
        d_.setString(nowe->wersja, kKluczWersja);
        d_.setString(nowe->adres.toString(QUrl::FullyEncoded), kKluczAdres);
    } else {
        d_.removeObjectForKey(kKluczWersja);
        d_.removeObjectForKey(kKluczAdres);
    }
    return wynik;
}

void Aktualizacje::wczytaj() {
    sprawdzono_ = d_.dateForKey(kKluczSprawdzono);
    const std::optional<QString> wersja = d_.stringForKey(kKluczWersja);
    const std::optional<QString> adresTekst = d_.stringForKey(kKluczAdres);
    std::optional<Wydanie> zapisane;
    // Compared again with the running program: once the announced version is installed, the stored
    // release no longer counts.
    if (wersja && Wersja::nowsza(*wersja, QString::fromLatin1(kWersjaProgramu)) && adresTekst) {
        // The stored text is tested against the current domain list, so an address accepted
        // earlier can be dropped here.
        if (const std::optional<QUrl> adres = adresPobrania(*adresTekst)) {
            zapisane = Wydanie{*wersja, *adres};
        }
    }
    // Stored keys stay as they are; the next answered check rewrites them.
    ustawDostepna(zapisane);
}

void Aktualizacje::zapiszOdczyt() {
    sprawdzono_ = czas_.teraz();
    d_.setObject(QVariant(*sprawdzono_), kKluczSprawdzono);
}

void Aktualizacje::otworz() {
    if (dostepna_ && otworzAdres_) {
        otworzAdres_(dostepna_->adres);
    }
}

std::optional<QUrl> Aktualizacje::adresPliku() const {
    return Serwer::adresDoOtwarcia(konfiguracja_.adresPliku);
}

std::optional<QUrl> Aktualizacje::adresPobrania(const QString& tekst) const {
    return adresPobrania(tekst, konfiguracja_.domeny);
}

std::optional<QUrl> Aktualizacje::adresPobrania(const QString& tekst, const QStringList& domeny) {
    std::optional<QUrl> adres = Serwer::adresDoOtwarcia(tekst);
    if (!adres) {
        return std::nullopt;
    }
    const QString host = adres->host().toLower();
    for (const QString& domena : domeny) {
        const QString d = domena.toLower();
        // The dot keeps the match on whole labels: for the domain ab.c, x.ab.c passes and xab.c
        // does not. An empty list accepts nothing.
        if (host == d || host.endsWith(u'.' + d)) {
            return adres;
        }
    }
    return std::nullopt;
}

void Aktualizacje::ustawDostepna(const std::optional<Wydanie>& nowa) {
    // An equal release emits nothing, so a daily check with the same answer does not disturb
    // listeners.
    if (dostepna_ != nowa) {
        dostepna_ = nowa;
        Q_EMIT dostepnaZmieniona();
    }
}
