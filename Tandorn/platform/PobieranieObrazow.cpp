#include "Tandorn/platform/PobieranieObrazow.h"

#include "Tandorn/platform/GlownyWatek.h"
#include "Tandorn/platform/PobieranieHttps.h"

#include <QBuffer>
#include <QImageReader>
#include <QThreadPool>

#include <memory>
#include <optional>

namespace platforma {

void zdekodujWTle(QByteArray dane, PobieraczObrazow::Potem potem, const QObject* straznik) {
    // The hold on the guard is taken here, while it is alive: by the time
    // the picture is decoded it may be gone.
    std::optional<QPointer<const QObject>> straz;
    if (straznik) {
        straz = QPointer<const QObject>(straznik);
    }
    QThreadPool::globalInstance()->start(
        [dane = std::move(dane), potem = std::move(potem), straz = std::move(straz)]() mutable {
            std::optional<QImage> obraz = obrazZDanych(dane);
            auto oddaj = [obraz = std::move(obraz), potem = std::move(potem)] { potem(obraz); };
            if (straz) {
                naGlownymWatku(std::move(oddaj), std::move(*straz));
            } else {
                naGlownymWatku(std::move(oddaj));
            }
        });
}

PobieraczSieciowy::PobieraczSieciowy() : sesja_(std::make_unique<SesjaHttps>()) {}

PobieraczSieciowy::~PobieraczSieciowy() = default;

void PobieraczSieciowy::pobierz(const QUrl& adres, Potem potem) {
    // Only the newest cover matters: one still coming is given up.
    przerwij();
    const GraniceHttps granice{limitOkladkiBajty, limitCzasuOkladkiMs, limitCzasuOkladkiMs};
    biezace_ = sesja_->pobierz(QNetworkRequest(adres), granice,
                               [potem = std::move(potem)](const OdpowiedzHttps& wynik) {
                                   if (wynik.rodzaj != OdpowiedzHttps::Rodzaj::odpowiedz) {
                                       potem(std::nullopt);
                                       return;
                                   }
                                   // The status is not inspected: whatever came is tried as an
                                   // image.
                                   zdekodujWTle(wynik.cialo, potem);
                               });
}

void PobieraczSieciowy::przerwij() {
    if (biezace_) {
        biezace_->przerwij();
    }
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
