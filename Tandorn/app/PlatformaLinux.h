#pragma once

#include <QMetaObject>

#include <memory>

namespace platforma::mpris {
class OdtwarzaczeMpris;
}
namespace platforma::pulse {
class SprzetPulse;
}

// The operating-system services on Linux, put together and installed for as
// long as this object lives: the MPRIS players (the running-applications
// registry and the script runner), then the PulseAudio hardware, which asks
// that registry which player runs in a stream's process, as the audio
// hardware in force. Make exactly one on the main thread once the application
// object exists and before the state object and the engine; keep it until the
// process ends.
class PlatformaLinux {
public:
    PlatformaLinux();
    ~PlatformaLinux();
    PlatformaLinux(const PlatformaLinux&) = delete;
    PlatformaLinux& operator=(const PlatformaLinux&) = delete;

    platforma::mpris::OdtwarzaczeMpris& odtwarzacze() { return *odtwarzacze_; }
    platforma::pulse::SprzetPulse& sprzet() { return *sprzet_; }

private:
    std::unique_ptr<platforma::mpris::OdtwarzaczeMpris> odtwarzacze_;
    std::unique_ptr<platforma::pulse::SprzetPulse> sprzet_;
    QMetaObject::Connection procesy_;
};
