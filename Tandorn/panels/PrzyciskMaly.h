#pragma once

#include "Tandorn/panels/PrzyciskPanelu.h"

// A bordered push button of the small control size in the panels' dark look:
// a rounded, lightly filled shape with its title (11 pt), and for a pull-down
// menu a chevron pointing down after the title. Its width follows the title.
class PrzyciskMaly : public PrzyciskPanelu {
public:
    PrzyciskMaly(const QString& tytul, bool zMenu, QWidget* rodzic = nullptr);

    // Changes the title; the size follows it.
    void setTytul(const QString& tytul);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int wysokosc = 20;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    bool zMenu_;
    bool nadNim_ = false;
};
