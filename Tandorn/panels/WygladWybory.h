#pragma once

#include "Tandorn/settings/Konfig.h"
#include "Tandorn/settings/Wyliczenia.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class ModelPanelu;
class Stan;
class Ustawienia;

// What the appearance panel shows, computed from the observed objects with no
// widget involved; the panel's views only apply it. Two computations compare
// equal when the panel would look the same.
struct WyboryWygladu {
    // Section 1: the selected style tile.
    Styl styl = Styl::wave;

    // Section 2: the swatch of the palette in use, its name, every swatch's
    // colours (the table's palettes, then the user's), and the custom editor.
    QString paleta;
    QString nazwaPalety;
    QList<QList<QColor>> barwyProbek;
    bool edytorBarw = false;
    // The stop being edited (clamped to the triples present), the triples and their colours.
    int punkt = 0;
    QList<QList<double>> trojki;
    QList<QColor> barwyWlasne;

    // Section 3: present, expanded, and the style name shown in its header.
    bool dostosowanie = false;
    bool dostosujOtwarte = false;
    QString nazwaStylu;

    // Section 5: which of the seven tiles is selected (0 follows the widget,
    // 1 the icon, 2... the five styles; none when the stored text names none of them),
    // whether the width row and colours toggle show, and their values.
    std::optional<int> kafelPaska;
    bool wierszePaska = false;
    SzerokoscPaska szerokoscPaska = SzerokoscPaska::zwykla;
    bool barwyPaskaWidzetu = false;

    // Section 6: the toggle and the selected strength tile (none matches: none selected).
    bool przygaszanieAuto = false;
    std::optional<int> sila;

    // Section 7.
    bool samaFala = false;
    bool napisUtworu = false;

    bool operator==(const WyboryWygladu&) const = default;
};

// The panel's choices from the state, the settings and the panel model.
WyboryWygladu wyboryWygladu(const Stan& stan, const Ustawienia& ustawienia,
                            const ModelPanelu& model);

// The five status-bar styles of section 5, in the order of their tiles.
const std::array<Styl, 5>& stylePaska();

// The dimming strengths of section 6, in order, and a strength tile's title
// ("30%", the number in the user's locale).
const std::array<double, 3>& silyPrzygaszenia();
QString tytulSily(double sila);

// Whether a style has a drawing-options section: not none, and at least one
// option with a default for it.
bool maOpcje(Styl styl);
// The options of a style in table order, each kind in turn as the editor lists them.
QList<const OpcjaDostosowania*> opcjeStylu(Styl styl, RodzajOpcji rodzaj);

// A drawing-option slider's value for a raw position: onto the step grid that
// starts at the lower bound, inside the range, rounded to four decimals.
double wartoscSuwakaOpcji(const OpcjaDostosowania& opcja, double v);

// A custom-colour slider's value for a raw position: a whole number within 0...gorna.
double wartoscSuwakaBarwy(double v, double gorna);
// The triples with one component of one stop replaced.
QList<QList<double>> zmienionaBarwa(QList<QList<double>> trojki, int punkt, int skladowa,
                                    double wartosc);
// The value text of a custom-colour slider: the whole part and the unit ("240°", "70%").
QString tekstBarwy(double wartosc, const QString& jednostka);
