/*
 * Checks how a wave's look is derived from its style, colours, options and background opacity. The
 * first two tests walk tables of cases, building fresh options for each row, passing them through
 * wygladFali and comparing the result with the row. The others compare single results: glow,
 * accent and peak colour, the glow radius by height, and the accent picked from a colour list.
 */
#include "Tandorn/wave/WygladFali.h"
#include "Tandorn/wave/StylFali.h"

#include <gtest/gtest.h>

namespace {
const QColor a(255, 0, 0), b(0, 255, 0), c(0, 0, 255), d(9, 9, 9), e(7, 7, 7);
}

TEST(Gradient, BarwyKierunekIOdbicie) {
    struct Przypadek {
        QList<QColor> barwy;
        double kierunek, os;
        QList<QColor> gradient;
        QPointF od, doPunktu;
    };
    // The gradient's ends are given on a unit square whose y grows upwards: dol, the bottom, has y
    // 0 and gora, the top, has y 1.
    const QPointF lewo(0, 0.5), prawo(1, 0.5), dol(0.5, 0), gora(0.5, 1);
    // Mirroring {a, b, c} shares the first colour at the centre, so three colours become five, not
    // six. A single colour is doubled before it is mirrored, so {a} becomes {a, a} and then {a, a,
    // a}.
    const Przypadek przypadki[] = {
        {{a, b, c}, 0, 0, {a, b, c}, lewo, prawo},
        {{a, b, c}, 2, 0, {a, b, c}, lewo, prawo},     // any other direction is horizontal
        {{a, b, c}, 1, 0, {c, b, a, b, c}, dol, gora}, // mirrored about the centre
        {{a, b, c}, 1, 1, {a, b, c}, dol, gora},
        {{a, b, c}, 1, 2, {a, b, c}, gora, dol}, // top anchor: top to bottom
        {{a}, 0, 0, {a, a}, lewo, prawo},        // one colour is used twice
        {{a}, 1, 0, {a, a, a}, dol, gora},
        {{a, QColor(), c}, 0, 0, {a, c}, lewo, prawo}, // unconvertible colours are left out
        {{}, 0, 0, {}, lewo, prawo},
    };
    for (const auto& p : przypadki) {
        TDOpcjeFali o;
        o.kierunek = p.kierunek;
        o.os = p.os;
        const WygladFali w = wygladFali(stylfali::fala, p.barwy, o, 1, std::nullopt);
        EXPECT_EQ(w.gradient, p.gradient) << p.kierunek << " " << p.os;
        EXPECT_EQ(w.od, p.od);
        EXPECT_EQ(w.doPunktu, p.doPunktu);
    }
}

TEST(Gradient, WidocznoscWarstwWedlugStylu) {
    struct Przypadek {
        int styl;
        double obrys, szczyty;
        bool tlo, siatka, maObrys, kapsle;
        double alfa;
    };
    // The obrys and szczyty options only take effect in styles that have the layer: slupki with
    // obrys 1 still has no outline, and led with szczyty 1 still has no caps.
    const Przypadek przypadki[] = {
        {stylfali::fala, 1, 1, false, false, true, false, 1},
        {stylfali::fala, 0, 1, false, false, false, false, 1},
        {stylfali::slupki, 1, 1, false, false, false, true, 1},
        {stylfali::slupki, 1, 0, false, false, false, false, 1},
        {stylfali::retro, 1, 1, true, false, false, true, 1},
        {stylfali::linia, 1, 1, false, false, false, false, 0.22},
        {stylfali::led, 1, 1, false, true, false, false, 1},
    };
    for (const auto& p : przypadki) {
        TDOpcjeFali o;
        o.obrys = p.obrys;
        o.szczyty = p.szczyty;
        const WygladFali w = wygladFali(p.styl, {a, b}, o, 0.4, std::nullopt);
        EXPECT_EQ(w.tlo, p.tlo) << p.styl;
        EXPECT_EQ(w.siatka, p.siatka) << p.styl;
        EXPECT_EQ(w.obrys, p.maObrys) << p.styl;
        EXPECT_EQ(w.kapsle, p.kapsle) << p.styl;
        EXPECT_DOUBLE_EQ(w.alfaMaski, p.alfa);
        // The opacity passed in comes back unchanged in every style, also in those whose tlo is
        // false.
        EXPECT_DOUBLE_EQ(w.kryciaTla, 0.4);
    }
}

TEST(Gradient, PoswiataISzczyty) {
    TDOpcjeFali o;
    EXPECT_FALSE(wygladFali(stylfali::fala, {a, b, c}, o, 1, std::nullopt).poswiata);
    o.poswiata = 1;
    const WygladFali w = wygladFali(stylfali::fala, {a, b, c}, o, 1, std::nullopt);
    EXPECT_TRUE(w.poswiata);
    EXPECT_EQ(w.akcent, b);
    EXPECT_EQ(w.barwaSzczytow, domyslnaBarwaSzczytow());
    EXPECT_EQ(wygladFali(stylfali::fala, {a}, o, 1, c).barwaSzczytow, c);
    // The glow radius: 2 points for low views, 0.07 of the height halved, at most 8.
    EXPECT_DOUBLE_EQ(promienPoswiaty(50), 2);
    // 120 * 0.07 is 8.4, halved 4.2, which lies between the limits. A height of 50 would give 1.75
    // and is raised to 2; 300 would give 10.5 and is cut to 8.
    EXPECT_DOUBLE_EQ(promienPoswiaty(120), 4.2);
    EXPECT_DOUBLE_EQ(promienPoswiaty(300), 8);
}

// From three colours up the accent is at index size / 2, so four colours give index 2, c. Two
// colours are the exception: they give the first, not index 1.
TEST(Akcent, SrodkowaLubPierwsza) {
    EXPECT_EQ(akcent({}), QColor(Qt::white));
    EXPECT_EQ(akcent({a}), a);
    EXPECT_EQ(akcent({a, b}), a);
    EXPECT_EQ(akcent({a, b, c}), b);
    EXPECT_EQ(akcent({a, b, c, d}), c);
    EXPECT_EQ(akcent({a, b, c, d, e}), c);
    // The list's accent is returned as it is; the view's is converted to sRGB.
    const QColor hsv = QColor::fromHsv(120, 255, 255);
    EXPECT_EQ(akcent({hsv}).spec(), QColor::Hsv);
    EXPECT_EQ(akcentWidoku({hsv}).spec(), QColor::Rgb);
    // An unconvertible colour is dropped, which leaves an empty list and so its white.
    EXPECT_EQ(akcentWidoku({QColor()}), QColor(Qt::white));
    EXPECT_EQ(akcentWidoku({}), QColor(Qt::white));
}
