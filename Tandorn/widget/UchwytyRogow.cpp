#include "Tandorn/widget/UchwytyRogow.h"

#include "Tandorn/widget/GeometriaKontrolek.h"
#include "Tandorn/widget/Krycie.h"

#include <QHash>
#include <QPainter>

#include <cmath>

namespace widzet {

UchwytyRogow::UchwytyRogow(QWidget* rodzic) : KontrolkaWidzetu(rodzic) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void UchwytyRogow::setWidoczne(bool widoczne) {
    if (widoczne == widoczne_) {
        return;
    }
    widoczne_ = widoczne;
    update();
}

void UchwytyRogow::setAktywny(std::optional<int> aktywny) {
    if (aktywny == aktywny_) {
        return;
    }
    aktywny_ = aktywny;
    update();
}

namespace {

// The square at each corner that holds its handle (17-point legs 5 points in, plus half the
// 3-point line).
constexpr double kBokRogu = 25;

struct KluczRogu {
    int rog;
    bool jasny;
    double dpr;
    // Where the handle's path stands inside its picture, less whole device pixels.
    QPointF przesuniecie;
    bool operator==(const KluczRogu&) const = default;
};

size_t qHash(const KluczRogu& k, size_t ziarno = 0) {
    return qHashMulti(ziarno, k.rog, k.jasny, k.dpr, k.przesuniecie.x(), k.przesuniecie.y());
}

// One handle's picture: its path, moved by `przesuniecie`, stroked into a small image. The
// overlay lies over the whole widget and is painted again with everything under it (the wave,
// every frame), so the handles are blitted, never stroked, while painting.
const QImage& obrazRogu(const KluczRogu& klucz, const QPainterPath& sciezka) {
    static QHash<KluczRogu, QImage> obrazy;
    if (const auto it = obrazy.constFind(klucz); it != obrazy.constEnd()) {
        return it.value();
    }
    if (obrazy.size() >= 64) {
        obrazy.clear();
    }
    const int bok = static_cast<int>(std::ceil((kBokRogu + 1) * klucz.dpr));
    QImage obraz(bok, bok, QImage::Format_ARGB32_Premultiplied);
    obraz.setDevicePixelRatio(klucz.dpr);
    obraz.fill(Qt::transparent);
    {
        QPainter p(&obraz);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor::fromRgbF(1, 1, 1, klucz.jasny ? 0.9f : 0.38f), 3, Qt::SolidLine,
                      Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(sciezka);
    }
    return *obrazy.insert(klucz, obraz);
}

} // namespace

void UchwytyRogow::malujDo(QPainter& p, double dpr) const {
    if (!widoczne_) {
        return;
    }
    const QRectF g = granice();
    const auto sciezki = uchwytyRogow(g.width(), g.height());
    const double prawa = g.right() - kBokRogu;
    const double dol = g.bottom() - kBokRogu;
    const QPointF poczatki[] = {g.topLeft(), {prawa, g.top()}, {prawa, dol}, {g.left(), dol}};
    for (int rog = 0; rog < 4; ++rog) {
        // The picture stands at whole device pixels; the path keeps its exact place in it.
        const QPointF poczatek = poczatki[rog];
        const QPointF wyrownany(std::floor(poczatek.x() * dpr) / dpr,
                                std::floor(poczatek.y() * dpr) / dpr);
        const QPointF przesuniecie = g.topLeft() - wyrownany;
        const KluczRogu klucz{rog, aktywny_ == rog, dpr, poczatek - wyrownany};
        p.drawImage(wyrownany,
                    obrazRogu(klucz, sciezki[static_cast<size_t>(rog)].translated(przesuniecie)));
    }
}

void UchwytyRogow::paintEvent(QPaintEvent*) {
    // Repainted with the wave under it every frame: without handles it starts no painter.
    if (!widoczne_) {
        return;
    }
    QPainter p(this);
    p.setOpacity(krycieWidzetu(this)); // the widget's dimming
    malujDo(p, devicePixelRatioF());
}

} // namespace widzet
