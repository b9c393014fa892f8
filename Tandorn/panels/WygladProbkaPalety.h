#pragma once

#include "Tandorn/panels/PrzyciskPanelu.h"

#include <QColor>
#include <QLinearGradient>
#include <QList>

// A palette's swatch in the appearance panel: its colours as a gradient from
// the leading to the trailing edge on a rounded rectangle 20 pt high, outlined
// in white (2 pt when selected, a faint 1 pt otherwise). Tooltip and
// accessible name: the palette's name.
class WygladProbkaPalety : public PrzyciskPanelu {
public:
    WygladProbkaPalety(const QString& nazwa, QWidget* rodzic = nullptr);

    const QList<QColor>& barwy() const { return barwy_; }
    // Repaints only when the colours change.
    void setBarwy(const QList<QColor>& barwy);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<QColor> barwy_;
};

// A horizontal gradient of the colours, evenly spaced, from left to right of the rectangle.
QLinearGradient gradientBarw(const QList<QColor>& barwy, const QRectF& r);
