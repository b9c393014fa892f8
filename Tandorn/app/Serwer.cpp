#include "Tandorn/app/Serwer.h"

#include "Tandorn/app/SesjaSerwera.h"

Serwer::Serwer(UstawieniaSerwera ustawienia)
    : ustawienia_(std::move(ustawienia)), sesja_(new SesjaSerwera(ustawienia_)) {
    watek_.setObjectName(QStringLiteral("app.tandorn.serwer"));
    sesja_->moveToThread(&watek_);
    watek_.start();
}

Serwer::~Serwer() {
    // The session and its tasks belong to the client's thread and are deleted
    // there; tasks posted before this call have been started by then, so they
    // go with the session and nothing is left behind.
    QMetaObject::invokeMethod(
        sesja_, [sesja = sesja_] { delete sesja; }, Qt::BlockingQueuedConnection);
    watek_.quit();
    watek_.wait();
}

void Serwer::wykonaj(QNetworkRequest zadanie, QObject* kontekst,
                     std::function<void(const WynikZadania&)> gotowe) {
    auto* praca = new ZadanieSerwera(std::move(zadanie));
    // Made here, before the task changes thread: the queued connection brings
    // the result back to the caller's thread and is cut when `kontekst` goes.
    QObject::connect(
        praca, &ZadanieSerwera::gotowe, kontekst,
        [gotowe = std::move(gotowe)](const WynikZadania& wynik) { gotowe(wynik); },
        Qt::QueuedConnection);
    praca->moveToThread(&watek_);
    QMetaObject::invokeMethod(
        praca, [praca, sesja = sesja_] { praca->rozpocznij(sesja); }, Qt::QueuedConnection);
}

std::optional<QUrl> Serwer::adresDoOtwarcia(const QString& tekst) {
    QUrl adres(tekst, QUrl::StrictMode);
    if (!jestHttps(adres)) {
        return std::nullopt;
    }
    return adres;
}

bool Serwer::jestHttps(const QUrl& adres) {
    return adres.isValid() && adres.scheme().compare(u"https", Qt::CaseInsensitive) == 0 &&
           !adres.host().isEmpty();
}
