#pragma once

#include "Tandorn/panels/PrzyciskPanelu.h"

// The selectable tile of the panels: a one-line title (12 pt medium) on a
// rounded rectangle, white 0.92 with black text when selected, white 0.08 with
// white 0.86 text otherwise. It takes all the width its cell offers; a title
// too long for it is cut, the tile never grows taller.
class Kafel : public PrzyciskPanelu {
public:
    Kafel(const QString& nazwa, bool wybrany, std::function<void()> akcja,
          QWidget* rodzic = nullptr);

    QString nazwa() const { return text(); }
    void setNazwa(const QString& nazwa);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};
