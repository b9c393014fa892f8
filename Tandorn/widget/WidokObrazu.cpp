#include "Tandorn/widget/WidokObrazu.h"

#include "Tandorn/widget/Krycie.h"

#include <QPainter>

#include <cmath>

namespace widzet {

WidokObrazu::WidokObrazu(QWidget* rodzic) : KontrolkaWidzetu(rodzic) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WidokObrazu::setObraz(const QImage& obraz) {
    if (obraz.cacheKey() == obraz_.cacheKey()) {
        return;
    }
    obraz_ = obraz;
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
    const KluczRysunku klucz{granice(), promien_, obraz_.cacheKey()};
    pamiec_.maluj(p, size(), dpr, klucz, [&](QPainter& m) { rysuj(m, dpr); });
}

void WidokObrazu::rysuj(QPainter& p, double dpr) const {
    const QRectF g = granice();
    if (g.isEmpty()) {
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (obraz_.isNull()) {
        p.setBrush(QColor::fromRgbF(0.14f, 0.14f, 0.14f));
        p.drawRoundedRect(g, promien_, promien_);
        p.restore();
        return;
    }
    // The picture scaled once to the frame's device pixels, then painted as the brush of the
    // rounded rectangle, so the corners are smooth.
    const QSize piksele(std::max(1, static_cast<int>(std::ceil(g.width() * dpr))),
                        std::max(1, static_cast<int>(std::ceil(g.height() * dpr))));
    // Scaled whole to cover the frame, then the middle cut out: the crop is exact to a device
    // pixel whatever the picture's size.
    const QImage pokrywa =
        obraz_.scaled(piksele, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QPoint srodek((pokrywa.width() - piksele.width()) / 2,
                        (pokrywa.height() - piksele.height()) / 2);
    const QImage przeskalowany = pokrywa.copy(QRect(srodek, piksele));
    QBrush pedzel(przeskalowany);
    QTransform t;
    t.translate(g.left(), g.top());
    t.scale(1 / dpr, 1 / dpr);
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
