/*
 * Feeds scripted blocks through the simulated hardware into a started engine and checks what comes
 * out: samples and anchors in the ring, and in equalizer mode the output buffers. A test starts
 * the engine, plays blocks with odtworz and then reads the ring, whose stream and anchor numbers
 * keep growing across restarts. Tests that loop over layouts therefore compare with the counters
 * taken before the block, not with fixed positions. Times come from the block's stamps or from the
 * test clock, which moves only when a test moves it.
 */
#include "tests/engine/Pomocniki.h"

#include <gtest/gtest.h>

using namespace pomoc;

namespace {

class Procedura : public ::testing::Test {
protected:
    SilnikNaSymulacji s;

    // Copies ile mono samples from stream number od on; they must still be among the newest
    // 131072, or newer ones are read in their place.
    std::vector<float> zPierscienia(std::uint64_t od, std::uint64_t ile) {
        std::vector<float> v;
        for (std::uint64_t i = 0; i < ile; ++i) {
            v.push_back(s.pierscien().probka(od + i));
        }
        return v;
    }
};

struct UkladWejscia {
    const char* nazwa;
    std::vector<Bufor> wejscie;
    std::vector<float> oczekiwane; // mono samples in the ring
};

TEST_F(Procedura, PlainModeMixesEveryInputLayoutToMono) {
    Bufor krotki = bufor(2, {0.5f});
    // A frame becomes the mean of its channels, within one buffer or across several: three
    // channels 0.3, 0.6, 0.9 give 0.6, and two one-channel buffers with 0.2 and 0.4 give 0.3.
    // krotki holds one float for two channels, so it has no whole frame.
    const std::vector<UkladWejscia> przypadki = {
        {"mono", {bufor(1, {0.1f, -0.2f, 0.3f})}, {0.1f, -0.2f, 0.3f}},
        {"stereo interleaved", {bufor(2, {0.2f, 0.4f, -0.6f, 0.2f})}, {0.3f, -0.2f}},
        {"three channels", {bufor(3, {0.3f, 0.6f, 0.9f, 0.0f, 0.0f, -0.3f})}, {0.6f, -0.1f}},
        {"channel count 0 counts as 1", {bufor(0, {0.25f, 0.5f})}, {0.25f, 0.5f}},
        {"two one-channel buffers", {bufor(1, {0.2f, 0.4f}), bufor(1, {0.4f, 0.0f})}, {0.3f, 0.2f}},
        {"shorter second buffer limits the frames",
         {bufor(1, {0.2f, 0.4f}), bufor(1, {0.4f})},
         {0.3f}},
        {"buffer smaller than one frame", {krotki}, {}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        s.silnik.uruchom();
        ASSERT_EQ(s.silnik.stan(), 1);
        // Taken after the start, as the numbers go on from the previous row.
        const std::uint64_t z0 = s.pierscien().zapisano();
        const std::int64_t k0 = s.pierscien().kotwicaNr();
        Blok b;
        b.wejscie = p.wejscie;
        s.sprzet.odtworz({b});
        ASSERT_EQ(s.pierscien().zapisano(), z0 + p.oczekiwane.size());
        // Even a block without frames publishes its anchor.
        ASSERT_EQ(s.pierscien().kotwicaNr(), k0 + 1);
        EXPECT_EQ(s.pierscien().kotwica(k0 + 1).probka, z0);
        const auto ring = zPierscienia(z0, p.oczekiwane.size());
        for (std::size_t i = 0; i < ring.size(); ++i) {
            EXPECT_NEAR(ring[i], p.oczekiwane[i], 1e-6f) << i;
        }
        s.silnik.zatrzymaj();
    }
}

// Unlike a block with data but no whole frame, these three leave no anchor, and even ostatniDzwiek
// keeps its initial 0.
TEST_F(Procedura, WithoutInputDataNothingIsStoredNorAnchored) {
    Blok bezListy;
    bezListy.bezWejscia = true;
    Blok pusta; // a list without buffers
    Blok bezDanych;
    bezDanych.wejscie.push_back(bufor(2, {0.5f, 0.5f}));
    bezDanych.wejscie.back().bezDanych = true;
    s.silnik.uruchom();
    s.sprzet.odtworz({bezListy, pusta, bezDanych});
    EXPECT_EQ(s.pierscien().zapisano(), 0u);
    EXPECT_EQ(s.pierscien().kotwicaNr(), 0);
    EXPECT_EQ(s.pierscien().ostatniDzwiek(), 0.0);
}

TEST_F(Procedura, AnchorTimeComesFromTheStampOfTheMode) {
    using platforma::ZnacznikCzasu;
    struct Przypadek {
        const char* nazwa;
        bool korektor;
        std::optional<ZnacznikCzasu> teraz, we, wy;
        double oczekiwany;
    };
    const double zegar = 1000.0; // the test clock: "now" when no stamp is usable
    // In plain mode a usable input stamp wins, then teraz, then the clock; usable means a
    // host-time flag and a non-zero time. Equalizer mode puts the output stamp first and falls
    // back to teraz, passing over the input stamp: in the last row 4.5 is given but 5.0 expected.
    const std::vector<Przypadek> przypadki = {
        {"plain: input stamp", false, znacznik(5.0), znacznik(4.5), znacznik(6.0), 4.5},
        {"plain: input stamp without host flag", false, znacznik(5.0),
         znacznik(4.5, ZnacznikCzasu::flagaCzasProbki), znacznik(6.0), 5.0},
        {"plain: zero host time", false, znacznik(5.0), znacznik(0.0), std::nullopt, 5.0},
        {"plain: no stamps at all", false, std::nullopt, std::nullopt, std::nullopt, zegar},
        {"equalizer: output stamp", true, znacznik(5.0), znacznik(4.5), znacznik(6.0), 6.0},
        {"equalizer: no output stamp", true, znacznik(5.0), znacznik(4.5), std::nullopt, 5.0},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        if (p.korektor) {
            s.uruchomKorektor();
        } else {
            // Stated here so that a plain row does not depend on the rows before it.
            s.silnik.setKorektor(false);
            s.silnik.uruchom();
        }
        ASSERT_EQ(s.silnik.korektorDziala(), p.korektor);
        Blok b = blokStereo({0.1f, 0.1f}, {0.1f, 0.1f});
        b.teraz = p.teraz;
        b.czasWejscia = p.we;
        b.czasWyjscia = p.wy;
        s.sprzet.odtworz({b});
        const auto a = s.pierscien().kotwica(s.pierscien().kotwicaNr());
        EXPECT_DOUBLE_EQ(a.czas, p.oczekiwany);
        // The sound time follows the engine's clock even where the anchor took a stamp.
        EXPECT_DOUBLE_EQ(s.pierscien().ostatniDzwiek(), zegar);
        s.silnik.zatrzymaj();
    }
}

TEST_F(Procedura, OnlyAPeakAboveTheThresholdCountsAsSound) {
    s.silnik.uruchom();
    // The threshold is exclusive and applies to the absolute value: 1e-5 is still silence, 1.01e-5
    // and -0.5 are sound.
    const std::vector<std::pair<float, bool>> przypadki = {
        {0.0f, false}, {1e-5f, false}, {-1e-5f, false}, {1.01e-5f, true}, {-0.5f, true}};
    double czas = 1000.0;
    for (const auto& [szczyt, dzwiek] : przypadki) {
        SCOPED_TRACE(szczyt);
        // One second between blocks gives each block its own time, so an unchanged
        // ostatniNiezerowy can be told from an updated one.
        s.zegar.przesun(1.0);
        czas += 1.0;
        const double przed = s.pierscien().ostatniNiezerowy();
        Blok b;
        b.wejscie.push_back(bufor(1, {0.0f, szczyt, 0.0f}));
        s.sprzet.odtworz({b});
        EXPECT_DOUBLE_EQ(s.pierscien().ostatniDzwiek(), czas);
        EXPECT_DOUBLE_EQ(s.pierscien().ostatniNiezerowy(), dzwiek ? czas : przed);
    }
    // slychac: a non-silent block less than 0.5 s ago.
    EXPECT_TRUE(s.silnik.slychac());
    // The last block sounded at 1005; at 1005.49 it still counts, at 1005.51 no longer.
    s.zegar.przesun(0.49);
    EXPECT_TRUE(s.silnik.slychac());
    s.zegar.przesun(0.02);
    EXPECT_FALSE(s.silnik.slychac());
}

TEST_F(Procedura, StreamNumbersContinueAcrossRestartsAndTheRingWraps) {
    s.silnik.uruchom();
    Blok b;
    // Rising ramps give neighbouring samples different values, and the block after the restart is
    // negative throughout (-0.1 to about -0.06), so old and new samples cannot be confused.
    b.wejscie.push_back(bufor(1, rampa(50000, 0.0f, 1e-5f)));
    s.sprzet.odtworz({b, b});
    s.silnik.zatrzymaj();
    s.silnik.uruchom();
    Blok c;
    c.wejscie.push_back(bufor(1, rampa(40000, -0.1f, 1e-6f)));
    s.sprzet.odtworz({c});
    const std::uint64_t z = s.pierscien().zapisano();
    // 50000 + 50000 before the restart and 40000 after it.
    ASSERT_EQ(z, 140000u);
    // The newest anchor points at the start of the last block; 3 anchors in all.
    EXPECT_EQ(s.pierscien().kotwicaNr(), 3);
    EXPECT_EQ(s.pierscien().kotwica(3).probka, 100000u);
    // Sample 139999 lives at index 139999 & 0x1FFFF = 8927, where sample 8927 was.
    EXPECT_FLOAT_EQ(s.pierscien().probka(139999), -0.1f + 39999 * 1e-6f);
    EXPECT_FLOAT_EQ(s.pierscien().probka(8927), -0.1f + 39999 * 1e-6f);
    // The oldest sample left: 140000 - 131072 = 8928, still from the first block.
    EXPECT_FLOAT_EQ(s.pierscien().probka(8928), 8928 * 1e-5f);
}

struct UkladKorektora {
    const char* nazwa;
    std::vector<Bufor> wejscie;
    std::vector<Bufor> wyjscie;
    // Expected output buffers (interleaved).
    std::vector<std::vector<float>> oczekiwane;
};

TEST_F(Procedura, EqualizerModeRoutesChannelsInAndOut) {
    const std::vector<float> L = {0.1f, 0.2f};
    const std::vector<float> P = {-0.3f, -0.4f};
    const std::vector<float> X = {0.5f, 0.6f};
    // Output channels are numbered through all buffers of the block; even ones get left and odd
    // ones right. With one channel in the first buffer and two in the second, the second holds
    // channels 1 and 2, hence right, left. The expected samples equal the input, as no filter is
    // set here.
    const std::vector<UkladKorektora> przypadki = {
        {"stereo in, stereo out",
         {bufor(2, przeplot({L, P}))},
         {ksztalt(2, 2)},
         {przeplot({L, P})}},
        {"four channels in: the first two",
         {bufor(4, przeplot({L, P, X, X}))},
         {ksztalt(2, 2)},
         {przeplot({L, P})}},
        {"mono in feeds both", {bufor(1, X)}, {ksztalt(2, 2)}, {przeplot({X, X})}},
        {"two mono in: left first",
         {bufor(1, L), bufor(1, P)},
         {ksztalt(2, 2)},
         {przeplot({L, P})}},
        {"one mono out: left", {bufor(2, przeplot({L, P}))}, {ksztalt(1, 2)}, {L}},
        {"two mono out: left, right",
         {bufor(2, przeplot({L, P}))},
         {ksztalt(1, 2), ksztalt(1, 2)},
         {L, P}},
        {"three channels out: left, right, left",
         {bufor(2, przeplot({L, P}))},
         {ksztalt(3, 2)},
         {przeplot({L, P, L})}},
        {"second buffer starting odd: right first",
         {bufor(2, przeplot({L, P}))},
         {ksztalt(1, 2), ksztalt(2, 2)},
         {L, przeplot({P, L})}},
        {"buffer without data still counts its channels",
         {bufor(2, przeplot({L, P}))},
         {ksztalt(1, 2, true), ksztalt(1, 2)},
         {{}, P}},
        {"longer output: tail silent",
         {bufor(2, przeplot({L, P}))},
         {ksztalt(2, 3)},
         {{0.1f, -0.3f, 0.2f, -0.4f, 0.0f, 0.0f}}},
    };
    // One start serves all rows, so z0 is read anew for each.
    s.uruchomKorektor();
    ASSERT_TRUE(s.silnik.korektorDziala());
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const std::uint64_t z0 = s.pierscien().zapisano();
        Blok b;
        b.wejscie = p.wejscie;
        b.wyjscie = p.wyjscie;
        const auto wyniki = s.sprzet.odtworz({b});
        ASSERT_EQ(wyniki[0].size(), p.oczekiwane.size());
        for (std::size_t k = 0; k < p.oczekiwane.size(); ++k) {
            if (p.oczekiwane[k].empty()) {
                continue; // no data pointer: untouched
            }
            ASSERT_EQ(wyniki[0][k].size(), p.oczekiwane[k].size());
            for (std::size_t i = 0; i < p.oczekiwane[k].size(); ++i) {
                EXPECT_FLOAT_EQ(wyniki[0][k][i], p.oczekiwane[k][i]) << k << "," << i;
            }
        }
        // The ring receives the filtered sound as (left + right) / 2.
        ASSERT_EQ(s.pierscien().zapisano(), z0 + 2);
    }
    const std::uint64_t z = s.pierscien().zapisano();
    // The last row plays L and P again, so both frames average to -0.1.
    EXPECT_FLOAT_EQ(s.pierscien().probka(z - 2), (0.1f - 0.3f) * 0.5f);
    EXPECT_FLOAT_EQ(s.pierscien().probka(z - 1), (0.2f - 0.4f) * 0.5f);
}

TEST_F(Procedura, EqualizerModeWithoutInputPlaysSilence) {
    s.uruchomKorektor();
    Blok b;
    b.bezWejscia = true;
    b.wyjscie = {ksztalt(2, 4)};
    Blok c;
    c.wejscie = {bufor(1, {0.5f}), bufor(1, {0.5f})};
    // The first buffer has data, yet the missing second is enough to silence the whole block.
    c.wejscie.back().bezDanych = true; // the last buffer is the one read
    c.wyjscie = {ksztalt(2, 4)};
    const auto wyniki = s.sprzet.odtworz({b, c});
    for (const auto& w : wyniki) {
        EXPECT_EQ(w[0], std::vector<float>(8, 0.0f));
    }
    EXPECT_EQ(s.pierscien().kotwicaNr(), 0);
    EXPECT_EQ(s.pierscien().zapisano(), 0u);
}

TEST_F(Procedura, EqualizerBlockIsCutTo8192Frames) {
    s.uruchomKorektor();
    const auto l = rampa(10000, 0.0f, 1e-5f);
    Blok b = blokStereo(l, l);
    b.wyjscie = {ksztalt(2, 10000)};
    const auto wynik = s.sprzet.odtworz({b})[0][0];
    EXPECT_EQ(s.pierscien().zapisano(), 8192u);
    // Frame 8191 is the last one processed: its left sample is at 16382, its right at 16383, and
    // from 16384 on the output is silent.
    EXPECT_FLOAT_EQ(wynik[2 * 8191], l[8191]);
    EXPECT_FLOAT_EQ(wynik[2 * 8191 + 1], l[8191]);
    for (std::size_t i = 2 * 8192; i < wynik.size(); ++i) {
        ASSERT_EQ(wynik[i], 0.0f) << i;
    }
}

} // namespace
