// The real thing: mpv with its MPRIS plugin plays a short generated file
// (null audio output), read and commanded in the Music role.
#include "tests/mpris/Mpv.h"
#include "Tandorn/platform/mpris/RozpoznanieSkryptu.h"

#include <QSignalSpy>

using namespace platforma;
using namespace platforma::mpris;

namespace {

TEST_F(Mpv, OdczytIPoleceniaDocierajaDoOdtwarzacza) {
    const QString music = QString::fromLatin1(idMusic);
    EXPECT_TRUE(rejestr->dziala(music));

    // mpv is on the bus before its file is loaded; the file's tags come a moment later.
    auto odczyt = czekajNaOdczyt([](const WartoscSkryptu& d) {
        return tekst(d, 1) == QLatin1String("playing") &&
               tekst(d, 3) == QLatin1String("Sinus testowy");
    });
    ASSERT_TRUE(odczyt);
    EXPECT_EQ(tekst(*odczyt, 1), QStringLiteral("playing"));
    EXPECT_FALSE(tekst(*odczyt, 2).isEmpty());
    EXPECT_EQ(tekst(*odczyt, 3), QStringLiteral("Sinus testowy"));
    EXPECT_EQ(tekst(*odczyt, 4), QStringLiteral("Tandorn"));
    EXPECT_EQ(tekst(*odczyt, 5), QStringLiteral("Próby"));
    EXPECT_EQ(tekst(*odczyt, 6), QString());
    EXPECT_NEAR(liczba(*odczyt, 7), 30000.0, 50.0);
    EXPECT_GE(liczba(*odczyt, 8), 0.0);
    EXPECT_EQ(odczyt->descriptorAtIndex(11)->int32Value(), 100);

    // Play/pause, both ways.
    EXPECT_FALSE(wykonaj(polecenie(idMusic, QStringLiteral("playpause"))).blad);
    odczyt = czekajNaOdczyt(
        [](const WartoscSkryptu& d) { return tekst(d, 1) == QLatin1String("paused"); });
    ASSERT_TRUE(odczyt);
    EXPECT_EQ(tekst(*odczyt, 1), QStringLiteral("paused"));
    EXPECT_FALSE(wykonaj(polecenie(idMusic, QStringLiteral("playpause"))).blad);
    odczyt = czekajNaOdczyt(
        [](const WartoscSkryptu& d) { return tekst(d, 1) == QLatin1String("playing"); });
    EXPECT_EQ(tekst(*odczyt, 1), QStringLiteral("playing"));

    // Seek.
    EXPECT_FALSE(wykonaj(polecenie(idMusic, QStringLiteral("set player position to 20"))).blad);
    odczyt = czekajNaOdczyt([](const WartoscSkryptu& d) { return liczba(d, 8) >= 19.5; });
    EXPECT_NEAR(liczba(*odczyt, 8), 20.0, 2.0);

    // Volume.
    EXPECT_FALSE(wykonaj(polecenie(idMusic, QStringLiteral("set sound volume to 40"))).blad);
    odczyt = czekajNaOdczyt(
        [](const WartoscSkryptu& d) { return d.descriptorAtIndex(11)->int32Value() == 40; });
    EXPECT_EQ(odczyt->descriptorAtIndex(11)->int32Value(), 40);

    // Repeat.
    EXPECT_FALSE(wykonaj(polecenie(idMusic, QStringLiteral("set song repeat to all"))).blad);
    odczyt = czekajNaOdczyt(
        [](const WartoscSkryptu& d) { return d.descriptorAtIndex(10)->booleanValue(); });
    EXPECT_TRUE(odczyt->descriptorAtIndex(10)->booleanValue());

    // No artwork in the file: nothing to give.
    EXPECT_EQ(opisOdpowiedzi(wykonaj(skryptOkladkiMusic())), QStringLiteral("error -1728"));

    // Quitting is the registry's quit notification.
    QSignalSpy zakonczone(rejestr.get(), &RejestrAplikacji::zakonczona);
    mpv.terminate();
    ASSERT_TRUE(mpv.waitForFinished(5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rejestr->dziala(music); }, 5000));
    EXPECT_FALSE(zakonczone.isEmpty());
    EXPECT_EQ(opisOdpowiedzi(wykonaj(skryptOdczytu(Rola::music))), QStringLiteral("error -600"));
}

} // namespace
