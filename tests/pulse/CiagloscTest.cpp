#include "Ciaglosc.h"

#include "gracz/SzumOkresowy.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The noise plays 0.3 s, stops for `cisza`, and goes on `pominiete` further
// along the source than where it stopped (negative: it goes back).
struct Przypadek {
    const char* nazwa;
    double cisza;
    double pominiete;
};

class CiagloscTest : public ::testing::TestWithParam<Przypadek> {};

TEST_P(CiagloscTest, PrzerwaMowiIleCiszyIIleZrodlaPominieto) {
    const Przypadek& p = GetParam();
    constexpr double kFs = 48000;
    const auto przed = static_cast<std::uint64_t>(0.3 * kFs);
    const auto wznowienie = static_cast<std::uint64_t>(static_cast<double>(przed) +
                                                       p.pominiete * kFs + 10 * kOkresSzumu);
    std::vector<float> nagranie;
    for (std::uint64_t n = 0; n < przed; ++n) {
        nagranie.push_back(probkaSzumu(n, 0.3));
    }
    nagranie.resize(nagranie.size() + static_cast<std::size_t>(p.cisza * kFs), 0.0f);
    for (std::uint64_t n = 0; n < static_cast<std::uint64_t>(0.3 * kFs); ++n) {
        nagranie.push_back(probkaSzumu(wznowienie + n, 0.3));
    }
    const Ciaglosc c = ciagloscSzumu(nagranie);
    ASSERT_EQ(c.przerwy.size(), 1u);
    EXPECT_NEAR(c.przerwy[0].cisza, p.cisza, 1e-4);
    EXPECT_NEAR(c.przerwy[0].pominiete, p.pominiete, 1e-4);
    EXPECT_NEAR(c.najdluzszaCisza, p.cisza, 1e-4);
}

// The noise repeats every 0.2 s: a break is told apart only up to that, and
// the source mostly goes on where it stopped, or near it.
INSTANTIATE_TEST_SUITE_P(Przerwy, CiagloscTest,
                         ::testing::Values(Przypadek{"KrotkaCiszaBezPominiec", 0.0853, 0.0},
                                           Przypadek{"CiszaDluzszaOdPolowyOkresu", 0.1067, 0.0},
                                           Przypadek{"DlugaCiszaIKwantPominiety", 0.128, 0.0213},
                                           Przypadek{"SkokBezCiszy", 0.0, 0.03},
                                           Przypadek{"PowtorzenieBezCiszy", 0.0, -0.02}),
                         [](const auto& przypadek) { return std::string(przypadek.param.nazwa); });

} // namespace
