#pragma once

#include <QList>
#include <QWidget>

#include <array>

class ModelPanelu;
class NapisPanelu;
class SuwakPanelu;
class Ustawienia;
class WygladPodgladBarw;
class WygladPunktBarwy;
struct WyboryWygladu;

// The editor of the user palette's three colours: a stop circle per colour
// beside a preview bar of the three, then hue, saturation and lightness slider
// rows for the stop selected in the panel model. Every slider change writes
// the whole set of triples to the settings at once.
class WygladEdytorBarw : public QWidget {
public:
    WygladEdytorBarw(Ustawienia& ustawienia, ModelPanelu& model, QWidget* rodzic = nullptr);

    // Shows the given choices; only what changed is repainted.
    void odswiez(const WyboryWygladu& w);

    // One slider row: its component of a triple, the slider and the value text.
    struct Wiersz {
        int skladowa = 0;
        double gorna = 0;
        QString jednostka;
        SuwakPanelu* suwak = nullptr;
        NapisPanelu* wartosc = nullptr;
    };
    const std::array<Wiersz, 3>& wiersze() const { return wiersze_; }
    WygladPunktBarwy* punkt(int i) const { return punkty_[static_cast<std::size_t>(i)]; }

private:
    QWidget* suwakBarwy(const QString& klucz, int skladowa, double gorna, const QString& jednostka);

    Ustawienia& ustawienia_;
    ModelPanelu& model_;
    std::array<WygladPunktBarwy*, 3> punkty_{};
    WygladPodgladBarw* podglad_ = nullptr;
    std::array<Wiersz, 3> wiersze_{};
};
