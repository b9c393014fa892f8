#pragma once

#include "Tandorn/widget/KontrolkaWidzetu.h"

#include <optional>

namespace widzet {

// A transparent overlay over the whole widget drawing four L-shaped handles in its corners
// while the pointer is over the widget, the corner under the pointer brighter. It never takes
// a click: everything reaches the view below, which does the resizing.
class UchwytyRogow : public KontrolkaWidzetu {
    Q_OBJECT
public:
    explicit UchwytyRogow(QWidget* rodzic = nullptr);

    // Setting an equal value does not redraw.
    bool widoczne() const { return widoczne_; }
    void setWidoczne(bool widoczne);
    // The bright corner: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
    std::optional<int> aktywny() const { return aktywny_; }
    void setAktywny(std::optional<int> aktywny);

    // Paints the handles at the painter's origin (the widget's top-left corner), `dpr` device
    // pixels a point.
    void malujDo(QPainter& p, double dpr) const;

protected:
    void paintEvent(QPaintEvent* zdarzenie) override;

private:
    bool widoczne_ = false;
    std::optional<int> aktywny_;
};

} // namespace widzet
