#pragma once

#include "Tandorn/panels/PrzyciskPanelu.h"

// A text button in the look of a link (the link colour, no background),
// greyed while disabled.
class OdnosnikPanelu : public PrzyciskPanelu {
public:
    OdnosnikPanelu(const QString& tytul, double punkty, QWidget* rodzic = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};
