#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

class QScrollArea;

// A popover: a Qt::Popup window (it closes when the user clicks outside it)
// hosting one panel, sized by the panel's preferred size, placed above its
// anchor or below it when there is no room, a margin inside the screen's
// available area. It follows its anchor as the anchor's window moves or
// resizes and the panel as it grows or shrinks; when the panel does not fit
// the screen it scrolls. It reports its closing once.
//
// The click that closes it outside reaches what lies beneath as a whole
// click: the other panel's button opens that panel at once. A
// click on its own anchor only closes it (the anchor's button toggles).
class Dymek : public QWidget {
    Q_OBJECT
public:
    // `rodzaj` tells the shell's panels apart; `panel` becomes its content.
    Dymek(int rodzaj, QWidget* panel);
    ~Dymek() override;

    static constexpr int kPromien = 10;

    int rodzaj() const { return rodzaj_; }
    QWidget* panel() const { return panel_; }
    // Shows the popover at the anchor widget and keeps it there; without one,
    // at the global rectangle `miejsce`.
    void pokazPrzy(QWidget* kotwica, const QRect& miejsce);

Q_SIGNALS:
    void zamkniety(Dymek* dymek);

protected:
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    void uloz();
    void sledz(bool wlacz);

    int rodzaj_;
    QWidget* panel_;
    QScrollArea* przewijanie_;
    QPointer<QWidget> kotwica_;
    QPointer<QWidget> oknoKotwicy_;
    QRect miejsce_;
    bool pokazany_ = false;
    bool zgloszony_ = false;
};
