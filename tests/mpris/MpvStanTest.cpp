// End to end: the state object reads mpv in the Music role through the
// registry and the runner, and its commands reach the player.
#include "tests/mpris/Mpv.h"
#include "tests/mpris/StanNaBusie.h"

#include <cmath>

using namespace platforma;
using namespace platforma::mpris;

namespace {

class MpvStan : public Mpv {
protected:
    void SetUp() override {
        Mpv::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The state's script thread gets a runner of its own; the test reads
        // the player back through the fixture's.
        naBusie = std::make_unique<StanNaBusie>(*rejestr);
        stan = &naBusie->stan();
    }
    void TearDown() override {
        naBusie.reset();
        Mpv::TearDown();
    }

    bool czekajNaStan(const std::function<bool(const Odczyt&)>& warunek) {
        return naBusie->czekajNaMusic(warunek);
    }

    std::unique_ptr<StanNaBusie> naBusie;
    Stan* stan = nullptr;
};

TEST_F(MpvStan, StanPokazujeMpvJakoMusicIGoSteruje) {
    stan->start();
    ASSERT_TRUE(czekajNaStan(
        [](const Odczyt& o) { return o.gra && o.tytul == QLatin1String("Sinus testowy"); }));
    const Odczyt odczyt = *stan->odczyt();
    EXPECT_EQ(odczyt.wykonawca, QStringLiteral("Tandorn"));
    EXPECT_EQ(odczyt.album, QStringLiteral("Próby"));
    EXPECT_NEAR(odczyt.dlugosc, 30.0, 0.05);
    EXPECT_TRUE(odczyt.okladkaURL.isEmpty());
    EXPECT_EQ(odczyt.glosnosc, 100);

    // Play/pause: the player pauses, and the state's next reading agrees.
    stan->polecenie(Polecenie::grajPauza());
    EXPECT_FALSE(stan->odczyt()->gra); // at once, before the player answers
    auto gracz = czekajNaOdczyt(
        [](const WartoscSkryptu& d) { return tekst(d, 1) == QLatin1String("paused"); });
    ASSERT_TRUE(gracz);
    EXPECT_EQ(tekst(*gracz, 1), QStringLiteral("paused"));
    stan->polecenie(Polecenie::grajPauza());
    gracz = czekajNaOdczyt(
        [](const WartoscSkryptu& d) { return tekst(d, 1) == QLatin1String("playing"); });
    EXPECT_EQ(tekst(*gracz, 1), QStringLiteral("playing"));
    EXPECT_TRUE(czekajNaStan([](const Odczyt& o) { return o.gra; }));

    // Seek.
    stan->polecenie(Polecenie::pozycja(20.0));
    gracz = czekajNaOdczyt([](const WartoscSkryptu& d) { return liczba(d, 8) >= 19.5; });
    EXPECT_NEAR(liczba(*gracz, 8), 20.0, 2.0);
    EXPECT_TRUE(czekajNaStan([](const Odczyt& o) {
        return std::abs(o.pozycjaTeraz(QDateTime::currentDateTimeUtc()) - 20.0) < 3.0;
    }));

    // Volume.
    stan->polecenie(Polecenie::glosnosc(40));
    gracz = czekajNaOdczyt(
        [](const WartoscSkryptu& d) { return d.descriptorAtIndex(11)->int32Value() == 40; });
    EXPECT_EQ(gracz->descriptorAtIndex(11)->int32Value(), 40);
    EXPECT_TRUE(czekajNaStan([](const Odczyt& o) { return o.glosnosc == 40; }));

    // The player quits: the state's reading goes at the next poll.
    mpv.terminate();
    ASSERT_TRUE(mpv.waitForFinished(5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !stan->odczyt(); }, 5000));
}

} // namespace
