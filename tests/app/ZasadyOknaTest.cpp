#include "Tandorn/app/ZasadyOkna.h"
#include "Tandorn/app/EkranyQt.h"

#include <gtest/gtest.h>

namespace {

using namespace zasady_okna;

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
    for (const auto& [widoczny, jest, pierwsza, wynik] : przypadki) {
        EXPECT_EQ(pokazac(widoczny, jest, pierwsza), wynik)
            << widoczny << " " << jest << " " << pierwsza;
    }
}

TEST(ZasadyOkna, FrameAtLaunch) {
    const QRectF lewy(0, 0, 1920, 1050);
    const QRectF prawy(1920, 100, 1280, 990);
    const Ekrany dwa{{lewy, prawy}, lewy};
    const struct {
        const char* nazwa;
        std::optional<QRectF> zapisana;
        Ekrany ekrany;
        QRectF wynik;
    } przypadki[] = {
        {"none saved: default corner", std::nullopt, dwa, {1920 - 536, 40, 520, 180}},
        {"saved on the second screen", QRectF(2500, 300, 400, 120), dwa, {2500, 300, 400, 120}},
        {"partly on a screen", QRectF(-100, -50, 520, 180), dwa, {-100, -50, 520, 180}},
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

TEST(ZasadyOkna, ScreenFramesFlipAgainstThePrimaryScreen) {
    const QRectF glowny(0, 0, 1920, 1080);
    // The top-left corner in Qt is the top-left corner of a frame whose bottom
    // is 1080 - h above the screen's bottom.
    EXPECT_EQ(ekrany_qt::zQt(QRectF(0, 0, 520, 180), glowny), QRectF(0, 900, 520, 180));
    EXPECT_EQ(ekrany_qt::doQt(QRectF(1384, 40, 520, 180), glowny), QRectF(1384, 860, 520, 180));
    // A second screen above and left of the primary one.
    const QRectF przesuniety(1280, 200, 1920, 1080);
    const QRectF r(100, -300, 300, 100);
    EXPECT_EQ(ekrany_qt::zQt(r, przesuniety), QRectF(-1180, 1480, 300, 100));
    EXPECT_EQ(ekrany_qt::doQt(ekrany_qt::zQt(r, przesuniety), przesuniety), r);
}

} // namespace
