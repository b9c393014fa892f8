#include "Tandorn/engine/Pierscien.h"

namespace silnik {

void Pierscien::opublikuj(std::uint64_t z0, double ta, std::uint64_t ile, double t, bool dzwiek) {
    const std::int64_t k = kotwicaNr_.load(std::memory_order_relaxed) + 1;
    Slot& slot = kotwice_[static_cast<std::size_t>(k & (LICZBA_KOTWIC - 1))];
    slot.probka.store(z0, std::memory_order_release);
    slot.czas.store(ta, std::memory_order_release);
    kotwicaNr_.store(k, std::memory_order_release);
    zapisano_.store(z0 + ile, std::memory_order_release);
    ostatniDzwiek_.store(t, std::memory_order_release);
    if (dzwiek) {
        ostatniNiezerowy_.store(t, std::memory_order_release);
    }
}

Kotwica Pierscien::kotwica(std::int64_t nr) const {
    const Slot& slot = kotwice_[static_cast<std::size_t>(nr & (LICZBA_KOTWIC - 1))];
    Kotwica a;
    a.probka = slot.probka.load(std::memory_order_acquire);
    a.czas = slot.czas.load(std::memory_order_acquire);
    return a;
}

} // namespace silnik
