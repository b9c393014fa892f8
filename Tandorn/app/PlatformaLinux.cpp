#include "Tandorn/app/PlatformaLinux.h"

#include "Tandorn/platform/Zegar.h"
#include "Tandorn/platform/mpris/OdtwarzaczeMpris.h"
#include "Tandorn/platform/pulse/SprzetPulse.h"

PlatformaLinux::PlatformaLinux()
    : odtwarzacze_(std::make_unique<platforma::mpris::OdtwarzaczeMpris>()),
      sprzet_(std::make_unique<platforma::pulse::SprzetPulse>()) {
    auto& rejestr = odtwarzacze_->rejestr();
    // Streams are told apart by their client's process id: the bus knows
    // which process owns each player's name, the stream properties alone
    // would only recognise Spotify.
    sprzet_->ustawRejestr(rejestr.zapytanieOProces());
    // A player's stream may reach the server before the bus has said which
    // process owns its name; the engine then looks at the process list again.
    procesy_ = QObject::connect(&rejestr, &platforma::mpris::RejestrMpris::procesyZmienione,
                                &rejestr, [s = sprzet_.get()] { s->powiadomOProcesach(); });
    uslugi_.emplace(platforma::Uslugi{platforma::zegarSystemu(), rejestr,
                                      odtwarzacze_->uruchamiacz(), obrazy_, adresy_});
}

PlatformaLinux::~PlatformaLinux() {
    // In reverse order: the hardware's taps give their streams back before
    // the registry that named their players goes.
    QObject::disconnect(procesy_);
    sprzet_.reset();
    odtwarzacze_.reset();
}

platforma::SprzetAudio* PlatformaLinux::sprzet() {
    return sprzet_.get();
}
