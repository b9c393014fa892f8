/*
 * Pins the window rules as tables: the height after the wave is switched off or on, whether the
 * window shows, and the frame it gets at launch. The launch frames have y growing upward, so a y
 * of 40 lies near the bottom of the screen. The last case covers the conversion between that
 * system and Qt's, where y grows downward.
 */
#include "Tandorn/app/ZasadyOkna.h"
#include "Tandorn/app/EkranyQt.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace zasady_okna;

// With the wave off, 520 x 180 shrinks to 106 and a window under 150 high to 72, while large ones
// such as 680 x 300 and tall narrow ones such as 440 x 680 stay. With the wave back on, a kept
// height is used when it exceeds the present one. Otherwise a low window, such as 72 or 90, grows
// to 180 and one of 110 stays.
TEST(ZasadyOkna, HeightFollowsTheWave) {
    const struct {
        const char* nazwa;
        bool bezFali;
        QSizeF rozmiar;
        double zapisana;
        std::optional<double> nowa;
    } przypadki[] = {
        {"standard widget loses its wave", true, {520, 180}, 0, 106},
        {"low widget goes to one row", true, {420, 120}, 0, 72},
        {"just under 150", true, {520, 149.5}, 0, 72},
        {"150 is not low", true, {520, 150}, 0, 106},
        {"high and wide keeps", true, {680, 300}, 0, std::nullopt},
        {"full size keeps", true, {1000, 520}, 0, std::nullopt},
        {"tall and narrow keeps", true, {440, 680}, 0, std::nullopt},
        {"tall but not narrow enough", true, {460, 470}, 0, 106},
        {"250 high but narrow", true, {470, 250}, 0, 106},
        {"back on restores the kept height", false, {520, 106}, 180, 180},
        {"back on already high enough", false, {520, 200}, 180, std::nullopt},
        {"back on at the kept height", false, {520, 180}, 180, std::nullopt},
        {"back on, nothing kept, low", false, {520, 72}, 0, 180},
        {"back on, nothing kept, 110 high", false, {520, 110}, 0, std::nullopt},
        {"back on, kept height below the window", false, {520, 90}, 80, 180},
    };
    for (const auto& p : przypadki) {
        const ZmianaWysokosci z = poZmianieFali(p.bezFali, p.rozmiar, p.zapisana);
        EXPECT_EQ(z.nowa, p.nowa) << p.nazwa;
        // Switching off hands back the present height to be kept even when the window does not
        // change; switching on hands back nothing.
        EXPECT_EQ(z.zapamietaj, p.bezFali ? std::optional(p.rozmiar.height()) : std::nullopt)
            << p.nazwa;
    }
}

TEST(ZasadyOkna, ShowRule) {
    // widoczny, jestCoPokazac, pierwszaSesja -> shown
    const std::tuple<bool, bool, bool, bool> przypadki[] = {
        {false, true, true, false}, {true, false, false, false}, {true, true, false, true},
        {true, false, true, true},  {true, true, true, true},
    };
    // A window that is not to be visible stays hidden; otherwise either something to show or a
    // first session is enough.
    for (const auto& [widoczny, jest, pierwsza, wynik] : przypadki) {
        EXPECT_EQ(pokazac(widoczny, jest, pierwsza), wynik)
            << widoczny << " " << jest << " " << pierwsza;
    }
}

TEST(ZasadyOkna, FrameAtLaunch) {
    const QRectF lewy(0, 0, 1920, 1050);
    const QRectF prawy(1920, 100, 1280, 990);
    // The second member is the screen that takes frames with no usable place. There 536 is the
    // width 520 plus a gap of 16, and 416 is 400 plus 16. With no screen a width of 1440 is
    // assumed.
    const Ekrany dwa{{lewy, prawy}, lewy};
    const struct {
        const char* nazwa;
        std::optional<QRectF> zapisana;
        Ekrany ekrany;
        QRectF wynik;
    } przypadki[] = {
        {"none saved: default corner", std::nullopt, dwa, {1920 - 536, 40, 520, 180}},
        {"saved on the second screen", QRectF(2500, 300, 400, 120), dwa, {2500, 300, 400, 120}},
        {"partly on a screen moves fully onto it",
         QRectF(-100, -50, 520, 180),
         dwa,
         {0, 0, 520, 180}},
        {"off every screen keeps its size",
         QRectF(4000, 300, 400, 120),
         dwa,
         {1920 - 416, 40, 400, 120}},
        {"touching an edge only is off-screen",
         QRectF(-520, 0, 520, 180),
         dwa,
         {1920 - 536, 40, 520, 180}},
        {"no screen at all", std::nullopt, Ekrany{}, {1440 - 536, 40, 520, 180}},
        {"no screen, a saved frame",
         QRectF(10, 10, 300, 100),
         Ekrany{},
         {1440 - 316, 40, 300, 100}},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(ramkaStartowa(p.zapisana, p.ekrany), p.wynik) << p.nazwa;
    }
}

