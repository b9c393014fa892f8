#include "Tandorn/widget/WidokObrazu.h"

#include "Tandorn/widget/Krycie.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace widzet {

WidokObrazu::WidokObrazu(QWidget* rodzic) : KontrolkaWidzetu(rodzic) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WidokObrazu::setObraz(const QImage& obraz) {
    if (obraz.cacheKey() == kluczPodany_) {
        return;
    }
    kluczPodany_ = obraz.cacheKey();
    // Scaled from the one format the smooth scaling reads without a copy of its own.
    obraz_ =
        obraz.isNull() || obraz.format() == QImage::Format_ARGB32_Premultiplied ||
                obraz.format() == QImage::Format_RGB32
            ? obraz
            : obraz.convertToFormat(obraz.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
    update();
}

void WidokObrazu::setBarwaTla(const QColor& barwa) {
    if (barwa == barwaTla_) {
        return;
    }
    barwaTla_ = barwa;
    update();
}

void WidokObrazu::setPromien(double promien) {
    if (promien == promien_) {
        return;
    }
    promien_ = promien;
    update();
}

QRectF WidokObrazu::wycinek(QSizeF obraz, QSizeF ramka) {
    if (obraz.isEmpty() || ramka.isEmpty()) {
        return {QPointF(0, 0), obraz};
    }
    const double skala = std::max(ramka.width() / obraz.width(), ramka.height() / obraz.height());
    const QSizeF widoczny = ramka / skala;
    return {
        QPointF((obraz.width() - widoczny.width()) / 2, (obraz.height() - widoczny.height()) / 2),
        widoczny};
}

void WidokObrazu::malujDo(QPainter& p, double dpr) const {
    const KluczRysunku klucz{granice(), promien_, obraz_.cacheKey(), barwaTla_.rgba()};
    pamiec_.maluj(p, size(), dpr, klucz, [&](QPainter& m) { rysuj(m, dpr); });
}

namespace {

// The whole pixels of `obraz` that hold `czesc` (rounded to the nearest pixel edges, at
// least one pixel, inside the picture), shared with it: no pixel is copied.
QImage czescBezKopii(const QImage& obraz, const QRectF& czesc) {
    const int x0 = std::clamp(static_cast<int>(std::lround(czesc.left())), 0, obraz.width() - 1);
    const int y0 = std::clamp(static_cast<int>(std::lround(czesc.top())), 0, obraz.height() - 1);
    const int x1 = std::clamp(static_cast<int>(std::lround(czesc.right())), x0 + 1, obraz.width());
    const int y1 =
        std::clamp(static_cast<int>(std::lround(czesc.bottom())), y0 + 1, obraz.height());
    const int bajtyPiksela = obraz.depth() / 8;
    return QImage(obraz.constScanLine(y0) + static_cast<qsizetype>(x0) * bajtyPiksela, x1 - x0,
                  y1 - y0, obraz.bytesPerLine(), obraz.format());
}

// The pixels of `r` with a border of one pixel around them that repeats their edge pixels
// (for the two 32-bit formats the view keeps its pictures in).
QImage zObrzezem(const QImage& obraz, const QRect& r) {
    const int w = r.width();
    const int h = r.height();
    QImage wynik(w + 2, h + 2, obraz.format());
    for (int y = 0; y < h + 2; ++y) {
        const auto* z = reinterpret_cast<const quint32*>(
            obraz.constScanLine(r.top() + std::clamp(y - 1, 0, h - 1)));
        auto* d = reinterpret_cast<quint32*>(wynik.scanLine(y));
        for (int x = 0; x < w + 2; ++x) {
            d[x] = z[r.left() + std::clamp(x - 1, 0, w - 1)];
        }
    }
    return wynik;
}

} // namespace

void WidokObrazu::rysuj(QPainter& p, double dpr) const {
    const QRectF g = granice();
    if (g.isEmpty()) {
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The background shows without a picture and through a transparent one.
    if (barwaTla_.alpha() > 0) {
        p.setBrush(barwaTla_);
        p.drawRoundedRect(g, promien_, promien_);
    }
    if (obraz_.isNull()) {
        p.restore();
        return;
    }
    // Only the part of the picture that fills the frame is ever scaled, so a picture of any
    // shape costs what the frame's own pixels cost: cropped first, then scaled.
    const QSizeF piksele = g.size() * dpr;
    QRectF czesc = wycinek(QSizeF(obraz_.size()), piksele);
    QImage zrodlo;
    if (czesc.width() > piksele.width() || czesc.height() > piksele.height()) {
        // Made smaller: averaged over its pixels into exactly the frame's pixels.
        const QSize cel(std::max(1, static_cast<int>(std::ceil(piksele.width()))),
                        std::max(1, static_cast<int>(std::ceil(piksele.height()))));
        zrodlo = czescBezKopii(obraz_, czesc)
                     .scaled(cel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        czesc = QRectF(QPointF(0, 0), piksele);
    } else {
        // Made larger, the painter samples between the part's own pixels; its edge pixels
        // are repeated once around it, so the brush's tiling never shows at the frame's edge.
        const QRect r = czesc.toAlignedRect() & obraz_.rect();
        zrodlo = zObrzezem(obraz_, r);
        czesc.translate(1 - r.left(), 1 - r.top());
    }
    // The picture is the brush of the rounded rectangle, so the corners are smooth.
    QBrush pedzel(zrodlo);
    QTransform t;
    t.translate(g.left(), g.top());
    t.scale(g.width() / czesc.width(), g.height() / czesc.height());
    t.translate(-czesc.left(), -czesc.top());
    pedzel.setTransform(t);
    p.setBrush(pedzel);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawRoundedRect(g, promien_, promien_);
    p.restore();
}

void WidokObrazu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setOpacity(krycieWidzetu(this)); // the widget's dimming
    malujDo(p, devicePixelRatioF());
}

} // namespace widzet
