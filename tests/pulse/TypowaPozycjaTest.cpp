#include "Tandorn/platform/pulse/TypowaPozycja.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using platforma::pulse::TypowaPozycja;

namespace {

constexpr double kKwant = 1024 / 48000.0; // a PipeWire quantum

// Figures a tenth of a second apart (their timestamps, µs), each putting the
// position where `pozycje` says; gives the position each is read at (its
// own less the correction).
std::vector<double> czytaj(TypowaPozycja& typowa, const std::vector<double>& pozycje,
                           std::uint64_t od = 1'000'000) {
    std::vector<double> przeczytane;
    for (std::size_t i = 0; i < pozycje.size(); ++i) {
        const std::uint64_t zrobiona = od + 100'000 * i;
        przeczytane.push_back(pozycje[i] - typowa.poprawka(zrobiona, pozycje[i]));
    }
    return przeczytane;
}

void blisko(const std::vector<double>& przeczytane, const std::vector<double>& oczekiwane) {
    ASSERT_EQ(przeczytane.size(), oczekiwane.size());
    for (std::size_t i = 0; i < przeczytane.size(); ++i) {
        EXPECT_NEAR(przeczytane[i], oczekiwane[i], 1e-12) << i;
    }
}

} // namespace

// A third of the figures a quantum ahead and some behind, while the clocks
// drift 200 ppm apart: every figure from the first full set on is read at
// the typical position, which follows the drift within a second's worth of it.
TEST(TypowaPozycjaTest, FiguryKwantObokCzytaneTamGdzieTypowe) {
    constexpr double kDryf = 0.0002;
    std::vector<double> pozycje;
    std::vector<double> typowe;
    for (int i = 0; i < 200; ++i) {
        typowe.push_back(-3.5 + kDryf * 0.1 * i);
        const double obok = i % 3 == 1 ? kKwant : (i % 7 == 3 ? -kKwant : 0);
        pozycje.push_back(typowe.back() + obok);
    }
    TypowaPozycja typowa;
    const auto przeczytane = czytaj(typowa, pozycje);
    for (std::size_t i = TypowaPozycja::kFigur - 1; i < przeczytane.size(); ++i) {
        EXPECT_NEAR(przeczytane[i], typowe[i], 0.0003) << i;
    }
}

// After a restart (a stall, a cut) the first figures put the stream 11-14 ms
// from where it then plays on: they are taken as they are, and once the set
// is full they are too few to move the median.
TEST(TypowaPozycjaTest, PierwszeFiguryIFiguraCzytanaWieleRazy) {
    TypowaPozycja typowa;
    std::vector<double> pozycje = {0.011, 0.012, 0.014};
    pozycje.resize(TypowaPozycja::kFigur + 5, 0.0);
    pozycje[TypowaPozycja::kFigur + 2] = kKwant;
    std::vector<double> oczekiwane = pozycje;
    std::fill(oczekiwane.begin() + TypowaPozycja::kFigur - 1, oczekiwane.end(), 0.0);
    blisko(czytaj(typowa, pozycje), oczekiwane);
    // One odd figure read by many blocks counts once: it stays odd.
    for (int i = 0; i < 50; ++i) {
        EXPECT_DOUBLE_EQ(typowa.poprawka(9'000'000, kKwant), kKwant);
    }
    EXPECT_DOUBLE_EQ(typowa.poprawka(9'100'000, 0.0), 0.0);
}

// The position really moves (the server skipped ahead a little): taken once
// most of the figures show it. A move past kNajdalej at once, and the figures
// after it as they are until the set is full again; so after a restart.
TEST(TypowaPozycjaTest, PrawdziweRuchy) {
    TypowaPozycja typowa;
    std::vector<double> pozycje(30, 0.0);
    pozycje.insert(pozycje.end(), 30, 0.008);
    const auto po = czytaj(typowa, pozycje);
    EXPECT_NEAR(po[30], 0.0, 1e-12);
    EXPECT_NEAR(po[30 + TypowaPozycja::kFigur / 2], 0.008, 1e-12);
    EXPECT_NEAR(po.back(), 0.008, 1e-12);

    std::vector<double> daleko(TypowaPozycja::kFigur + 1, 0.2);
    daleko[2] = daleko.back() = 0.2 + kKwant;
    std::vector<double> oczekiwane = daleko;
    oczekiwane.back() = 0.2;
    blisko(czytaj(typowa, daleko, 20'000'000), oczekiwane);

    typowa.wyczysc();
    blisko(czytaj(typowa, {0.03, 0.03 + kKwant, 0.03}, 30'000'000), {0.03, 0.03 + kKwant, 0.03});
}
