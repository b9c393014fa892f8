/*
 * Holds the equalizer panel's drag and caption state, signalling before each assignment, so a slot
 * that reads the model directly from the signal still gets the old value.
 */
#include "Tandorn/panels/ModelKorektora.h"

ModelKorektora::ModelKorektora(std::unique_ptr<Odroczenie> chowanie, QObject* rodzic)
    : QObject(rodzic),
      chowanie_(chowanie ? std::move(chowanie) : std::make_unique<OdroczenieGlowne>()) {}

void ModelKorektora::ustawAktywny(std::optional<int> wartosc) {
    Q_EMIT objectWillChange();
    aktywny_ = wartosc;
}

void ModelKorektora::ustawPodpis(std::optional<QString> wartosc) {
    Q_EMIT objectWillChange();
    podpis_ = std::move(wartosc);
}

void ModelKorektora::schowajPoChwili() {
    chowanie_->anuluj();
    // Going through ustawPodpis makes the delayed hide announce itself like any other caption
    // change.
    chowanie_->zaplanuj(czasPodpisu, [this] { ustawPodpis(std::nullopt); });
}
