/*
 * Publishes finished audio blocks and copies runs of samples back out of the ring. The writer has
 * to store a block's samples with zapisz before it calls opublikuj, whose release stores make them
 * visible to a reader that loads the write count first.
 */
#include "Tandorn/engine/Pierscien.h"

#include <algorithm>

namespace silnik {

void Pierscien::opublikuj(std::uint64_t z0, double ta, std::uint64_t ile, double t, bool dzwiek) {
    // Relaxed is enough, as only the writer changes this counter. The first anchor is number 1,
    // and number 17 reuses its slot (17 & 15 = 1).
    const std::int64_t k = kotwicaNr_.load(std::memory_order_relaxed) + 1;
    Slot& slot = kotwice_[static_cast<std::size_t>(k & (LICZBA_KOTWIC - 1))];
    slot.probka.store(z0, std::memory_order_release);
    slot.czas.store(ta, std::memory_order_release);
    kotwicaNr_.store(k, std::memory_order_release);
    zapisano_.store(z0 + ile, std::memory_order_release);
    ostatniDzwiek_.store(t, std::memory_order_release);
    // A silent block leaves this stamp at the time of the last audible one.
    if (dzwiek) {
        ostatniNiezerowy_.store(t, std::memory_order_release);
    }
}

namespace {

void kopiujOdcinek(const std::atomic<float>* zrodlo, std::size_t ile, float* cel) {
    // Four at a time: the loads cannot be vectorised, the loop overhead can go.
    std::size_t k = 0;
    for (; k + 4 <= ile; k += 4) {
        cel[k] = zrodlo[k].load(std::memory_order_relaxed);
        cel[k + 1] = zrodlo[k + 1].load(std::memory_order_relaxed);
        cel[k + 2] = zrodlo[k + 2].load(std::memory_order_relaxed);
        cel[k + 3] = zrodlo[k + 3].load(std::memory_order_relaxed);
    }
    for (; k < ile; ++k) {
        cel[k] = zrodlo[k].load(std::memory_order_relaxed);
    }
}

} // namespace

void Pierscien::kopiuj(std::uint64_t od, std::size_t ile, float* cel) const {
    // In at most two runs, split where the ring wraps.
    const auto poczatek = static_cast<std::size_t>(od & MASKA_PIERSCIENIA);
    // With od = 131070 and ile = 5, two samples come from the end and three from index 0; without
    // a wrap the second run is empty.
    const std::size_t pierwsza = std::min<std::size_t>(ile, ROZMIAR_PIERSCIENIA - poczatek);
    kopiujOdcinek(probki_.data() + poczatek, pierwsza, cel);
    kopiujOdcinek(probki_.data(), ile - pierwsza, cel + pierwsza);
}

// A slot is reused after 16 anchors, so an older number yields a newer block's anchor.
Kotwica Pierscien::kotwica(std::int64_t nr) const {
    const Slot& slot = kotwice_[static_cast<std::size_t>(nr & (LICZBA_KOTWIC - 1))];
    Kotwica a;
    a.probka = slot.probka.load(std::memory_order_acquire);
    a.czas = slot.czas.load(std::memory_order_acquire);
    return a;
}

} // namespace silnik
