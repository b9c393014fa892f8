// A player that signals far more often than anyone listens: the state reads
// it a bounded number of times, and still shows its last state.
#include "tests/mpris/SrodowiskoMpris.h"
#include "tests/mpris/StanNaBusie.h"

#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <vector>

using namespace platforma;
using namespace platforma::mpris;

namespace {

const QString nazwa = QStringLiteral("org.mpris.MediaPlayer2.burza");

QVariantMap wlasciwosci(int utwor, const QString& okladka = {}) {
    QVariantMap metadane{
        {QStringLiteral("mpris:trackid"),
         QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/tandorn/utwor/%1").arg(utwor)))},
        {QStringLiteral("xesam:title"), QStringLiteral("Utwór %1").arg(utwor)},
        {QStringLiteral("mpris:length"), qlonglong(180'000'000)},
    };
    if (!okladka.isEmpty()) {
        metadane.insert(QStringLiteral("mpris:artUrl"), QUrl::fromLocalFile(okladka).toString());
    }
    return {{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")},
            {QStringLiteral("Metadata"), metadane}};
}

class Burza : public SrodowiskoMpris {
protected:
    void SetUp() override {
        SrodowiskoMpris::SetUp();
        if (!HasFatalFailure()) {
            naBusie = std::make_unique<StanNaBusie>(*rejestr);
        }
    }
    void TearDown() override {
        naBusie.reset();
        gracz.reset();
        SrodowiskoMpris::TearDown();
    }
    std::unique_ptr<StanNaBusie> naBusie;
    std::unique_ptr<GospodarzOdtwarzacza> gracz;
};

// The reads a storm of `sekundy` may cost: one at once, one per notification
// window (widening from the first to the longest while the storm lasts), one
// per 1 s poll, and one for the poll or read still going when it began.
int najwiecejOdczytow(double sekundy) {
    int okna = 0;
    double okno = Stan::kOknoPowiadomien;
    for (double t = 0; t < sekundy; t += okno) {
        ++okna;
        okno = std::min(2 * okno, Stan::kNajdluzszeOknoPowiadomien);
    }
    return 2 + okna + static_cast<int>(sekundy) + 1;
}

struct PrzypadekBurzy {
    const char* nazwa;
    int kroki;
    // Step n: the player makes track n current its own way.
    std::function<void(std::unique_ptr<GospodarzOdtwarzacza>&, int)> krok;
};

TEST_F(Burza, PlayerSignalsAreReadAtABoundedRateAndTheLastStateIsShown) {
    const std::vector<PrzypadekBurzy> przypadki{
        {"a new track with every signal", 300,
         [](std::unique_ptr<GospodarzOdtwarzacza>& g, int n) {
             g->ustaw("Metadata", wlasciwosci(n).value(QStringLiteral("Metadata")));
             g->wyslijZmianeWlasciwosci();
         }},
        {"the player leaves and comes back", 40,
         [](std::unique_ptr<GospodarzOdtwarzacza>& g, int n) {
             g.reset();
             g = std::make_unique<GospodarzOdtwarzacza>(nazwa, wlasciwosci(n));
         }},
    };
    Stan& stan = naBusie->stan();
    gracz = uruchom(nazwa, wlasciwosci(0));
    stan.start();
    ASSERT_TRUE(naBusie->czekajNaMusic([](const Odczyt& o) { return o.gra; }));
    int utwor = 0;
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stan.odtwarzacze().wToku(Zrodlo::music); }));
        const int przed = naBusie->odczyty();
        QElapsedTimer czas;
        czas.start();
        for (int i = 0; i < p.kroki; ++i) {
            p.krok(gracz, ++utwor);
            // Signals spaced as a busy player sends them, each answered before the next.
            QTest::qWait(4);
        }
        const QString ostatni = QStringLiteral("Utwór %1").arg(utwor);
        EXPECT_TRUE(naBusie->czekajNaMusic([&](const Odczyt& o) { return o.tytul == ostatni; }));
        const double sekundy = static_cast<double>(czas.elapsed()) / 1000.0;
        EXPECT_LE(naBusie->odczyty() - przed, najwiecejOdczytow(sekundy))
            << p.kroki << " steps in " << sekundy << " s";
    }
}

TEST_F(Burza, TracksSharingOneCoverFileLoadItAtABoundedRateAndDecodeItOnce) {
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("okladka.png"));
    QImage obraz(64, 64, QImage::Format_RGB32);
    obraz.fill(QColor(200, 40, 40));
    ASSERT_TRUE(obraz.save(plik));

    Stan& stan = naBusie->stan();
    gracz = uruchom(nazwa, wlasciwosci(0, plik));
    stan.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stan.okladka().has_value(); }, 8000));
    const qint64 pierwszy = stan.okladka()->cacheKey();
    const int przed = naBusie->okladki();
    QElapsedTimer czas;
    czas.start();
    constexpr int kroki = 150;
    for (int n = 1; n <= kroki; ++n) {
        gracz->ustaw("Metadata", wlasciwosci(n, plik).value(QStringLiteral("Metadata")));
        gracz->wyslijZmianeWlasciwosci();
        QTest::qWait(4);
    }
    const QString ostatni = QStringLiteral("Utwór %1").arg(kroki);
    ASSERT_TRUE(naBusie->czekajNaMusic([&](const Odczyt& o) { return o.tytul == ostatni; }));
    // Time for the last track's cover to be loaded too.
    QTest::qWait(static_cast<int>(3000 * Odtwarzacze::kOdstepOkladek));
    const double sekundy = static_cast<double>(czas.elapsed()) / 1000.0;
    // One load at once and one per spacing.
    EXPECT_LE(naBusie->okladki() - przed,
              2 + static_cast<int>(sekundy / Odtwarzacze::kOdstepOkladek))
        << kroki << " tracks in " << sekundy << " s";
    // The same file, unchanged: the picture decoded for the first track is the one shown.
    ASSERT_TRUE(stan.okladka());
    EXPECT_EQ(stan.okladka()->cacheKey(), pierwszy);
}

} // namespace
