#pragma once

#include "Tandorn/panels/PrzyciskPanelu.h"

// The header row of the drawing-options block, one button across the whole
// row: a chevron (down while expanded, right while collapsed), the section's
// header text and the name of the style in use.
class WygladPrzyciskDostosowania : public PrzyciskPanelu {
public:
    explicit WygladPrzyciskDostosowania(QWidget* rodzic = nullptr);

    // Repaints only on a change.
    void ustaw(bool rozwiniete, const QString& nazwaStylu);
    bool rozwiniete() const { return rozwiniete_; }
    // "Expanded" or "collapsed", localized.
    QString wartoscDostepna() const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString naglowek_;
    QString nazwaStylu_;
    bool rozwiniete_ = false;
};
