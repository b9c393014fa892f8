/*
 * Pins how version texts split at dots into whole numbers, how two such lists compare, and how a
 * system version is brought to exactly three numbers.
 */
#include "Tandorn/app/Wersja.h"
#include "Tandorn/app/KonfiguracjaAktualizacji.h"

#include <gtest/gtest.h>

namespace {

TEST(Wersja, ComparesNumberByNumber) {
    const struct {
        const char* a;
        const char* b;
        bool nowsza;
    } przypadki[] = {
        {"1.0.10", "1.0.9", true},   {"1.0.9", "1.0.10", false},  {"1.1", "1.0.1", true},
        {"1.0.1.0", "1.0.1", false}, {"1.0.1", "1.0.1.0", false}, {"2", "1.9.9", true},
        {"v2.0", "1.0.1", false},    {"1.0.1", "1.0.1", false},   {"", "", false},
        {"1.0.2", "", true},         {"1..2", "1.1", true},       {"3rc1", "2.9", true},
        {"0-beta.1", "0.0", true},   {"15", "14.7.1", true},      {"14.2", "14.2.0", false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.a) + " vs " + p.b);
        EXPECT_EQ(Wersja::nowsza(QString::fromLatin1(p.a), QString::fromLatin1(p.b)), p.nowsza);
    }
}

TEST(Wersja, ReadsTheLeadingDigitsOfEachPiece) {
    using L = QList<qint64>;
    EXPECT_EQ(Wersja::czesci(QStringLiteral("1..2")), (L{1, 2}));
    EXPECT_EQ(Wersja::czesci(QString()), L{});
    EXPECT_EQ(Wersja::czesci(QStringLiteral("0-beta.3rc1.x")), (L{0, 3, 0}));
    // The first piece is the largest qint64; one more overflows and counts as 0.
    EXPECT_EQ(Wersja::czesci(QStringLiteral("9223372036854775807.9223372036854775808")),
              (L{9223372036854775807LL, 0}));
    // Digits of other scripts are not ASCII digits.
    EXPECT_EQ(Wersja::czesci(QStringLiteral("\u0661.2")), (L{0, 2}));
}

TEST(Wersja, SystemVersionsBecomeThreeNumbers) {
    EXPECT_EQ(wersjaKropkowana(QStringLiteral("12")), QStringLiteral("12.0.0"));
    // The pieces pass through numbers, so "04" becomes 4; missing ones are filled with 0.
    EXPECT_EQ(wersjaKropkowana(QStringLiteral("22.04")), QStringLiteral("22.4.0"));
    EXPECT_EQ(wersjaKropkowana(QStringLiteral("14.7.1.3")), QStringLiteral("14.7.1"));
    EXPECT_EQ(wersjaKropkowana(QStringLiteral("unknown")), QString());
}

} // namespace
