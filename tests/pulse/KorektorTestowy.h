#pragma once

#include "Tandorn/platform/pulse/SprzetPulse.h"

#include <vector>

// The equalizer's path reduced to what takes a player's streams: a muted tap
// of the player's processes (a private sink) and a capture-only device on it
// whose callback ignores what it hears. The streams move once the private
// monitor delivers.
class KorektorTestowy {
public:
    explicit KorektorTestowy(platforma::pulse::SprzetPulse& sprzet) : sprzet_(sprzet) {}
    ~KorektorTestowy() { wylacz(); }
    KorektorTestowy(const KorektorTestowy&) = delete;
    KorektorTestowy& operator=(const KorektorTestowy&) = delete;

    // A status of the sound layer (0 when the capture has started).
    std::int32_t wlacz(const std::vector<platforma::IdObiektuAudio>& procesy);
    void wylacz();
    // The private sink's name while on.
    QString odbiornik() const;

private:
    platforma::pulse::SprzetPulse& sprzet_;
    platforma::IdObiektuAudio tap_ = 0;
    platforma::IdObiektuAudio agregat_ = 0;
    platforma::IdProcedury procedura_ = 0;
};
