#pragma once

#include "Tandorn/panels/OdswiezaniePanelu.h"
#include "Tandorn/panels/PanelKorektora.h"

#include <QWidget>

class PrzelacznikPanelu;
class PrzyciskMaly;
class QLabel;
class QMenu;
class SuwakiKorektora;

// The equalizer panel: 480 points wide and as tall as its content, dark
// whatever the desktop's theme. A header (title, on/off switch, preset menu,
// reset), the block of eleven gain sliders and a status line that the caption
// replaces while a gain changes. Built afresh for each opening; it follows
// the state, the settings and the panel model through their change
// announcements without being rebuilt.
class WidokKorektora : public QWidget {
    Q_OBJECT

public:
    static constexpr int szerokosc = 480;
    static constexpr int margines = 16;
    static constexpr int odstep = 10;

    WidokKorektora(Stan& stan, Ustawienia& ustawienia, ModelKorektora& model,
                   QWidget* rodzic = nullptr);

    const PanelKorektora& panel() const { return panel_; }
    SuwakiKorektora& suwaki() const { return *suwaki_; }

    // The preset menu as it would open now: one checkable item per preset.
    QMenu* zbudujMenu(QWidget* rodzic);
    // Brings every part in line with the observed objects at once.
    void odswiez();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

private:
    QWidget* zbudujNaglowek();
    void pokazMenu();

    PanelKorektora panel_;
    OdswiezaniePanelu odswiezanie_;
    QLabel* tytul_ = nullptr;
    PrzelacznikPanelu* przelacznik_ = nullptr;
    PrzyciskMaly* menu_ = nullptr;
    PrzyciskMaly* zeruj_ = nullptr;
    SuwakiKorektora* suwaki_ = nullptr;
    QLabel* stanTekst_ = nullptr;
};
