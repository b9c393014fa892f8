#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <QImage>

// Plain pieces of the widget view that are no controls of their own.
namespace widzet {

// The blurred cover background under the black veil at 50 % that keeps the texts readable.
// The veil is laid over the small picture once per cover rather than blended over the whole
// widget on every repaint; a null picture stays null.
QImage zaslonieteTlo(const QImage& tlo);

// Every pixel of the picture is opaque (a null picture is not).
bool kryjacy(const QImage& obraz);

// One symbol image, centred in the widget's rectangle; painted with the widget's dimming
// opacity and transparent for the mouse.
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
