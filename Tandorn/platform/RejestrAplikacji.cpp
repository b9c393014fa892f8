/*
 * Holds one process-wide registry pointer and falls back to an empty registry, in which nothing
 * runs, while none is set.
 */
#include "Tandorn/platform/RejestrAplikacji.h"

namespace platforma {
namespace {

class PustyRejestr final : public RejestrAplikacji {
public:
    bool dziala(const QString&) const override { return false; }
};

RejestrAplikacji* biezacy = nullptr;

RejestrAplikacji& pusty() {
    static PustyRejestr rejestr;
    return rejestr;
}

} // namespace

RejestrAplikacji& rejestrAplikacji() {
    return biezacy ? *biezacy : pusty();
}

// Ownership stays with the caller; null restores the empty registry.
void ustawRejestrAplikacji(RejestrAplikacji* nowy) {
    biezacy = nowy;
}

} // namespace platforma
