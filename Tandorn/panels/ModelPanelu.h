#pragma once

#include <QObject>

namespace platforma {
class MagazynUstawien;
}

// What the appearance panel remembers beyond one showing: the colour stop of
// the user palette being edited (for this run only) and whether the
// drawing-options block is expanded (kept in the store under
// "panel.dostosujOtwarte"). Every assignment announces itself through
// objectWillChange, before the value is in place. Main thread only.
class ModelPanelu : public QObject {
    Q_OBJECT

public:
    // A model over the given store, which outlives it: the application's
    // (KorzenAplikacji::magazyn()), or a store in a temporary folder in tests.
    explicit ModelPanelu(platforma::MagazynUstawien& magazyn, QObject* rodzic = nullptr);

    // Index of the user palette's stop being edited; neither clamped nor stored
    // (its users clamp it).
    int punkt() const { return punkt_; }
    void setPunkt(int wartosc);

    bool dostosujOtwarte() const { return dostosujOtwarte_; }
    // Announces, takes the value and stores it, even when it is unchanged.
    void setDostosujOtwarte(bool wartosc);

    static inline const QString kluczDostosujOtwarte = QStringLiteral("panel.dostosujOtwarte");

Q_SIGNALS:
    void objectWillChange();

private:
    platforma::MagazynUstawien& magazyn_;
    int punkt_ = 0;
    bool dostosujOtwarte_ = false;
};
