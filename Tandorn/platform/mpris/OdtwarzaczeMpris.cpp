#include "Tandorn/platform/mpris/OdtwarzaczeMpris.h"

namespace platforma::mpris {

OdtwarzaczeMpris::OdtwarzaczeMpris()
    : rejestr_(std::make_unique<RejestrMpris>()),
      uruchamiacz_(std::make_unique<UruchamiaczMpris>(rejestr_->adresy())) {}

OdtwarzaczeMpris::~OdtwarzaczeMpris() {
    // The runner reads the registry's table of addressed names: it goes first.
    uruchamiacz_.reset();
    rejestr_.reset();
}

} // namespace platforma::mpris
