#pragma once

#include <atomic>
#include <cstdint>

// Counts calls of the global operator new (all forms), and of malloc, calloc
// and realloc (which Qt's containers and images use) while counting is on; the
// counting functions are defined in LicznikAlokacji.cpp and replace the
// standard ones in the whole test program. Under AddressSanitizer or
// ThreadSanitizer, whose malloc must pair with their free, only the operators
// are counted.
namespace licznik {

extern std::atomic<bool> wlaczony;
extern std::atomic<std::int64_t> alokacje;

} // namespace licznik
