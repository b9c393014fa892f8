#pragma once

#include "Tandorn/app/Platforma.h"
#include "Tandorn/platform/OtwieranieAdresow.h"
#include "Tandorn/platform/PobieranieObrazow.h"

#include <QMetaObject>

#include <memory>
#include <optional>

namespace platforma::mpris {
class OdtwarzaczeMpris;
}
namespace platforma::pulse {
class SprzetPulse;
}

// The operating-system services on Linux, made in this order and destroyed in
// reverse: the MPRIS players (the running-applications registry and the script
// runner), the PulseAudio hardware, which asks that registry which player runs
// in a stream's process, the desktop's address opener and the cover
// downloader; the clock is the system's. Make one on the main thread once the
// application object exists (the composition root does).
class PlatformaLinux final : public Platforma {
public:
    PlatformaLinux();
    ~PlatformaLinux() override;
    PlatformaLinux(const PlatformaLinux&) = delete;
    PlatformaLinux& operator=(const PlatformaLinux&) = delete;

    const platforma::Uslugi& uslugi() const override { return *uslugi_; }
    platforma::SprzetAudio* sprzet() override;

    platforma::mpris::OdtwarzaczeMpris& odtwarzacze() { return *odtwarzacze_; }
    platforma::pulse::SprzetPulse& sprzetPulse() { return *sprzet_; }

private:
    std::unique_ptr<platforma::mpris::OdtwarzaczeMpris> odtwarzacze_;
    std::unique_ptr<platforma::pulse::SprzetPulse> sprzet_;
    QMetaObject::Connection procesy_;
    platforma::OtwieraczPulpitu adresy_;
    platforma::PobieraczSieciowy obrazy_;
    std::optional<platforma::Uslugi> uslugi_;
};
