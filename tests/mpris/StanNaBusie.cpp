/*
 * Builds a complete state object on the private bus and counts the scripts it carries out. Each
 * script text goes to the real runner first, and the script that comes back is wrapped with the
 * counter that fits its recognised operation.
 */
#include "tests/mpris/StanNaBusie.h"

#include "Tandorn/platform/Zegar.h"
#include "Tandorn/platform/mpris/RozpoznanieSkryptu.h"

#include <QTest>

namespace {

class LiczonySkrypt final : public platforma::Skrypt {
public:
    LiczonySkrypt(std::unique_ptr<platforma::Skrypt> skrypt, std::atomic<int>* licznik)
        : skrypt_(std::move(skrypt)), licznik_(licznik) {}
    // Counts when the script is executed, not when it is made, and before the call, so a failed
    // read counts too. The counter is atomic because the state executes scripts on its own thread.
    platforma::WynikWykonania wykonaj() override {
        if (licznik_) {
            ++*licznik_;
        }
        return skrypt_->wykonaj();
    }

private:
    std::unique_ptr<platforma::Skrypt> skrypt_;
    std::atomic<int>* licznik_;
};

} // namespace

std::unique_ptr<platforma::Skrypt> StanNaBusie::LiczaceSkrypty::utworz(const QString& zrodlo) {
    auto skrypt = wlasciwe_.utworz(zrodlo);
    if (!skrypt) {
        return nullptr;
    }
    using Rodzaj = platforma::mpris::OperacjaSkryptu::Rodzaj;
    const auto operacja = platforma::mpris::rozpoznajSkrypt(zrodlo);
    // Stays null for playback commands, which are passed on uncounted.
    std::atomic<int>* licznik = nullptr;
    if (operacja && operacja->rodzaj == Rodzaj::odczyt) {
        licznik = &odczyty;
    } else if (operacja && operacja->rodzaj == Rodzaj::okladka) {
        licznik = &okladki;
    }
    return std::make_unique<LiczonySkrypt>(std::move(skrypt), licznik);
}

// The order follows the needs: the settings take the store, and the state takes the settings, the
// engine and the services.
StanNaBusie::StanNaBusie(platforma::mpris::RejestrMpris& rejestr) : skrypty_(rejestr.adresy()) {
    uslugi_.emplace(
        platforma::Uslugi{platforma::zegarSystemu(), rejestr, liczace_, obrazy_, adresy_});
    magazyn_ = std::make_unique<platforma::MagazynUstawien>(
        katalog_.filePath(QStringLiteral("ustawienia.json")));
    ustawienia_ = std::make_unique<Ustawienia>(*magazyn_);
    stan_ = std::make_unique<Stan>(*ustawienia_, silnik_, *uslugi_);
}

// The members go in reverse order: the state (joining its script thread)
// before the settings and the runner.
StanNaBusie::~StanNaBusie() = default;

bool StanNaBusie::czekajNaMusic(const std::function<bool(const Odczyt&)>& warunek) {
    // The loop turns for up to 8 s. There may be no reading yet, or one from another source, so
    // both are ruled out before warunek is called.
    return QTest::qWaitFor(
        [&] {
            const auto& o = stan_->odczyt();
            return o && o->zrodlo == Zrodlo::music && warunek(*o);
        },
        8000);
}
