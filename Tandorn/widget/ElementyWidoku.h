#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// Two plain pieces of the widget view that are no controls of their own: the veil over the
// blurred cover and the speaker icon beside the volume slider. Both paint with the widget's
// dimming opacity and are transparent for the mouse.
namespace widzet {

// Black at 50 % over the whole view, with the view's rounded corners.
class Zaslona : public QWidget {
    Q_OBJECT
public:
    explicit Zaslona(QWidget* rodzic);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// One symbol image, centred in the widget's rectangle.
class IkonaSymbolu : public QWidget {
    Q_OBJECT
public:
    IkonaSymbolu(const QString& symbol, double punkty, const QColor& barwa, QWidget* rodzic);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString symbol_;
    double punkty_;
    QColor barwa_;
};

// The corner radius of the widget and of everything that fills it.
inline constexpr double promienWidzetu = 18;

} // namespace widzet
