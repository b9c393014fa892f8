#pragma once

#include "Tandorn/panels/GeometriaKorektora.h"
#include "Tandorn/panels/KrzywaKorektora.h"

#include <QColor>
#include <QFont>
#include <QImage>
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
// gains, the tracks and labels, then each slider's bar and thumb. What never
// changes with the gains (the grid, the tracks, the labels) is drawn once into
// two layers per size and density and blitted, above and below the curve.
class MalarzKorektora {
public:
    MalarzKorektora(QStringList etykiety, QColor zielony, QColor niebieski);

    void rysuj(QPainter& p, const GeometriaKorektora& g, const ObrazSuwakow& o);

private:
    void przygotujWarstwy(const GeometriaKorektora& g, double dpr);
    void rysujSiatke(QPainter& p, const GeometriaKorektora& g) const;
    void rysujTory(QPainter& p, const GeometriaKorektora& g) const;
    void rysujKrzywa(QPainter& p, const GeometriaKorektora& g, const ObrazSuwakow& o, double dpr);
    void rysujSuwak(QPainter& p, const GeometriaKorektora& g, const ObrazSuwakow& o, int i) const;

    QStringList etykiety_;
    QColor zielony_;
    QColor niebieski_;
    QFont czcionkaSiatki_;
    QFont czcionkaEtykiet_;
    // The layers and what they were drawn for.
    QImage siatka_;
    QImage tory_;
    GeometriaKorektora gWarstw_{0, 0, 0};
    double dprWarstw_ = 0;
    KrzywaKorektora krzywa_;
};
