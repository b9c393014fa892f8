#pragma once

#include <QRect>
#include <QWidget>

// A popover: a Qt::Popup window (it closes when the user clicks outside it)
// hosting one panel, sized by the panel's preferred size, placed above its
// anchor or below it when there is no room. It reports its closing once.
class Dymek : public QWidget {
    Q_OBJECT
public:
    // `rodzaj` tells the shell's panels apart; `panel` becomes its content.
    Dymek(int rodzaj, QWidget* panel);

    int rodzaj() const { return rodzaj_; }
    QWidget* panel() const { return panel_; }
    // Shows the popover at the anchor (a global rectangle) on the anchor's screen.
    void pokazPrzy(const QRect& kotwica, const QRect& ekran);

Q_SIGNALS:
    void zamkniety(Dymek* dymek);

protected:
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void uloz();

    int rodzaj_;
    QWidget* panel_;
    QRect kotwica_;
    QRect ekran_;
    bool zgloszony_ = false;
};