// Whatever was stored, the widget starts whole on one screen: no larger than
// that screen's visible frame, no smaller than its own minimum.
TEST(ZasadyOkna, FrameAtLaunchFitsTheScreenItLandsOn) {
    const QRectF hd(0, 0, 1920, 1050);
    const QRectF maly(0, 0, 800, 570);
    const QRectF prawy(1920, 100, 1280, 990);
    const Ekrany jeden{{hd}, hd};
    const Ekrany malyEkran{{maly}, maly};
    const Ekrany dwa{{hd, prawy}, hd};
    // Wins over the screen's size: 110 high on a screen of 100 gives y = 100 - 110 = -10, so the
    // top edge stays on the screen and the bottom runs past it.
    const QSizeF minimum(320, 110);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* nazwa;
        std::optional<QRectF> zapisana;
        Ekrany ekrany;
        QRectF wynik;
    } przypadki[] = {
        {"absurdly large", QRectF(0, 0, 100000, 100000), jeden, {0, 0, 1920, 1050}},
        {"full size from a 4K screen", QRectF(0, 0, 3840, 2100), jeden, {0, 0, 1920, 1050}},
        {"vertical from 1080p on 800 x 600: top edge on the screen",
         QRectF(300, 10, 440, 680),
         malyEkran,
         {300, 0, 440, 570}},
        {"full from 1080p on 800 x 600: left edge on the screen",
         QRectF(500, 300, 1000, 520),
         malyEkran,
         {0, 50, 800, 520}},
        {"past the top edge comes down", QRectF(100, 1000, 520, 180), jeden, {100, 870, 520, 180}},
        {"past the right edge comes left", QRectF(1700, 40, 520, 180), jeden, {1400, 40, 520, 180}},
        {"on both screens goes to the one it covers most",
         QRectF(1800, 400, 520, 180),
         dwa,
         {1920, 400, 520, 180}},
        {"wider than the second screen", QRectF(2000, 300, 3000, 200), dwa, {1920, 300, 1280, 200}},
        {"smaller than the minimum grows", QRectF(100, 100, 50, 20), jeden, {100, 100, 320, 110}},
        {"no height: default corner, the minimum height",
         QRectF(100, 100, 520, 0),
         jeden,
         {1920 - 536, 40, 520, 110}},
        {"minimum wins over a tiny screen",
         QRectF(0, 0, 520, 180),
         Ekrany{{QRectF(0, 0, 300, 100)}, QRectF(0, 0, 300, 100)},
         {0, -10, 320, 110}},
        {"far off and huge: default corner, screen size",
         QRectF(-300000, -300000, 100000, 100000),
         jeden,
         {0, 0, 1920, 1050}},
        {"not a number", QRectF(nan, 0, 520, 180), jeden, {1920 - 536, 40, 520, 180}},
        {"infinite size", QRectF(0, 0, inf, inf), jeden, {1920 - 536, 40, 520, 180}},
    };
    // The position is fitted using the clamped size: 1000 x 520 at (500, 300) on 800 x 570 becomes
    // 800 wide, so x falls to 0 and y to 570 - 520 = 50. Between two screens the larger covered
    // part decides: from x = 1800, a width of 520 has 120 on the first and 400 on the second.
    for (const auto& p : przypadki) {
        EXPECT_EQ(ramkaStartowa(p.zapisana, p.ekrany, minimum), p.wynik) << p.nazwa;
    }
}

TEST(ZasadyOkna, ScreenFramesFlipAgainstThePrimaryScreen) {
    const QRectF glowny(0, 0, 1920, 1080);
    // The top-left corner in Qt is the top-left corner of a frame whose bottom
    // is 1080 - h above the screen's bottom.
    EXPECT_EQ(ekrany_qt::zQt(QRectF(0, 0, 520, 180), glowny), QRectF(0, 900, 520, 180));
    EXPECT_EQ(ekrany_qt::doQt(QRectF(1384, 40, 520, 180), glowny), QRectF(1384, 860, 520, 180));
    // A second screen above and left of the primary one.
    const QRectF przesuniety(1280, 200, 1920, 1080);
    const QRectF r(100, -300, 300, 100);
    // The primary screen's bottom is at 200 + 1080 = 1280 in Qt and the frame's at -300 + 100 =
    // -200, so y is 1280 + 200 = 1480; x is 100 - 1280 = -1180.
    EXPECT_EQ(ekrany_qt::zQt(r, przesuniety), QRectF(-1180, 1480, 300, 100));
    EXPECT_EQ(ekrany_qt::doQt(ekrany_qt::zQt(r, przesuniety), przesuniety), r);
}

} // namespace
