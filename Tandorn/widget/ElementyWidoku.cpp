/*
 * Prepares and tests background pictures, and paints a single symbol. The picture functions work
 * on copies and leave their argument unchanged. The icon keeps only the symbol's description and
 * asks for its image at each paint, so a changed pixel ratio is picked up by the next repaint.
 */
#include "Tandorn/widget/ElementyWidoku.h"

#include "Tandorn/platform/Symbole.h"
#include "Tandorn/widget/Krycie.h"

#include <QPainter>

#include <cmath>

namespace widzet {

QImage zaslonieteTlo(const QImage& tlo) {
    if (tlo.isNull()) {
        return {};
    }
    // QPainter cannot paint on every image format, indexed ones for example, so the picture is
    // converted first. Under the veil a channel of 200 becomes about 100.
    QImage wynik = tlo.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&wynik);
    p.fillRect(wynik.rect(), QColor::fromRgbF(0, 0, 0, 0.5));
    return wynik;
}

bool kryjacy(const QImage& obraz) {
    if (obraz.isNull()) {
        return false;
    }
    if (!obraz.hasAlphaChannel()) {
        return true;
    }
    // One QRgb per pixel whatever the source format; the scan ends at the first pixel that is not
    // opaque.
    const QImage argb = obraz.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* linia = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(linia[x]) != 255) {
                return false;
            }
        }
    }
    return true;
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
    // Whole coordinates avoid a half-point offset: a symbol 17 wide in a width of 24 starts at 4,
    // not 3.5.
    const QPointF lewyGorny(std::round(width() / 2.0 - s.width() / 2),
                            std::round(height() / 2.0 - s.height() / 2));
    p.drawImage(lewyGorny, obraz);
}

} // namespace widzet
