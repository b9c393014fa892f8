#pragma once

#include <QRectF>
#include <QWidget>

namespace widzet {

// The common base of the widget's hand-drawn controls. The layout gives frames in points with
// fractions (a slider at y 75.5); a QWidget's geometry is whole. ustawRamke() keeps the exact
// frame: the widget covers it (plus a margin below for looks that draw past their bottom
// edge) and granice() is the frame in the control's own coordinates, which is where the
// control draws and what its hit tests use. A control placed with setGeometry() instead has
// its whole rectangle as its frame.
class KontrolkaWidzetu : public QWidget {
    Q_OBJECT
public:
    void ustawRamke(const QRectF& ramka);
    // The frame in the parent's coordinates.
    QRectF ramka() const;
    // The frame in the control's own coordinates.
    QRectF granice() const;

protected:
    explicit KontrolkaWidzetu(QWidget* rodzic);
    // Points the control may draw below its frame; the widget grows to hold them.
    void setZapasDolu(double punkty);
    // Called after every change of the frame through ustawRamke() or a resize, also while
    // the control is hidden (Qt holds back a hidden widget's resize events).
    virtual void ramkaZmieniona() {}
    void resizeEvent(QResizeEvent* zdarzenie) override;

private:
    void umiesc();
    // The kept frame still describes the widget: nobody moved or resized it since.
    bool ramkaAktualna() const { return geometria_ == geometry() && !geometria_.isNull(); }

    QRectF ramka_;
    QRect geometria_;
    double zapasDolu_ = 0;
};

} // namespace widzet
