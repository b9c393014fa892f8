#pragma once

#include "Tandorn/panels/GeometriaKorektora.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>

#include <optional>

class QPainter;

// What the slider block shows at one moment.
struct ObrazSuwakow {
    QList<double> db;           // eleven gains, the preamp first
    bool wlaczony = false;      // the equalizer is on and not suspended
    std::optional<int> aktywny; // the slider being dragged
    std::optional<int> fokus;   // the slider the keyboard moves, while it has focus

    bool operator==(const ObrazSuwakow&) const = default;
};

// Draws the slider block: the dB grid, the response curve through the band
// gains, the eleven sliders and their labels, in that order.
class MalarzKorektora {
public:
    MalarzKorektora(QStringList etykiety, QColor zielony, QColor niebieski);

    void rysuj(QPainter& p, const GeometriaKorektora& g, const ObrazSuwakow& o) const;

private:
    void rysujSiatke(QPainter& p, const GeometriaKorektora& g) const;
    void rysujKrzywa(QPainter& p, const GeometriaKorektora& g, const ObrazSuwakow& o) const;
    void rysujSuwak(QPainter& p, const GeometriaKorektora& g, const ObrazSuwakow& o, int i) const;

    QStringList etykiety_;
    QColor zielony_;
    QColor niebieski_;
    QFont czcionkaSiatki_;
    QFont czcionkaEtykiet_;
};
