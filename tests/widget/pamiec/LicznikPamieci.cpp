/*
 * Feeds each requested size to shared atomic counters before glibc serves the request. zacznij
 * clears them and starts counting, zakoncz stops it and returns the totals; frees are not
 * subtracted, so razem is the sum asked for, not the peak in use.
 */
#include "tests/widget/pamiec/LicznikPamieci.h"

#include <algorithm>
#include <atomic>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TANDORN_BEZ_LICZNIKA_PAMIECI 1
#endif

namespace licznik_pamieci {
namespace {

std::atomic<bool> wlaczony{false};
std::atomic<std::size_t> najwiekszy{0};
std::atomic<std::size_t> razem{0};

// Runs inside malloc, so it must not allocate, or it would call itself.
[[maybe_unused]] void zapisz(std::size_t bajty) {
    if (!wlaczony.load(std::memory_order_relaxed)) {
        return;
    }
    razem.fetch_add(bajty, std::memory_order_relaxed);
    std::size_t dotad = najwiekszy.load(std::memory_order_relaxed);
    // A failed exchange reloads dotad, so the loop ends once another thread has stored a size at
    // least as large.
    while (bajty > dotad && !najwiekszy.compare_exchange_weak(dotad, bajty)) {
    }
}

} // namespace

bool dostepny() {
#ifdef TANDORN_BEZ_LICZNIKA_PAMIECI
    return false;
#else
    return true;
#endif
}

void zacznij() {
    najwiekszy = 0;
    razem = 0;
    wlaczony = true;
}

Pomiar zakoncz() {
    wlaczony = false;
    return {najwiekszy.load(), razem.load()};
}

} // namespace licznik_pamieci

#ifndef TANDORN_BEZ_LICZNIKA_PAMIECI
// glibc's allocator under its own names; free and the aligned forms stay glibc's.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);

void* malloc(std::size_t n) noexcept {
    licznik_pamieci::zapisz(n);
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t rozmiar) noexcept {
    licznik_pamieci::zapisz(n * rozmiar);
    return __libc_calloc(n, rozmiar);
}
void* realloc(void* p, std::size_t n) noexcept {
    // Counts the whole new size, not the growth.
    licznik_pamieci::zapisz(n);
    return __libc_realloc(p, n);
}
}
#endif
