#include "Tandorn/widget/ElementyWidoku.h"

#include "Tandorn/platform/Symbole.h"
#include "Tandorn/widget/Krycie.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace widzet {

Zaslona::Zaslona(QWidget* rodzic) : QWidget(rodzic) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Zaslona::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(krycieWidzetu(this));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(0, 0, 0, 0.5));
    p.drawRoundedRect(QRectF(rect()), promienWidzetu, promienWidzetu);
}

IkonaSymbolu::IkonaSymbolu(const QString& symbol, double punkty, const QColor& barwa,
                           QWidget* rodzic)
    : QWidget(rodzic), symbol_(symbol), punkty_(punkty), barwa_(barwa) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IkonaSymbolu::paintEvent(QPaintEvent*) {
    const QImage obraz = platforma::symbol(symbol_, punkty_, barwa_, devicePixelRatioF());
    if (obraz.isNull()) {
        return;
    }
    QPainter p(this);
    p.setOpacity(krycieWidzetu(this));
    const QSizeF s = obraz.deviceIndependentSize();
    const QPointF lewyGorny(std::round(width() / 2.0 - s.width() / 2),
                            std::round(height() / 2.0 - s.height() / 2));
    p.drawImage(lewyGorny, obraz);
}

} // namespace widzet
