#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

// The geometry of the equalizer's slider block, in the block's own points
// (origin top left, y downwards), from the track height, the margin above and
// below the tracks and the width the block is given. Every element is placed
// by its centre. Pure arithmetic: the view only draws what this computes.
struct GeometriaKorektora {
    double wys = 118; // height of a slider's track
    double gora = 10; // margin above (and below) the tracks
    double W = 448;   // width of the block

    static constexpr int liczbaSuwakow = 11; // the preamp, then ten bands
    static constexpr double szerokoscSuwaka = 34;
    static constexpr double szerokoscToru = 6;
    static constexpr double promienRogu = 3;
    static constexpr double szerokoscKciuka = 20;
    static constexpr double wysokoscKciuka = 10;
    static constexpr double xPierwszegoPasma = 92;
    static constexpr double xWstepnego = 22;
    static constexpr double xEtykietSiatki = 62;

    // The block's height: the sliders' area plus a row of labels.
    double H() const { return wys + 2 * gora + 18; }
    // Height of a slider's area, from the block's top.
    double wysokoscSuwaka() const { return wys + 2 * gora; }
    // The 0 dB line.
    double c() const { return gora + wys / 2; }
    // The height of a gain in dB, and the gain at a height (not clamped).
    double y(double db) const { return c() - (db / 12) * (wys / 2); }
    double v(double y) const { return (c() - y) / (wys / 2) * 12; }
    // The x of the last band.
    double R() const { return W - 18; }
    // The x of slider i: 0 the preamp, 1...10 the bands.
    double x(int i) const;
    // The y of the labels under the sliders.
    double yEtykiet() const { return wys + 2 * gora + 8; }

    // The area of slider i, which takes the pointer.
    QRectF obszar(int i) const;
    // The slider whose area holds the point, if any.
    std::optional<int> suwakPod(QPointF p) const;

    // One grid line at a gain (+12, 0, -12): 1 pt high, running from x 78 to W - 4.
    QRectF liniaSiatki(double db) const;
    // The track of slider i.
    QRectF tor(int i) const;
    // The bar from the 0 dB line to the gain, when it is more than half a point long.
    std::optional<QRectF> pasek(int i, double db) const;
    // The thumb of slider i at a gain.
    QRectF kciuk(int i, double db) const;
};

// A grid label: "+12", "0", and "−12" with the minus sign U+2212.
QString etykietaSiatki(int db);
