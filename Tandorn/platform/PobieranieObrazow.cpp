#include "Tandorn/platform/PobieranieObrazow.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThreadPool>

#include <memory>

namespace platforma {
namespace {

void naGlownymWatku(std::function<void()> praca) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(praca), Qt::QueuedConnection);
}

// Decoding a large cover takes a few milliseconds: done on a pool thread,
// the result handed back to the main thread.
void zdekoduj(QByteArray dane, PobieraczObrazow::Potem potem) {
    QThreadPool::globalInstance()->start(
        [dane = std::move(dane), potem = std::move(potem)]() mutable {
            std::optional<QImage> obraz = obrazZDanych(dane);
            naGlownymWatku([obraz = std::move(obraz), potem = std::move(potem)] { potem(obraz); });
        });
}

} // namespace

PobieraczSieciowy::PobieraczSieciowy() : menedzer_(std::make_unique<QNetworkAccessManager>()) {}

PobieraczSieciowy::~PobieraczSieciowy() = default;

void PobieraczSieciowy::pobierz(const QUrl& adres, Potem potem) {
    if (!adres.isValid() || adres.scheme() != QLatin1String("https")) {
        naGlownymWatku([potem = std::move(potem)] { potem(std::nullopt); });
        return;
    }
    QNetworkRequest zadanie(adres);
    zadanie.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    zadanie.setTransferTimeout(60'000);
    QNetworkReply* odpowiedz = menedzer_->get(zadanie);
    QObject::connect(odpowiedz, &QNetworkReply::finished, odpowiedz,
                     [odpowiedz, potem = std::move(potem)]() mutable {
                         odpowiedz->deleteLater();
                         // Whatever came is tried as an image; a failed
                         // transfer brings no data and so no image.
                         zdekoduj(odpowiedz->readAll(), std::move(potem));
                     });
}

std::optional<QImage> obrazZDanych(const QByteArray& dane) {
    if (dane.isEmpty()) {
        return std::nullopt;
    }
    QImage obraz = QImage::fromData(dane);
    if (obraz.isNull()) {
        return std::nullopt;
    }
    return obraz;
}

} // namespace platforma
