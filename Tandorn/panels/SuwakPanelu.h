#pragma once

#include <QWidget>

#include <functional>

// A continuous horizontal slider of the panels in the small size: a thin track
// filled in the accent colour up to a round knob. What it shows is set by its
// owner (`setWartosc`); pressing, dragging, the arrow keys (by `krokKlawisza`)
// and Home/End report every new position through `naZmiane`, unrounded, and
// the owner writes what it makes of it.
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
    void zglos(double v);

    double dolna_;
    double gorna_;
    double wartosc_;
    bool wcisniety_ = false;
};
