#pragma once

#include <cstddef>

// Measures the heap blocks asked for while a measurement runs: malloc, calloc and realloc of
// the whole program (Qt's pictures included) go through counting wrappers of the C library's
// own allocator. Not available in sanitizer builds, whose runtime owns the allocator.
namespace licznik_pamieci {

struct Pomiar {
    std::size_t najwiekszy = 0; // bytes of the largest block
    std::size_t razem = 0;      // bytes of all blocks
};

bool dostepny();
void zacznij();
Pomiar zakoncz();

} // namespace licznik_pamieci
