// End to end: the state object reads mpv in the Music role through the
// registry and the runner, and its commands reach the player.
#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/platform/OtwieranieAdresow.h"
#include "Tandorn/platform/PobieranieObrazow.h"
#include "Tandorn/platform/Uslugi.h"
#include "Tandorn/platform/Zegar.h"
#include "Tandorn/settings/Ustawienia.h"
#include "tests/mpris/Mpv.h"
#include "tests/nowplaying/AtrapaSilnika.h"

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
        dlaStanu = std::make_unique<UruchamiaczMpris>(rejestr->adresy());
        uslugi.emplace(Uslugi{zegarSystemu(), *rejestr, *dlaStanu, obrazy, adresy});
        magazyn =
            std::make_unique<MagazynUstawien>(katalog.filePath(QStringLiteral("ustawienia.json")));
        ustawienia = std::make_unique<Ustawienia>(*magazyn);
        stan = std::make_unique<Stan>(*ustawienia, silnik, *uslugi);
    }
    void TearDown() override {
        stan.reset();
        ustawienia.reset();
        magazyn.reset();
        dlaStanu.reset();
        Mpv::TearDown();
    }

    // Waits until the state publishes a Music reading for which `warunek` holds.
    bool czekajNaStan(const std::function<bool(const Odczyt&)>& warunek) {
        return QTest::qWaitFor(
            [&] {
                const auto& o = stan->odczyt();
                return o && o->zrodlo == Zrodlo::music && warunek(*o);
            },
            8000);
    }

    std::unique_ptr<UruchamiaczMpris> dlaStanu;
    PobieraczSieciowy obrazy;
    OtwieraczPulpitu adresy;
    std::optional<Uslugi> uslugi;
    AtrapaSilnika silnik;
    std::unique_ptr<MagazynUstawien> magazyn;
    std::unique_ptr<Ustawienia> ustawienia;
    std::unique_ptr<Stan> stan;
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
