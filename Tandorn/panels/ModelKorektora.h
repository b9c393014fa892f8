#pragma once

#include "Tandorn/panels/Odroczenie.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// What the equalizer panel shares between its openings: the slider being
// dragged and the caption shown while a gain changes and for a moment after.
// Every assignment of a published field is announced (objectWillChange) before
// the value is in place. Main thread only.
class ModelKorektora : public QObject {
    Q_OBJECT

public:
    // How long the caption stays after the last change ends.
    static constexpr double czasPodpisu = 1.5;

    // A model whose caption hide runs through the given delayed work (the main
    // queue's when none is given).
    explicit ModelKorektora(std::unique_ptr<Odroczenie> chowanie = nullptr,
                            QObject* rodzic = nullptr);

    // Index 0...10 of the slider being dragged.
    std::optional<int> aktywny() const { return aktywny_; }
    void ustawAktywny(std::optional<int> wartosc);
    // The caption that replaces the panel's status line.
    const std::optional<QString>& podpis() const { return podpis_; }
    void ustawPodpis(std::optional<QString> wartosc);

    // The pending hide of the caption (not published).
    Odroczenie& chowanie() { return *chowanie_; }

    // Hides the caption after czasPodpisu, replacing a hide already pending;
    // the dragged slider is left as it is.
    void schowajPoChwili();

Q_SIGNALS:
    void objectWillChange();

private:
    std::optional<int> aktywny_;
    std::optional<QString> podpis_;
    // Owned, so the hide can never run after the model is gone.
    std::unique_ptr<Odroczenie> chowanie_;
};
