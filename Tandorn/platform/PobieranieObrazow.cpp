#include "Tandorn/platform/PobieranieObrazow.h"

#include "Tandorn/platform/GlownyWatek.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThreadPool>

#include <memory>

namespace platforma {

void zdekodujWTle(QByteArray dane, PobieraczObrazow::Potem potem, const QObject* straznik) {
    QThreadPool::globalInstance()->start(
        [dane = std::move(dane), potem = std::move(potem), straznik]() mutable {
            std::optional<QImage> obraz = obrazZDanych(dane);
            naGlownymWatku([obraz = std::move(obraz), potem = std::move(potem)] { potem(obraz); },
                           straznik);
        });
}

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
                         zdekodujWTle(odpowiedz->readAll(), std::move(potem));
                     });
}

std::optional<QImage> obrazZDanych(const QByteArray& dane) {
    if (dane.isEmpty()) {
        return std::nullopt;
    }
    QBuffer bufor;
    bufor.setData(dane);
    bufor.open(QIODevice::ReadOnly);
    QImageReader czytnik(&bufor);
    // A small file can describe a huge picture: the decoder refuses to
    // allocate more than this for it, and a large one is decoded (where the
    // format allows) or scaled down to the cover's bound.
    czytnik.setAllocationLimit(limitAlokacjiOkladkiMB);
    const QSize pelny = czytnik.size();
    if (pelny.isValid() && static_cast<qint64>(pelny.width()) * pelny.height() * 4 >
                               static_cast<qint64>(limitAlokacjiOkladkiMB) * 1024 * 1024) {
        return std::nullopt;
    }
    const QSize granica(maksBokOkladki, maksBokOkladki);
    if (pelny.isValid() && (pelny.width() > maksBokOkladki || pelny.height() > maksBokOkladki)) {
        czytnik.setScaledSize(pelny.scaled(granica, Qt::KeepAspectRatio));
    }
    QImage obraz = czytnik.read();
    if (obraz.isNull()) {
        return std::nullopt;
    }
    if (obraz.width() > maksBokOkladki || obraz.height() > maksBokOkladki) {
        obraz = obraz.scaled(granica, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return obraz;
}

} // namespace platforma
