#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>

#include <vector>

class QPainter;
class QRegion;
class QWidget;

// Keeps the pixels that lie behind a translucent view, so that the view's own
// repaints (one a frame for the wave) paint only the view: once a full repaint
// has painted what lies behind, the view is marked opaque and paints the kept
// pixels under itself, and Qt no longer repaints the widgets behind it. A paint
// of a widget behind the view (its parent, the siblings under it, their
// ancestors) that overlaps it, a move, a resize or a change of the stacking
// makes the view translucent again for one repaint, which keeps the new pixels.
class TloFali : public QObject {
public:
    explicit TloFali(QWidget& widok);

    // At the start of the view's paint event, before it draws itself, with the
    // painter on the view and the region being painted.
    void przedMalowaniem(QPainter& p, const QRegion& obszar, double dpr);
    // What lies behind has changed: the next repaint takes it anew.
    void nieaktualne();
    // The view paints from kept pixels (and is opaque to Qt).
    bool zachowane() const { return zachowane_; }

protected:
    bool eventFilter(QObject* obiekt, QEvent* e) override;

private:
    void obserwuj();
    bool chwyc(QPainter& p, double dpr);
    void odswiez();

    QWidget& widok_;
    QImage obraz_;
    bool zachowane_ = false;
    bool odswiezenieCzeka_ = false;
    std::vector<QPointer<QWidget>> obserwowane_;
};
