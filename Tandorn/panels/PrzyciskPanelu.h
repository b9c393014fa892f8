#pragma once

#include <QAbstractButton>

#include <functional>

// The base of the panels' hand-painted buttons (tiles, swatches, switches,
// links): plain look, no bezel of the desktop's style. A click, Space or Return
// runs `akcja`. Whether it shows as selected (the accessible "checked" state)
// is set by its owner only; clicking never flips it by itself. Reached with
// Tab, not by clicks, so a click leaves no focus mark behind.
class PrzyciskPanelu : public QAbstractButton {
public:
    explicit PrzyciskPanelu(QWidget* rodzic = nullptr);

    std::function<void()> akcja;

    bool wybrany() const { return isChecked(); }
    // Repaints only when the mark changes.
    void setWybrany(bool wybrany);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void nextCheckState() override {}
};
