#pragma once

#include <array>
#include <cstdint>

// The 64 display bands: logarithmically spaced between 35 Hz and at most
// 16 kHz, each reading a run of bins of one of the three transforms.
namespace silnik {

inline constexpr int LICZBA_PASM = 64;
inline constexpr std::array<int, 3> DLUGOSCI_FFT = {4096, 2048, 1024};

struct TabelaPasm {
    std::array<std::int32_t, LICZBA_PASM> zrodlo{}; // transform 0, 1 or 2
    std::array<std::int32_t, LICZBA_PASM> binOd{};  // first bin
    std::array<std::int32_t, LICZBA_PASM> binDo{};  // end bin, exclusive
    std::array<float, LICZBA_PASM> nachylenie{};    // tilt, dB
};

// The tables for a sample rate.
TabelaPasm przygotujPasma(double fs);

} // namespace silnik
