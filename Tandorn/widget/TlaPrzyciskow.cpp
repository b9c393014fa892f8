/*
 * Paints a button background on first request and afterwards hands out the stored picture.
 * Unusable arguments get a shared null image, a known key gets its picture, and only a miss
 * rasterizes and inserts. The cache is one static hash without a lock. Callers get a reference
 * into it, so they should finish with it before the next call, which may clear or rehash the
 * table.
 */
#include "Tandorn/widget/TlaPrzyciskow.h"

#include <QHash>
#include <QPainter>

#include <cmath>

namespace widzet {

namespace {

struct Klucz {
    WygladPrzycisku::Tlo tlo;
    QRectF granice;
    double promien;
    QRgb barwa;
    double dpr;
    bool operator==(const Klucz&) const = default;
};

size_t qHash(const Klucz& k, size_t ziarno = 0) {
    return qHashMulti(ziarno, static_cast<int>(k.tlo), k.granice.x(), k.granice.y(),
                      k.granice.width(), k.granice.height(), k.promien, k.barwa, k.dpr);
}

// Three states of a few looks and sizes; the limit only guards against endless resizing.
constexpr qsizetype kNajwiecejObrazow = 256;

} // namespace

const QImage& obrazTla(WygladPrzycisku::Tlo tlo, const QRectF& granice, double promien,
                       const QColor& barwa, double dpr) {
    static QHash<Klucz, QImage> obrazy;
    static const QImage pusty;
    // Written as a negation so that a NaN density is rejected too.
    if (tlo == WygladPrzycisku::Tlo::brak || granice.isEmpty() || !(dpr > 0)) {
        return pusty;
    }
    const Klucz klucz{tlo, granice, promien, barwa.rgba(), dpr};
    if (const auto it = obrazy.constFind(klucz); it != obrazy.constEnd()) {
        return it.value();
    }
    if (obrazy.size() >= kNajwiecejObrazow) {
        obrazy.clear();
    }
    // Measured from the origin, not the frame's corner: right edge 32 at density 1.5 gives 48
    // pixels. Rounding up keeps a partly covered last pixel.
    QImage obraz(static_cast<int>(std::ceil(granice.right() * dpr)),
                 static_cast<int>(std::ceil(granice.bottom() * dpr)),
                 QImage::Format_ARGB32_Premultiplied);
    obraz.setDevicePixelRatio(dpr);
    obraz.fill(Qt::transparent);
    {
        // The block ends the painter before the image is copied into the cache.
        QPainter p(&obraz);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(barwa);
        if (tlo == WygladPrzycisku::Tlo::zaokraglone) {
            p.drawRoundedRect(granice, promien, promien);
        } else {
            p.drawEllipse(granice);
        }
    }
    return *obrazy.insert(klucz, obraz);
}

} // namespace widzet
