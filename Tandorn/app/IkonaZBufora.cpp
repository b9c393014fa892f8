/*
 * Serves an icon whose picture is fetched through a callback on every call, so the icon itself
 * keeps no pixels. Painting and pixmap requests take the same path: actualSize picks the size in
 * pixels, then wRozmiarze gives the picture or a scaled copy. Both return early on a null picture.
 */
#include "Tandorn/app/IkonaZBufora.h"

#include <QPainter>
#include <QPixmap>

IkonaZBufora::IkonaZBufora(std::function<const QImage&()> obraz) : obraz_(std::move(obraz)) {}

QSize IkonaZBufora::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    // The picture's pixels, made smaller (never larger) to fit.
    QSize wynik = obraz_().size();
    // A 44x22 picture asked for at 22x22 gives 22x11; asked for at 64x64 it stays 44x22.
    if (wynik.width() > size.width() || wynik.height() > size.height()) {
        wynik.scale(size, Qt::KeepAspectRatio);
    }
    return wynik;
}

QImage IkonaZBufora::wRozmiarze(const QSize& piksele) const {
    const QImage& obraz = obraz_();
    return piksele == obraz.size()
               ? obraz
               : obraz.scaled(piksele, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void IkonaZBufora::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                         QIcon::State state) {
    if (obraz_().isNull()) {
        return;
    }
    // `rect` is in points: 22 of them at ratio 2 ask for 44 pixels.
    const QPaintDevice* urzadzenie = painter->device();
    const double dpr = urzadzenie ? urzadzenie->devicePixelRatio() : 1.0;
    // Usually drawn as it is, straight from the buffer.
    painter->drawImage(rect, wRozmiarze(actualSize(rect.size() * dpr, mode, state)));
}

QPixmap IkonaZBufora::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    if (obraz_().isNull()) {
        return QPixmap();
    }
    QPixmap wynik = QPixmap::fromImage(wRozmiarze(actualSize(size, mode, state)));
    // fromImage carries over the picture's own ratio, which would make the pixmap count as smaller
    // than its pixels.
    wynik.setDevicePixelRatio(1.0);
    return wynik;
}

QList<QSize> IkonaZBufora::availableSizes(QIcon::Mode, QIcon::State) {
    const QImage& obraz = obraz_();
    return obraz.isNull() ? QList<QSize>() : QList<QSize>{obraz.size()};
}

QIconEngine* IkonaZBufora::clone() const {
    // The copy shares the callback's source, so both icons follow the same buffer.
    return new IkonaZBufora(obraz_);
}

QString IkonaZBufora::key() const {
    return QStringLiteral("IkonaZBufora");
}

bool IkonaZBufora::isNull() {
    return obraz_().isNull();
}
