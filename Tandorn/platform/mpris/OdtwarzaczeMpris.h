#pragma once

#include "Tandorn/platform/mpris/RejestrMpris.h"
#include "Tandorn/platform/mpris/UruchamiaczMpris.h"

#include <memory>

// The players' platform services on Linux, made together and installed as
// the process's running-applications registry and script runner while this
// object lives. Make it on the main thread once the application object
// exists and before the state object; keep it for the whole process, since
// the script thread may run a script at any moment until the process ends.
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
