/*
 * Converts sizes and rectangles to brace text and back, and pins down both directions. Writing
 * gives one fixed form, while reading accepts looser spacing and number forms. Text that does not
 * fit as a whole gives all zeros instead of a partly filled value.
 */
#include "Tandorn/platform/TekstGeometrii.h"

#include <gtest/gtest.h>

using namespace platforma;

TEST(TekstGeometrii, WritesTheBraceForms) {
    EXPECT_EQ(tekstRozmiaru(QSizeF(520, 180)), QStringLiteral("{520, 180}"));
    EXPECT_EQ(tekstProstokata(QRectF(12.5, -3, 520, 180)),
              QStringLiteral("{{12.5, -3}, {520, 180}}"));
    // Numbers are written in a short form: 0.1 stays "0.1" without the digits of its binary
    // approximation, and zero has no decimal point.
    EXPECT_EQ(tekstProstokata(QRectF(0.1, 0, 0, 0)), QStringLiteral("{{0.1, 0}, {0, 0}}"));
}

TEST(TekstGeometrii, WrittenTextReadsBackExactly) {
    // These fractions are sums of powers of two, so a double holds them exactly.
    const QRectF p(1234.75, -16.125, 680.5, 300);
    EXPECT_EQ(prostokatZTekstu(tekstProstokata(p)), p);
    const QSizeF r(440.25, 680);
    EXPECT_EQ(rozmiarZTekstu(tekstRozmiaru(r)), r);
}

TEST(TekstGeometrii, ReadsRectangles) {
    // Spaces are optional between the parts, and numbers may have a sign, an exponent or a bare
    // decimal point. Trailing text, a wrong number of parts, nan and 1e999, which overflows a
    // double, each spoil the whole rectangle.
    const struct {
        const char* tekst;
        QRectF oczekiwany;
    } przypadki[] = {
        {"{{10, 20}, {520, 180}}", QRectF(10, 20, 520, 180)},
        {"{{-5.5,0},{1e3,2}}", QRectF(-5.5, 0, 1000, 2)},
        {"  { {1 , 2} , {3 , 4} }  ", QRectF(1, 2, 3, 4)},
        {"{{.5, +2}, {3., 4}}", QRectF(0.5, 2, 3, 4)},
        // Unreadable text gives the all-zero rectangle.
        {"", QRectF(0, 0, 0, 0)},
        {"{520, 180}", QRectF(0, 0, 0, 0)},
        {"{{1, 2}, {3}}", QRectF(0, 0, 0, 0)},
        {"{{a, 2}, {3, 4}}", QRectF(0, 0, 0, 0)},
        {"{{1, 2}, {3, 4}} x", QRectF(0, 0, 0, 0)},
        {"{{1, 2}, {3, 4}, {5, 6}}", QRectF(0, 0, 0, 0)},
        {"{{nan, 2}, {3, 4}}", QRectF(0, 0, 0, 0)},
        {"{{1e999, 2}, {3, 4}}", QRectF(0, 0, 0, 0)},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.tekst);
        EXPECT_EQ(prostokatZTekstu(QString::fromUtf8(p.tekst)), p.oczekiwany);
    }
}

TEST(TekstGeometrii, ReadsSizes) {
    // A negative width is read as it stands, not clamped. Missing braces and the text of a
    // rectangle count as unreadable.
    const struct {
        const char* tekst;
        QSizeF oczekiwany;
    } przypadki[] = {
        {"{520, 180}", QSizeF(520, 180)}, {"{ 520.5 ,180 }", QSizeF(520.5, 180)},
        {"{-1, 0}", QSizeF(-1, 0)},       {"520, 180", QSizeF(0, 0)},
        {"{520}", QSizeF(0, 0)},          {"{{1, 2}, {3, 4}}", QSizeF(0, 0)},
        {"{520, 180", QSizeF(0, 0)},      {"duży", QSizeF(0, 0)},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.tekst);
        EXPECT_EQ(rozmiarZTekstu(QString::fromUtf8(p.tekst)), p.oczekiwany);
    }
}
