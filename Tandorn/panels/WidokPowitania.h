#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

// The first-run welcome: a title, an introduction, three numbered steps and
// the start button, 440 points wide and as tall as its wrapped texts. It asks
// for nothing and changes no setting: the start button (also Return or Enter)
// only calls `dalej`, with which the shell ends the welcome.
class WidokPowitania : public QWidget {
    Q_OBJECT

public:
    static constexpr int szerokosc = 440;
    static constexpr int margines = 24;
    static constexpr int odstep = 14;

    explicit WidokPowitania(std::function<void()> dalej, QWidget* rodzic = nullptr);

    QPushButton& przyciskStartu() const { return *start_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::function<void()> dalej_;
    QPushButton* start_ = nullptr;
};
