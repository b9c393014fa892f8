#include "tests/mpris/StanNaBusie.h"

#include "Tandorn/platform/Zegar.h"

#include <QTest>

StanNaBusie::StanNaBusie(platforma::mpris::RejestrMpris& rejestr) : skrypty_(rejestr.adresy()) {
    uslugi_.emplace(
        platforma::Uslugi{platforma::zegarSystemu(), rejestr, skrypty_, obrazy_, adresy_});
    magazyn_ = std::make_unique<platforma::MagazynUstawien>(
        katalog_.filePath(QStringLiteral("ustawienia.json")));
    ustawienia_ = std::make_unique<Ustawienia>(*magazyn_);
    stan_ = std::make_unique<Stan>(*ustawienia_, silnik_, *uslugi_);
}

// The members go in reverse order: the state (joining its script thread)
// before the settings and the runner.
StanNaBusie::~StanNaBusie() = default;

bool StanNaBusie::czekajNaMusic(const std::function<bool(const Odczyt&)>& warunek) {
    return QTest::qWaitFor(
        [&] {
            const auto& o = stan_->odczyt();
            return o && o->zrodlo == Zrodlo::music && warunek(*o);
        },
        8000);
}
