#pragma once

#include "Tandorn/platform/mpris/RejestrMpris.h"
#include "Tandorn/platform/mpris/UruchamiaczMpris.h"

#include <memory>

// The players' platform services on Linux, made together: the
// running-applications registry and the script runner that addresses the
// players the registry knows. Make it on the main thread once the application
// object exists and before anything that is handed either service; the script
// thread that uses the runner must be joined before this object goes.
namespace platforma::mpris {

class OdtwarzaczeMpris {
public:
    OdtwarzaczeMpris();
    ~OdtwarzaczeMpris();
    OdtwarzaczeMpris(const OdtwarzaczeMpris&) = delete;
    OdtwarzaczeMpris& operator=(const OdtwarzaczeMpris&) = delete;

    RejestrMpris& rejestr() { return *rejestr_; }
    UruchamiaczMpris& uruchamiacz() { return *uruchamiacz_; }

private:
    std::unique_ptr<RejestrMpris> rejestr_;
    std::unique_ptr<UruchamiaczMpris> uruchamiacz_;
};

} // namespace platforma::mpris
