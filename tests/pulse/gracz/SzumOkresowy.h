#pragma once

#include <cstdint>

// Periodic white noise: the same 0.2 s (at 48 kHz) over and over, so that a
// recording of it can be located against the source sample by sample (a
// tone repeats too often to tell a skipped stretch from a whole period).
inline constexpr std::uint32_t kOkresSzumu = 9600;

inline float probkaSzumu(std::uint64_t n, double amplituda) {
    std::uint32_t x = static_cast<std::uint32_t>(n % kOkresSzumu) * 2654435761u + 0x9E3779B9u;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return static_cast<float>(amplituda * (static_cast<double>(x) / 2147483648.0 - 1.0));
}
