#include "Tandorn/widget/UchwytyRogow.h"

#include "Tandorn/widget/GeometriaKontrolek.h"
#include "Tandorn/widget/Krycie.h"

#include <QPainter>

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

void UchwytyRogow::malujDo(QPainter& p) const {
    if (!widoczne_) {
        return;
    }
    const QRectF g = granice();
    const auto sciezki = uchwytyRogow(g.width(), g.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.translate(g.topLeft());
    for (int rog = 0; rog < 4; ++rog) {
        const float alfa = aktywny_ == rog ? 0.9f : 0.38f;
        QPen pioro(QColor::fromRgbF(1, 1, 1, alfa), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pioro);
        p.drawPath(sciezki[static_cast<size_t>(rog)]);
    }
    p.restore();
}

void UchwytyRogow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setOpacity(krycieWidzetu(this)); // the widget's dimming
    malujDo(p);
}

} // namespace widzet
