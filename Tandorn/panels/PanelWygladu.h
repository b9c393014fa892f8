#pragma once

#include "Tandorn/panels/OdswiezaniePanelu.h"
#include "Tandorn/panels/WygladWybory.h"
#include "Tandorn/settings/Konfig.h"

#include <QWidget>

#include <functional>
#include <map>

class Kafel;
class ModelPanelu;
class NapisPanelu;
class PrzelacznikPanelu;
class Stan;
class Ustawienia;
class WygladEdytorBarw;
class WygladEdytorOpcji;
class WygladPrzyciskDostosowania;
class WygladProbkaPalety;
class QVBoxLayout;

// The appearance panel: style, colours, drawing options, size, status-bar
// item, dimming and mode, 356 pt wide and as high as its content. Built afresh
// for each showing; every click writes its setting at once. It follows the
// state, the settings and the panel model: each announcement schedules one
// refresh on a later turn of the event loop, which updates the controls in
// place (nothing is rebuilt). A size tile calls `naRozmiar`. Its size is
// fixed and follows its content: a window hosting it in a layout with
// QLayout::SetFixedSize follows it. Main thread only.
class PanelWygladu : public QWidget {
public:
    PanelWygladu(Stan& stan, Ustawienia& ustawienia, std::function<void(const Rozmiar&)> naRozmiar,
                 ModelPanelu& model, QWidget* rodzic = nullptr);
    ~PanelWygladu() override;

    static constexpr int szerokosc = 356;

    // What is shown now (after the last refresh).
    const WyboryWygladu& wybory() const { return wybory_; }
    // Refreshes at once (the announcements do it on the next turn of the event loop).
    void odswiez();

protected:
    bool event(QEvent* e) override;

private:
    QWidget* sekcja(QVBoxLayout* panel, const QString& klucz, QVBoxLayout** wnetrze);
    void sekcjaStylu(QVBoxLayout* panel);
    void sekcjaKolorow(QVBoxLayout* panel);
    void sekcjaDostosowania(QVBoxLayout* panel);
    void sekcjaRozmiaru(QVBoxLayout* panel);
    void sekcjaPaska(QVBoxLayout* panel);
    void sekcjaPrzygaszania(QVBoxLayout* panel);
    void sekcjaTrybu(QVBoxLayout* panel);
    WygladEdytorOpcji* edytorOpcji(Styl styl);
    void dopasujWysokosc();

    Stan& stan_;
    Ustawienia& ustawienia_;
    std::function<void(const Rozmiar&)> naRozmiar_;
    ModelPanelu& model_;

    OdswiezaniePanelu odswiezanie_;
    WyboryWygladu wybory_;

    std::map<Styl, Kafel*> kafleStylu_;
    NapisPanelu* nazwaPalety_ = nullptr;
    QList<WygladProbkaPalety*> probki_;
    WygladEdytorBarw* edytorBarw_ = nullptr;
    QWidget* dostosowanie_ = nullptr;
    WygladPrzyciskDostosowania* przyciskDostosowania_ = nullptr;
    QVBoxLayout* edytoryOpcji_ = nullptr;
    std::map<Styl, WygladEdytorOpcji*> edytory_;
    QList<Kafel*> kafelkiPaska_;
    QWidget* szerokosci_ = nullptr;
    std::map<SzerokoscPaska, Kafel*> kafleSzerokosci_;
    PrzelacznikPanelu* barwyPaska_ = nullptr;
    PrzelacznikPanelu* przygaszanie_ = nullptr;
    QList<Kafel*> kafleSily_;
    Kafel* odtwarzacz_ = nullptr;
    Kafel* samaFala_ = nullptr;
    PrzelacznikPanelu* napis_ = nullptr;
};
