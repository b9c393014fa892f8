#pragma once

#include "Tandorn/panels/PrzyciskPanelu.h"

#include <QColor>
#include <QList>

// One stop of the user palette: a circle 18 × 18 pt in its colour, outlined in
// white (2 pt when it is the stop being edited, faint 1 pt otherwise).
class WygladPunktBarwy : public PrzyciskPanelu {
public:
    explicit WygladPunktBarwy(int numer, QWidget* rodzic = nullptr);

    QColor kolor() const { return kolor_; }
    void setKolor(const QColor& kolor);

    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor kolor_;
};

// The preview bar: the user palette's colours as a gradient, 8 pt high,
// taking the rest of its row.
class WygladPodgladBarw : public QWidget {
public:
    explicit WygladPodgladBarw(QWidget* rodzic = nullptr);

    void setBarwy(const QList<QColor>& barwy);

    QSize sizeHint() const override { return {100, 8}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<QColor> barwy_;
};
