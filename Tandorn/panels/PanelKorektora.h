#pragma once

#include "Tandorn/panels/GeometriaKorektora.h"
#include "Tandorn/settings/Konfig.h"

#include <QColor>
#include <QList>
#include <QString>

class ModelKorektora;
class Stan;
class Ustawienia;

// The equalizer panel's logic, apart from any widget: the actions through
// which every change of the panel flows, the texts it shows and the choices
// of its header and status line. Each action writes the settings and hands
// the equalizer to the engine in the same call. Main thread only.
struct PanelKorektora {
    Stan& stan;
    Ustawienia& ustawienia;
    ModelKorektora& model;
    double wys = 118;                                         // height of a slider's track
    double gora = 10;                                         // margin above and below the tracks
    QColor zielony = QColor::fromRgbF(0.55f, 0.92f, 0.30f);   // boosts and the curve
    QColor niebieski = QColor::fromRgbF(0.30f, 0.70f, 0.95f); // cuts

    // One preset of the menu, as the header shows it.
    struct PozycjaMenu {
        UstawienieKorektora ustawienie;
        QString tytul;
        bool zaznaczona = false;
    };

    // Sets gain i (0 the preamp, 1...10 the bands) to v dB, snapped and
    // clamped by the settings; any touch switches the equalizer on and lifts a
    // suspension. koniec: the gesture has ended (the caption then hides after
    // a moment). An index outside 0...10 does nothing.
    void ustaw(int i, double v, bool koniec);
    // Applies a preset's eleven gains; any preset but the flat one switches
    // the equalizer on and lifts a suspension.
    void wybierz(const UstawienieKorektora& ustawienie);
    // The header's switch: lifts a suspension and switches on or off.
    void przelacz(bool wlacz);

    // The label of slider i: the short preamp text, or the band's frequency.
    QString etykieta(int i) const;
    // The caption for gain g of slider i.
    QString podpis(int i, double g) const;
    // The preset menu's title: the chosen preset's name, or "custom".
    QString tytulMenu() const;
    // Every preset in table order, the chosen one marked.
    QList<PozycjaMenu> pozycjeMenu() const;
    // The status line: the caption, else the suspension, else on/waiting/off.
    QString tekstStanu() const;
    // The slider block's geometry for the width it is given.
    GeometriaKorektora geometria(double W) const { return {wys, gora, W}; }
};
