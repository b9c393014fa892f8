/*
 * Keeps the appearance panel's state, signalling before each assignment; the constructor reads the
 * stored flag straight into the member, so loading neither signals nor writes back.
 */
#include "Tandorn/panels/ModelPanelu.h"

#include "Tandorn/platform/MagazynUstawien.h"

ModelPanelu::ModelPanelu(platforma::MagazynUstawien& magazyn, QObject* rodzic)
    : QObject(rodzic), magazyn_(magazyn),
      dostosujOtwarte_(magazyn.boolForKey(kluczDostosujOtwarte)) {}

void ModelPanelu::setPunkt(int wartosc) {
    Q_EMIT objectWillChange();
    punkt_ = wartosc;
}

void ModelPanelu::setDostosujOtwarte(bool wartosc) {
    Q_EMIT objectWillChange();
    dostosujOtwarte_ = wartosc;
    magazyn_.setBool(wartosc, kluczDostosujOtwarte);
}
