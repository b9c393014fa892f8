#pragma once

#include <QAbstractButton>

#include <functional>

// The base of the panels' hand-painted buttons (tiles, swatches, switches,
// links): plain look, no bezel of the desktop's style. A click, Space or Return
// runs `akcja`. Whether it shows as selected is set by its owner only;
// clicking never flips it by itself. Reached with Tab, not by clicks, so a
// click leaves no focus mark behind. Assistive tools read it as a button; one
// that can be selected (a tile among others) as selectable, selected while
// `wybrany`, and a switch as a check box, checked while on.
class PrzyciskPanelu : public QAbstractButton {
public:
    explicit PrzyciskPanelu(QWidget* rodzic = nullptr);

    std::function<void()> akcja;

    // What the selected mark means: one choice among others, or a switch's on.
    enum class Znak { wybor, wlaczenie };
    Znak znak() const { return znak_; }
    // The accessible value, none unless the button has a state to tell.
    virtual QString wartoscDostepna() const { return {}; }

    bool wybrany() const { return isChecked(); }
    // Repaints only when the mark changes.
    void setWybrany(bool wybrany);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void nextCheckState() override {}
    void setZnak(Znak znak) { znak_ = znak; }

private:
    static void zarejestrujDostepnosc();

    Znak znak_ = Znak::wybor;
};
