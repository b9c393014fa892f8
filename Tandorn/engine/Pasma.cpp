/*
 * Splits the range from 35 Hz to the lower of 16 kHz and fs / 2 - 200 Hz into equal-ratio bands,
 * and gives lower bands the longer transforms.
 */
#include "Tandorn/engine/Pasma.h"

#include <algorithm>
#include <cmath>

namespace silnik {

TabelaPasm przygotujPasma(double fs) {
    TabelaPasm t;
    const double gora = std::min(fs / 2.0 - 200.0, 16000.0);
    const auto krawedz = [&](int k) { return 35.0 * std::pow(gora / 35.0, k / 64.0); };
    for (std::size_t j = 0; j < LICZBA_PASM; ++j) {
        const double od = krawedz(static_cast<int>(j));
        const double doo = krawedz(static_cast<int>(j) + 1);
        const double srodek = std::sqrt(od * doo);
        const int zrodlo = srodek < 500.0 ? 0 : (srodek < 2000.0 ? 1 : 2);
        const int n = DLUGOSCI_FFT[static_cast<std::size_t>(zrodlo)];
        // Bin 0, the constant part, is kept out. At 48 kHz band 0 starts at 35 / 48000 · 4096 =
        // 2.99, so bin 2.
        const int binOd = std::max(static_cast<int>(std::floor(od / fs * n)), 1);
        t.zrodlo[j] = zrodlo;
        t.binOd[j] = binOd;
        t.binDo[j] =
            std::min(n / 2, std::max(binOd + 1, static_cast<int>(std::ceil(doo / fs * n))));
        // Rises 3 dB per octave around 1 kHz: a 4 kHz centre gets +6 dB.
        t.nachylenie[j] = static_cast<float>(3.0 * std::log2(srodek / 1000.0));
    }
    return t;
}

} // namespace silnik
