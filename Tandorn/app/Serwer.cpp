#include "Tandorn/app/Serwer.h"

#include "Tandorn/app/ZadanieSerwera.h"
#include "Tandorn/platform/PobieranieHttps.h"

Serwer::Serwer(UstawieniaSerwera ustawienia)
    : ustawienia_(std::move(ustawienia)),
      sesja_(new platforma::SesjaHttps(ustawienia_.dodatkoweCA)) {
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
    auto* praca = new ZadanieSerwera;
    // Made here, before the task changes thread: the queued connection brings
    // the result back to the caller's thread and is cut when `kontekst` goes.
    QObject::connect(
        praca, &ZadanieSerwera::gotowe, kontekst,
        [gotowe = std::move(gotowe)](const WynikZadania& wynik) { gotowe(wynik); },
        Qt::QueuedConnection);
    praca->moveToThread(&watek_);
    const platforma::GraniceHttps granice{ustawienia_.limitCiala, ustawienia_.calkowityCzasMs,
                                          ustawienia_.bezczynnoscMs};
    QMetaObject::invokeMethod(
        sesja_,
        [praca, sesja = sesja_, zadanie = std::move(zadanie), granice] {
            praca->setParent(sesja);
            sesja->pobierz(zadanie, granice, [praca](const platforma::OdpowiedzHttps& odpowiedz) {
                // The error body is read here, off the caller's thread.
                Q_EMIT praca->gotowe(wynikSerwera(odpowiedz));
                delete praca;
            });
        },
        Qt::QueuedConnection);
}

std::optional<QUrl> Serwer::adresDoOtwarcia(const QString& tekst) {
    QUrl adres(tekst, QUrl::StrictMode);
    if (!platforma::jestHttps(adres)) {
        return std::nullopt;
    }
    return adres;
}
