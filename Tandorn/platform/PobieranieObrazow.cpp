#include "Tandorn/platform/PobieranieObrazow.h"

#include "Tandorn/platform/GlownyWatek.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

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
    // Only the newest cover matters: one still coming is given up.
    if (biezaca_) {
        biezaca_->abort();
    }
    QNetworkRequest zadanie(adres);
    zadanie.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    zadanie.setTransferTimeout(limitCzasuOkladkiMs);
    QNetworkReply* odpowiedz = menedzer_->get(zadanie);
    biezaca_ = odpowiedz;
    auto odrzucona = std::make_shared<bool>(false);
    const auto odrzuc = [odpowiedz, odrzucona] {
        *odrzucona = true;
        odpowiedz->abort();
    };
    // A body announced or grown past the cap is refused before it is kept;
    // the whole transfer has a deadline, whatever the server's pace.
    QObject::connect(odpowiedz, &QNetworkReply::metaDataChanged, odpowiedz, [odpowiedz, odrzuc] {
        const QVariant dlugosc = odpowiedz->header(QNetworkRequest::ContentLengthHeader);
        if (dlugosc.isValid() && dlugosc.toLongLong() > limitOkladkiBajty) {
            odrzuc();
        }
    });
    QObject::connect(odpowiedz, &QNetworkReply::downloadProgress, odpowiedz,
                     [odrzuc](qint64 odebrane, qint64) {
                         if (odebrane > limitOkladkiBajty) {
                             odrzuc();
                         }
                     });
    QTimer::singleShot(limitCzasuOkladkiMs, odpowiedz, odrzuc);
    QObject::connect(odpowiedz, &QNetworkReply::finished, odpowiedz,
                     [this, odpowiedz, odrzucona, potem = std::move(potem)]() mutable {
                         odpowiedz->deleteLater();
                         if (biezaca_ == odpowiedz) {
                             biezaca_ = nullptr;
                         }
                         if (*odrzucona) {
                             potem(std::nullopt);
                             return;
                         }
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
