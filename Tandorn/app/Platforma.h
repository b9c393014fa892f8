#pragma once

#include "Tandorn/platform/Uslugi.h"

namespace platforma {
class SprzetAudio;
}

// One set of operating-system services, owned by this object and alive until
// it is destroyed: the Linux ones (PlatformaLinux) in the application, doubles
// in tests. The composition root makes it first and destroys it last.
class Platforma {
public:
    virtual ~Platforma() = default;
    virtual const platforma::Uslugi& uslugi() const = 0;
    // The audio hardware the engine captures through; nothing when there is none.
    virtual platforma::SprzetAudio* sprzet() = 0;
};
