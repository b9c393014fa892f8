#pragma once

#include <QImage>
#include <QPainter>

#include <cmath>
#include <optional>

namespace widzet {

// A control's last picture, kept so that a repaint of an unchanged control is one blit. The
// picture covers the control's whole widget at a density; it is drawn again only when the
// key (everything the drawing depends on) or the size or density changed. Painting small
// antialiased shapes straight into the backing store is slow in Qt's raster engine (it
// hands the spans of each shape to its thread pool), a blit is not.
template <typename Klucz> class PamiecObrazu {
public:
    // Draws the picture at the painter's origin; `rysuj(QPainter&)` paints a fresh one, in
    // the control's coordinates, when needed.
    template <typename Rysuj>
    void maluj(QPainter& p, QSize rozmiar, double dpr, const Klucz& klucz, Rysuj&& rysuj) {
        if (rozmiar.isEmpty()) {
            return;
        }
        const QSize piksele(static_cast<int>(std::ceil(rozmiar.width() * dpr)),
                            static_cast<int>(std::ceil(rozmiar.height() * dpr)));
        if (!klucz_ || !(*klucz_ == klucz) || obraz_.size() != piksele ||
            obraz_.devicePixelRatio() != dpr) {
            if (obraz_.size() != piksele) {
                obraz_ = QImage(piksele, QImage::Format_ARGB32_Premultiplied);
            }
            obraz_.setDevicePixelRatio(dpr);
            obraz_.fill(Qt::transparent);
            QPainter malarz(&obraz_);
            rysuj(malarz);
            klucz_ = klucz;
        }
        p.drawImage(QPointF(0, 0), obraz_);
    }

    // Forget the picture (the next paint draws a fresh one).
    void zapomnij() { klucz_.reset(); }

private:
    QImage obraz_;
    std::optional<Klucz> klucz_;
};

} // namespace widzet
