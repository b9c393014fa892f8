#include "Tandorn/platform/mpris/OdtwarzaczeMpris.h"

namespace platforma::mpris {

OdtwarzaczeMpris::OdtwarzaczeMpris()
    : rejestr_(std::make_unique<RejestrMpris>()),
      uruchamiacz_(std::make_unique<UruchamiaczMpris>(rejestr_->adresy())) {
    ustawRejestrAplikacji(rejestr_.get());
    ustawUruchamiaczSkryptow(uruchamiacz_.get());
}

OdtwarzaczeMpris::~OdtwarzaczeMpris() {
    ustawUruchamiaczSkryptow(nullptr);
    ustawRejestrAplikacji(nullptr);
}

} // namespace platforma::mpris
