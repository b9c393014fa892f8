#pragma once

#include "Tandorn/widget/KontrolkaWidzetu.h"

#include <QImage>

namespace widzet {

// The cover and the blurred background: the picture fills the frame keeping its proportions
// (the long sides are cropped), smoothly scaled, inside a rounded rectangle; without a picture
// the rectangle is a plain grey (white 0.14). Transparent for the mouse, so a click lands on
// the view behind it. The scaled picture is made once per picture and size, not per paint.
class WidokObrazu : public KontrolkaWidzetu {
    Q_OBJECT
public:
    explicit WidokObrazu(QWidget* rodzic = nullptr);

    // A null image: no picture.
    const QImage& obraz() const { return obraz_; }
    void setObraz(const QImage& obraz);
    double promien() const { return promien_; }
    void setPromien(double promien);

    // The part of a picture of size `obraz` that fills a frame of size `ramka`: all of one
    // side, the middle of the other.
    static QRectF wycinek(QSizeF obraz, QSizeF ramka);

    void malujDo(QPainter& p, double dpr) const;

protected:
    void paintEvent(QPaintEvent* zdarzenie) override;

private:
    QImage obraz_;
    double promien_ = 0;
    mutable QImage przeskalowany_;
    mutable qint64 kluczPrzeskalowanego_ = 0;
};

} // namespace widzet
