#pragma once

#include "Tandorn/panels/MalarzKorektora.h"
#include "Tandorn/panels/PanelKorektora.h"

#include <QWidget>

#include <optional>

// The equalizer's block of eleven vertical gain sliders over the dB grid,
// painted by hand. Every gesture goes to the panel's one action for a gain:
// each drag step at once (the sound follows the pointer), the release as the
// end, a double click back to 0 dB; Up/Down move the keyboard's slider by the
// snap step, Page Up/Down by 3 dB, Left/Right choose the slider.
class SuwakiKorektora : public QWidget {
    Q_OBJECT

public:
    // Gain steps of the keyboard, in dB.
    static constexpr double krokKlawisza = 0.5;
    static constexpr double krokStrony = 3.0;

    SuwakiKorektora(const PanelKorektora& panel, QWidget* rodzic = nullptr);
    ~SuwakiKorektora() override;

    const PanelKorektora& panel() const { return panel_; }
    // The accessible name of slider i ("60 Hz band", "Preamp").
    QString nazwa(int i) const;
    // The stored gain of slider i.
    double wzmocnienie(int i) const;
    // Sets slider i as an accessibility tool asks: at once, as a finished gesture.
    void ustawZDostepnosci(int i, double v);

    // Shows a new state; repaints only when it differs from the one shown.
    void pokaz(ObrazSuwakow obraz);
    const ObrazSuwakow& obraz() const { return obraz_; }
    GeometriaKorektora geometria() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void zmien(ObrazSuwakow obraz);
    static void zarejestrujDostepnosc();
    void ogloszZmianeWartosci(int i, double v);
    void odswiezFokus();

    PanelKorektora panel_;
    MalarzKorektora malarz_;
    ObrazSuwakow obraz_;
    std::optional<int> przeciagany_; // the slider the pointer holds
    bool podwojne_ = false;          // the held press is a double click's second
    int klawiatura_ = 0;             // the slider the keyboard moves
    bool fokusZKlawiatury_ = false;
};
