// Which player holds the music role: the one that most recently started
// playing, else the first in name order; a change of holder reaches the state
// as the old player quitting and the new one launching.
#include "Tandorn/platform/mpris/RegulyNazw.h"
#include "tests/mpris/SrodowiskoMpris.h"
#include "tests/mpris/StanNaBusie.h"

#include <QDBusObjectPath>
#include <QTest>

#include <vector>

using namespace platforma;
using namespace platforma::mpris;

namespace {

// A browser tab sorts before both real players.
const QString karta = QStringLiteral("org.mpris.MediaPlayer2.chromium.instance7");
const QString elisa = QStringLiteral("org.mpris.MediaPlayer2.elisa");
const QString vlc = QStringLiteral("org.mpris.MediaPlayer2.vlc");
const QString spotify = QStringLiteral("org.mpris.MediaPlayer2.spotify");

enum class Zdarzenie { pojawia, znika, gra, pauza };

struct Krok {
    Zdarzenie zdarzenie;
    QString nazwa;
    QString adresowana; // the music role's holder afterwards
};

TEST(WyborNazw, RolaMusicIdzieDoOstatnioUruchomionegoOdtwarzania) {
    const std::vector<Krok> kroki{
        {Zdarzenie::pojawia, karta, karta},
        {Zdarzenie::pojawia, vlc, karta},
        {Zdarzenie::pojawia, elisa, karta},
        {Zdarzenie::pojawia, spotify, karta},
        {Zdarzenie::gra, spotify, karta},
        {Zdarzenie::pauza, karta, karta},
        {Zdarzenie::gra, vlc, vlc},
        {Zdarzenie::gra, elisa, elisa},
        // "Playing" again without a pause is no new start.
        {Zdarzenie::gra, vlc, elisa},
        {Zdarzenie::pauza, vlc, elisa},
        {Zdarzenie::gra, vlc, vlc},
        // A paused holder keeps the role until another starts.
        {Zdarzenie::pauza, vlc, vlc},
        // The holder leaves: the most recent other one that played.
        {Zdarzenie::znika, vlc, elisa},
        // None that played is left: name order.
        {Zdarzenie::znika, elisa, karta},
        // A name that comes back has no playback behind it.
        {Zdarzenie::pojawia, elisa, karta},
        {Zdarzenie::gra, QStringLiteral("org.mpris.MediaPlayer2.nieznany"), karta},
        {Zdarzenie::gra, elisa, elisa},
        {Zdarzenie::znika, karta, elisa},
        {Zdarzenie::znika, elisa, QString()},
    };
    WyborNazw wybor;
    QString poprzednia;
    for (std::size_t i = 0; i < kroki.size(); ++i) {
        const Krok& k = kroki[i];
        std::optional<Rola> zmieniona;
        switch (k.zdarzenie) {
        case Zdarzenie::pojawia:
            zmieniona = wybor.dodaj(k.nazwa);
            break;
        case Zdarzenie::znika:
            zmieniona = wybor.usun(k.nazwa);
            break;
        case Zdarzenie::gra:
        case Zdarzenie::pauza:
            zmieniona = wybor.stanOdtwarzania(k.nazwa, k.zdarzenie == Zdarzenie::gra);
            break;
        }
        EXPECT_EQ(wybor.adresowana(Rola::music), k.adresowana) << "step " << i;
        if (rolaNazwy(k.nazwa) == Rola::music) {
            const bool zmiana = k.adresowana != poprzednia;
            EXPECT_EQ(zmieniona, zmiana ? std::optional(Rola::music) : std::nullopt)
                << "step " << i;
        }
        poprzednia = k.adresowana;
        // The Spotify role stays with its name whatever plays.
        EXPECT_EQ(wybor.adresowana(Rola::spotify), wybor.zna(spotify) ? spotify : QString());
    }
}

// Found on the bus at start: the first in name order among the ones playing,
// else the first in name order; the ones that played are the fallbacks.
TEST(WyborNazw, OdtwarzaczeZastaneNaStarcie) {
    struct Przypadek {
        std::map<QString, bool> zastane;
        std::vector<QString> kolejniPoOdejsciu; // the holder each time the holder leaves
    };
    const std::vector<Przypadek> przypadki{
        {{{vlc, false}, {karta, false}, {elisa, false}}, {karta, elisa, vlc, QString()}},
        {{{karta, false}, {elisa, true}, {vlc, true}, {spotify, true}},
         {elisa, vlc, karta, QString()}},
        {{{karta, false}, {vlc, true}}, {vlc, karta, QString()}},
        {{{spotify, true}}, {QString()}},
    };
    for (std::size_t i = 0; i < przypadki.size(); ++i) {
        WyborNazw wybor;
        wybor.dodajZastane(przypadki[i].zastane);
        EXPECT_EQ(wybor.adresowana(Rola::spotify),
                  przypadki[i].zastane.count(spotify) > 0 ? spotify : QString())
            << "case " << i;
        for (const QString& oczekiwana : przypadki[i].kolejniPoOdejsciu) {
            ASSERT_EQ(wybor.adresowana(Rola::music), oczekiwana) << "case " << i;
            wybor.usun(oczekiwana);
        }
    }
}

QVariantMap odtwarzacz(const QString& tytul) {
    return {
        {QStringLiteral("PlaybackStatus"), QStringLiteral("Paused")},
        {QStringLiteral("Metadata"),
         QVariantMap{{QStringLiteral("mpris:trackid"),
                      QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/tandorn/1")))},
                     {QStringLiteral("xesam:title"), tytul}}},
    };
}

class RolaMusic : public SrodowiskoMpris {
protected:
    void SetUp() override {
        SrodowiskoMpris::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        pierwszyWKolejnosci = uruchom(karta, odtwarzacz(QStringLiteral("Karta")));
        pierwszy =
            std::make_unique<GospodarzOdtwarzacza>(elisa, odtwarzacz(QStringLiteral("Elisa")));
        drugi = std::make_unique<GospodarzOdtwarzacza>(vlc, odtwarzacz(QStringLiteral("VLC")));
        naBusie = std::make_unique<StanNaBusie>(*rejestr);
        // What the state is told about the music role, in order.
        for (auto [sygnal, znak] : {std::pair{&RejestrAplikacji::uruchomiona, '+'},
                                    std::pair{&RejestrAplikacji::zakonczona, '-'}}) {
            QObject::connect(rejestr.get(), sygnal, rejestr.get(),
                             [this, znak = znak](const QString& id) {
                                 if (id == QLatin1String(idMusic)) {
                                     zdarzenia.append(QLatin1Char(znak));
                                 }
                             });
        }
        ASSERT_TRUE(QTest::qWaitFor([this] { return zdarzenia == QLatin1String("++"); }, 5000));
        zdarzenia.clear();
    }
    void TearDown() override {
        naBusie.reset();
        drugi.reset();
        pierwszy.reset();
        pierwszyWKolejnosci.reset();
        SrodowiskoMpris::TearDown();
    }

    static void graj(GospodarzOdtwarzacza& gracz, const char* stan) {
        gracz.ustaw("PlaybackStatus", QString::fromLatin1(stan));
        gracz.wyslijZmianeWlasciwosci();
    }
    // Waits until the role's holder and the state's reading are the player's,
    // and returns what the state was told on the way.
    QString przejmuje(const QString& nazwa, const QString& tytul) {
        EXPECT_TRUE(czekajNaAdres(Rola::music, nazwa)) << nazwa.toStdString();
        EXPECT_TRUE(naBusie->czekajNaMusic([&](const Odczyt& o) { return o.tytul == tytul; }))
            << tytul.toStdString();
        QString wynik;
        std::swap(wynik, zdarzenia);
        return wynik;
    }

    std::unique_ptr<GospodarzOdtwarzacza> pierwszyWKolejnosci;
    std::unique_ptr<GospodarzOdtwarzacza> pierwszy;
    std::unique_ptr<GospodarzOdtwarzacza> drugi;
    std::unique_ptr<StanNaBusie> naBusie;
    QString zdarzenia;
};

TEST_F(RolaMusic, RolaIdzieZaOdtwarzaczemKtoryOstatnioZaczalGrac) {
    naBusie->stan().start();
    // None has played: the first in name order.
    EXPECT_EQ(przejmuje(karta, QStringLiteral("Karta")), QString());

    graj(*pierwszy, "Playing");
    EXPECT_EQ(przejmuje(elisa, QStringLiteral("Elisa")), QStringLiteral("-+"));
    EXPECT_TRUE(naBusie->czekajNaMusic([](const Odczyt& o) { return o.gra; }));

    // Both play; the one that started last holds the role.
    graj(*drugi, "Playing");
    EXPECT_EQ(przejmuje(vlc, QStringLiteral("VLC")), QStringLiteral("-+"));

    graj(*pierwszy, "Paused");
    graj(*pierwszy, "Playing");
    EXPECT_EQ(przejmuje(elisa, QStringLiteral("Elisa")), QStringLiteral("-+"));

    // The holder quits: the other one that played, not the first in name order.
    pierwszy.reset();
    EXPECT_EQ(przejmuje(vlc, QStringLiteral("VLC")), QStringLiteral("-+"));
    EXPECT_TRUE(rejestr->dziala(QString::fromLatin1(idMusic)));
}

// A player already playing when the registry starts holds the role from the
// start, though another sorts first.
TEST_F(RolaMusic, GrajacyNaStarcieMaRole) {
    graj(*drugi, "Playing");
    ASSERT_TRUE(czekajNaAdres(Rola::music, vlc));
    RejestrMpris nowy(QDBusConnection::sessionBus());
    ASSERT_TRUE(QTest::qWaitFor([&] { return nowy.gotowy(); }, 5000));
    EXPECT_EQ(nowy.adresy()->nazwa(Rola::music), vlc);
}

} // namespace
