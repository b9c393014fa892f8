#pragma once

#include "Tandorn/widget/KontrolkaWidzetu.h"
#include "Tandorn/widget/PamiecObrazu.h"

#include <QColor>
#include <QImage>

namespace widzet {

// The cover and the blurred background: the picture fills the frame keeping its proportions
// (the long sides are cropped), smoothly scaled, inside a rounded rectangle over the background
// colour (grey, white 0.14, unless set otherwise), which shows without a picture and through
// a transparent one. Transparent for the mouse, so a click lands on the view behind it. The
// scaled picture is made once per picture and size, not per paint, from the cropped part of
// the picture alone: whatever the picture's shape, no more than the frame's own pixels.
class WidokObrazu : public KontrolkaWidzetu {
    Q_OBJECT
public:
    explicit WidokObrazu(QWidget* rodzic = nullptr);

    // A null image: no picture.
    const QImage& obraz() const { return obraz_; }
    void setObraz(const QImage& obraz);
    double promien() const { return promien_; }
    void setPromien(double promien);
    // Transparent: nothing under the picture.
    const QColor& barwaTla() const { return barwaTla_; }
    void setBarwaTla(const QColor& barwa);

    // The part of a picture of size `obraz` that fills a frame of size `ramka`: all of one
    // side, the middle of the other.
    static QRectF wycinek(QSizeF obraz, QSizeF ramka);

    // Paints the view at the painter's origin (the widget's top-left corner), `dpr` device
    // pixels a point.
    void malujDo(QPainter& p, double dpr) const;

protected:
    void paintEvent(QPaintEvent* zdarzenie) override;

private:
    void rysuj(QPainter& p, double dpr) const;

    QImage obraz_;
    qint64 kluczPodany_ = 0; // the picture as given, before any change of format
    double promien_ = 0;
    QColor barwaTla_ = QColor::fromRgbF(0.14f, 0.14f, 0.14f);
    // The rounded, scaled picture as painted: the blurred background lies under the wave and
    // is painted again with each of its frames, as one blit.
    struct KluczRysunku {
        QRectF granice;
        double promien;
        qint64 obraz;
        QRgb tlo;
        bool operator==(const KluczRysunku&) const = default;
    };
    mutable PamiecObrazu<KluczRysunku> pamiec_;
};

} // namespace widzet
