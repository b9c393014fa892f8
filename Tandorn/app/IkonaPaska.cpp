#include "Tandorn/app/IkonaPaska.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

QImage obrazIkonyPaska(QSize rozmiar, const QColor& barwa, double skala) {
    QImage obraz(rozmiar * skala, QImage::Format_ARGB32_Premultiplied);
    obraz.setDevicePixelRatio(skala);
    obraz.fill(Qt::transparent);
    if (rozmiar.isEmpty()) {
        return obraz;
    }
    // The symbol is a square of the item's height (at most 18 points), centred.
    constexpr std::array<double, 7> wysokosci{0.32, 0.62, 1.0, 0.7, 0.44, 0.82, 0.36};
    const double bok = std::min<double>({18.0, rozmiar.height() - 4.0, rozmiar.width() - 4.0});
    if (bok <= 2) {
        return obraz;
    }
    const double x0 = (rozmiar.width() - bok) / 2;
    const double srodek = rozmiar.height() / 2.0;
    const double krok = bok / wysokosci.size();
    const double grubosc = krok * 0.58;

    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(barwa);
    for (std::size_t i = 0; i < wysokosci.size(); ++i) {
        const double h = std::max(grubosc, wysokosci[i] * bok);
        const QRectF slupek(x0 + i * krok + (krok - grubosc) / 2, srodek - h / 2, grubosc, h);
        p.drawRoundedRect(slupek, grubosc / 2, grubosc / 2);
    }
    return obraz;
}
