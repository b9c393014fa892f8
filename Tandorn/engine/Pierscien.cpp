#include "Tandorn/engine/Pierscien.h"

#include <algorithm>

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

void Pierscien::kopiuj(std::uint64_t od, std::size_t ile, float* cel) const {
    // In at most two runs, split where the ring wraps.
    const auto poczatek = static_cast<std::size_t>(od & MASKA_PIERSCIENIA);
    const std::size_t pierwsza = std::min<std::size_t>(ile, ROZMIAR_PIERSCIENIA - poczatek);
    const std::atomic<float>* zrodlo = probki_.data() + poczatek;
    for (std::size_t k = 0; k < pierwsza; ++k) {
        cel[k] = zrodlo[k].load(std::memory_order_relaxed);
    }
    for (std::size_t k = pierwsza; k < ile; ++k) {
        cel[k] = probki_[k - pierwsza].load(std::memory_order_relaxed);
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
