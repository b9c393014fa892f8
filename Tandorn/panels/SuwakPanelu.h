#pragma once

#include <QWidget>

#include <functional>

// A continuous horizontal slider of the panels in the small size: a thin track
// filled in the accent colour up to a round knob. What it shows is set by its
// owner (`setWartosc`); dragging, the arrow keys (by `krokKlawisza`) and
// Home/End report every new position through `naZmiane`, unrounded, and the
// owner writes what it makes of it. A press on the knob reports nothing: the
// drag then moves the value by the distance the pointer travels from where it
// took hold. A press on the track beside the knob moves the knob there.
class SuwakPanelu : public QWidget {
public:
    SuwakPanelu(double dolna, double gorna, QWidget* rodzic = nullptr);

    std::function<void(double)> naZmiane;
    double krokKlawisza = 1;

    double wartosc() const { return wartosc_; }
    // Repaints only when the knob moves.
    void setWartosc(double v);

    double dolna() const { return dolna_; }
    double gorna() const { return gorna_; }
    // A position asked for from outside the pointer and keyboard (assistive
    // tools): reported through `naZmiane` like a move.
    void ustawZZewnatrz(double v) { zglos(v); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    static void zarejestrujDostepnosc();
    double zPolozenia(double x) const;
    double xGalki() const;
    void zglos(double v);

    double dolna_;
    double gorna_;
    double wartosc_;
    bool wcisniety_ = false;
    // Where the pointer holds the knob, from its centre, during a drag.
    double chwyt_ = 0;
};
