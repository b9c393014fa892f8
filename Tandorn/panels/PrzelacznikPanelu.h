#pragma once

#include "Tandorn/panels/PrzyciskPanelu.h"

// A switch-style toggle of the panels in the small size: its label (12 pt) on
// the leading side, the switch on the trailing side of the row. What it shows
// comes from its owner (`setWybrany`); a click, Space or Return calls
// `naZmiane` with the opposite of what it shows, and the owner writes that.
class PrzelacznikPanelu : public PrzyciskPanelu {
public:
    PrzelacznikPanelu(const QString& etykieta, bool wlaczony, QWidget* rodzic = nullptr);

    std::function<void(bool)> naZmiane;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The switch's own size (small control).
    static constexpr int szerokoscSwitcha = 30;
    static constexpr int wysokoscSwitcha = 17;

protected:
    void paintEvent(QPaintEvent*) override;
};
