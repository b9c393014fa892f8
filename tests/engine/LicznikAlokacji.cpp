/*
 * Replaces the global allocation operators and, outside the sanitizers, malloc, calloc and
 * realloc, so that a test can switch wlaczony on, run some code and read from alokacje how many
 * allocations it asked for. The operators go through przydziel, which counts and then takes memory
 * straight from the underlying allocator, so one request is not counted twice. The delete forms
 * hand the block to std::free, whichever way it was allocated.
 */
#include "tests/engine/LicznikAlokacji.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// Under AddressSanitizer or ThreadSanitizer the sanitizer owns malloc and free:
// a block from glibc's own allocator freed through the sanitizer's free is a
// crash. There only the operators are counted, over the sanitizer's malloc.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LICZNIK_POD_SANITYZATOREM 1
#else
#define LICZNIK_POD_SANITYZATOREM 0
#endif

// glibc's own allocator, under the names it exports beside the replaceable ones.
extern "C" {
void* __libc_malloc(std::size_t rozmiar);
void* __libc_calloc(std::size_t ile, std::size_t rozmiar);
void* __libc_realloc(void* p, std::size_t rozmiar);
}

namespace licznik {

std::atomic<bool> wlaczony{false};
std::atomic<std::int64_t> alokacje{0};

namespace {

// Counts the request before its outcome is known, so a failed one is counted too. Relaxed order is
// enough for a plain tally; it does not order other memory between threads.
void policz() {
    if (wlaczony.load(std::memory_order_relaxed)) {
        alokacje.fetch_add(1, std::memory_order_relaxed);
    }
}

void* przydziel(std::size_t rozmiar, std::size_t wyrownanie) {
    policz();
    // malloc(0) may return null, which the throwing operators would take for a failure; one byte
    // gives a real block.
    if (rozmiar == 0) {
        rozmiar = 1;
    }
    void* p = nullptr;
    if (wyrownanie <= alignof(std::max_align_t)) {
        // In a normal build std::malloc would enter the replacement below and count the request a
        // second time.
        p = LICZNIK_POD_SANITYZATOREM ? std::malloc(rozmiar) : __libc_malloc(rozmiar);
    } else {
        // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become (100 + 63) / 64
        // * 64 = 128.
        rozmiar = (rozmiar + wyrownanie - 1) / wyrownanie * wyrownanie;
        p = std::aligned_alloc(wyrownanie, rozmiar);
    }
    return p;
}

} // namespace
} // namespace licznik

#if !LICZNIK_POD_SANITYZATOREM
extern "C" {
void* malloc(std::size_t rozmiar) {
    licznik::policz();
    return __libc_malloc(rozmiar);
}
void* calloc(std::size_t ile, std::size_t rozmiar) {
    licznik::policz();
    return __libc_calloc(ile, rozmiar);
}
void* realloc(void* p, std::size_t rozmiar) {
    licznik::policz();
    return __libc_realloc(p, rozmiar);
}
}
#endif

void* operator new(std::size_t n) {
    if (void* p = licznik::przydziel(n, 0)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = licznik::przydziel(n, static_cast<std::size_t>(a))) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return operator new(n, a);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return licznik::przydziel(n, 0);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return licznik::przydziel(n, 0);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
