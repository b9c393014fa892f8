#include "Tandorn/app/IkonaPaska.h"

#include "Tandorn/platform/Symbole.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

QImage obrazIkonyPaska(QSize rozmiar, const QColor& barwa, double skala) {
    QImage obraz(rozmiar * skala, QImage::Format_ARGB32_Premultiplied);
    obraz.setDevicePixelRatio(skala);
    obraz.fill(Qt::transparent);
    if (rozmiar.isEmpty()) {
        return obraz;
    }
    // The symbol at the size of a menu-bar symbol, smaller in a low item.
    const double punkty = std::clamp(rozmiar.height() - 8.0, 6.0, 16.0);
    const QImage symbol = platforma::symbol(QStringLiteral("waveform"), punkty, barwa, skala);
    if (symbol.isNull()) {
        return obraz;
    }
    const QSizeF s = symbol.deviceIndependentSize();
    QPainter p(&obraz);
    p.drawImage(QPointF(std::round((rozmiar.width() - s.width()) / 2 * skala) / skala,
                        std::round((rozmiar.height() - s.height()) / 2 * skala) / skala),
                symbol);
    return obraz;
}
