/*
 * Checks the table from przygotujPasma, which gives 64 bands a transform to read, a half-open
 * range of bins and a slope for one sample rate. sprawdz compares chosen bands with known values
 * at 48 and 44.1 kHz, and the last test checks only the limits of the ranges, over seven rates.
 */
#include "Tandorn/engine/Pasma.h"

#include <gtest/gtest.h>

using silnik::przygotujPasma;

namespace {

struct Pasmo {
    int j, zrodlo, binOd, binDo;
    float nachylenie;
};

void sprawdz(double fs, const std::vector<Pasmo>& oczekiwane) {
    const auto t = przygotujPasma(fs);
    for (const auto& p : oczekiwane) {
        SCOPED_TRACE(testing::Message() << fs << " Hz, band " << p.j);
        const auto j = static_cast<std::size_t>(p.j);
        EXPECT_EQ(t.zrodlo[j], p.zrodlo);
        EXPECT_EQ(t.binOd[j], p.binOd);
        EXPECT_EQ(t.binDo[j], p.binDo);
        EXPECT_NEAR(t.nachylenie[j], p.nachylenie, 0.005f);
    }
}

TEST(Pasma, At48000HzTheBandsReadTheGivenTransformsAndBins) {
    // Band 0 spans 35.0-38.5 Hz (bins 2 and 3), band 63 ends at 16 kHz (bins 310-341).
    sprawdz(48000, {{0, 0, 2, 4, -14.30f},
                    {27, 0, 39, 44, -3.12f},
                    {28, 1, 21, 24, -2.70f},
                    {41, 1, 75, 84, 2.68f},
                    {42, 2, 41, 46, 3.09f},
                    {63, 2, 310, 342, 11.79f}});
    const auto t = przygotujPasma(48000);
    for (std::size_t j = 0; j < 64; ++j) {
        EXPECT_EQ(t.zrodlo[j], j <= 27 ? 0 : (j <= 41 ? 1 : 2)) << j;
    }
}

TEST(Pasma, At44100HzTheSameEdgesFallOnOtherBins) {
    // At a lower rate a bin is narrower, so the same frequency has a higher number: 310 * 48000 /
    // 44100 is about 337. Sources and slopes stay as at 48 kHz.
    sprawdz(44100, {{0, 0, 3, 4, -14.30f},
                    {27, 0, 43, 48, -3.12f},
                    {28, 1, 23, 27, -2.70f},
                    {41, 1, 82, 91, 2.68f},
                    {42, 2, 45, 50, 3.09f},
                    {63, 2, 337, 372, 11.79f}});
}

TEST(Pasma, EveryBandReadsAtLeastOneBinInsideItsTransformAtAnyRate) {
    // At 8 kHz the spectrum ends at 4 kHz, far below the 16 kHz top edge, yet the upper bands
    // still need a valid range.
    for (const double fs : {8000.0, 16000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0}) {
        const auto t = przygotujPasma(fs);
        for (std::size_t j = 0; j < 64; ++j) {
            SCOPED_TRACE(testing::Message() << fs << " Hz, band " << j);
            const int n = silnik::DLUGOSCI_FFT[static_cast<std::size_t>(t.zrodlo[j])];
            // Bin 0 is the constant component and is left out.
            EXPECT_GE(t.binOd[j], 1);
            EXPECT_LT(t.binOd[j], t.binDo[j]);
            EXPECT_LE(t.binDo[j], n / 2);
        }
    }
}

} // namespace
