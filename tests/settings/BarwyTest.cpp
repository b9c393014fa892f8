/*
 * Checks the conversion between HSL triples and QColor in both directions. kolorHSL is compared
 * with hand-worked RGB components through oczekujKoloru, which allows one 16-bit step of error.
 * hslZKoloru is compared exactly, because it must return whole numbers. The last test chains the
 * two, so a rounding error in either one shows up as a changed triple.
 */
#include "Tandorn/settings/Barwy.h"
#include "Tandorn/settings/Konfig.h"

#include <gtest/gtest.h>

namespace {

// QColor keeps 16 bits per component.
constexpr double kDokladnosc = 1.0 / 65535.0;

void oczekujKoloru(const QColor& c, double r, double g, double b) {
    // An invalid QColor also reads as black, so the component checks alone could pass for an
    // expected 0, 0, 0.
    EXPECT_EQ(c.spec(), QColor::Rgb);
    EXPECT_NEAR(c.redF(), r, kDokladnosc);
    EXPECT_NEAR(c.greenF(), g, kDokladnosc);
    EXPECT_NEAR(c.blueF(), b, kDokladnosc);
    EXPECT_EQ(c.alphaF(), 1.0);
}

} // namespace

// Hues a full turn apart must give the same colour: 600 and -120 both land on 240, pure blue. At
// 359.5 the blue part is (360 - 359.5) / 60 = 1/120.
TEST(KolorHSL, HuesWrapOntoTheCircle) {
    const struct {
        double h, s, l;
        double r, g, b;
    } przypadki[] = {
        {0, 100, 50, 1, 0, 0},    {120, 100, 50, 0, 1, 0},     {-120, 100, 50, 0, 0, 1},
        {600, 100, 50, 0, 0, 1},  {720, 100, 50, 1, 0, 0},     {240, 100, 50, 0, 0, 1},
        {60, 100, 50, 1, 1, 0},   {300, 100, 50, 1, 0, 1},     {359.5, 100, 50, 1, 0, 1.0 / 120},
        {30, 100, 50, 1, 0.5, 0}, {180, 100, 25, 0, 0.5, 0.5}, {210, 50, 75, 0.625, 0.75, 0.875},
        {-0.0, 100, 50, 1, 0, 0},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.h << " " << p.s << " " << p.l);
        oczekujKoloru(kolorHSL(p.h, p.s, p.l), p.r, p.g, p.b);
    }
}

// Saturation and lightness outside 0 to 100 are pulled to the nearer end, so -20 gives a grey and
// lightness 120 gives white whatever the hue.
TEST(KolorHSL, SaturationAndLightnessAreClamped) {
    for (double h : {0.0, 77.0, 200.0, -30.0}) {
        oczekujKoloru(kolorHSL(h, 0, 55), 0.55, 0.55, 0.55);
        oczekujKoloru(kolorHSL(h, -20, 30), 0.3, 0.3, 0.3);
        oczekujKoloru(kolorHSL(h, 150, 120), 1, 1, 1);
        oczekujKoloru(kolorHSL(h, 100, -5), 0, 0, 0);
    }
}

// Dark saturated colours, where m = L - C / 2 comes out a hair below 0 in doubles.
TEST(KolorHSL, ComponentsStayWithinZeroToOne) {
    // For 1, 100, 3 the chroma is 0.06 and green is 0.06 * 1/60 = 0.001.
    const struct {
        double h, s, l;
        double r, g, b;
    } przypadki[] = {
        {0, 100, 1, 0.02, 0, 0},
        {0, 100, 15, 0.3, 0, 0},
        {1, 100, 3, 0.06, 0.001, 0},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.h << " " << p.s << " " << p.l);
        oczekujKoloru(kolorHSL(p.h, p.s, p.l), p.r, p.g, p.b);
    }
    // Sweeps every whole lightness, since a component slightly outside 0 to 1 would change the
    // spec away from Rgb.
    for (double h : {0.0, 90.0, 200.0, 300.0}) {
        for (int l = 0; l <= 100; ++l) {
            EXPECT_EQ(kolorHSL(h, 100, l).spec(), QColor::Rgb) << h << " " << l;
        }
    }
}

TEST(HslZKoloru, GivesWholeNumbers) {
    const struct {
        QColor kolor;
        QList<double> hsl;
    } przypadki[] = {
        {QColor(255, 255, 255), {0, 0, 100}},
        {QColor(0, 0, 0), {0, 0, 0}},
        {QColor(255, 255, 0), {60, 100, 50}},
        {QColor(0x2B, 0x59, 0xFF), {227, 100, 58}},
        {QColor(0xB4, 0x4D, 0xFF), {275, 100, 65}},
        {QColor(0xFF, 0x4F, 0xA0), {332, 100, 65}},
        {QColor(128, 128, 128), {0, 0, 50}},
        // A hue just under 360 rounds to 360 and becomes 0.
        {QColor::fromRgbF(1.0f, 0.0f, 0.001f), {0, 100, 50}},
        // Other colour models are converted to sRGB first.
        {QColor::fromHsv(120, 255, 255), {120, 100, 50}},
        {QColor::fromCmykF(0, 1, 1, 0), {0, 100, 50}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.kolor.name().toStdString());
        EXPECT_EQ(hslZKoloru(p.kolor), p.hsl);
    }
}

// Triples are chosen whole, as hslZKoloru rounds and could not return fractions.
TEST(HslZKoloru, ReadsBackWhatKolorHslMade) {
    for (const QList<double>& t :
         {QList<double>{227, 100, 58}, {275, 100, 65}, {13, 50, 50}, {0, 0, 0}, {359, 100, 50}}) {
        EXPECT_EQ(hslZKoloru(kolorHSL(t[0], t[1], t[2])), t);
    }
}
