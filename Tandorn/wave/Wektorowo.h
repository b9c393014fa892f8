#pragma once

// Marks a per-pixel loop function to be compiled twice, for AVX2 and for the
// baseline, with the better one chosen when the program loads: the loops run
// every display frame and vectorize well on the wider registers.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TANDORN_WEKTOROWO __attribute__((target_clones("avx2", "default")))
#else
#define TANDORN_WEKTOROWO
#endif
