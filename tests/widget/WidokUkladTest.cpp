/*
 * Builds the widget for each of six size and setting pairs and compares what its controls report
 * with the Uklad the widget holds. The expected frames and visibility come from that layout, so
 * these checks cover the step from layout to controls, while the table pins the mode and the size.
 * The picture is then sampled for transparent corners, and outside wave-only mode the texts and
 * slider values are compared with the reading set up before the widget was built.
 */
#include "Tandorn/widget/Etykieta.h"
#include "Tandorn/widget/PrzyciskPodpowiedzi.h"
#include "Tandorn/widget/PrzyciskWidzetu.h"
#include "Tandorn/widget/Suwak.h"
#include "Tandorn/widget/WidokObrazu.h"
#include "tests/widget/OpisUkladu.h"
#include "tests/widget/WidokFixture.h"

using namespace widzet;

namespace {

// nazwa serves both as the test's name suffix and as the name given to obraz; samaFala tells
// whether the setting is switched on before the widget is built.
struct Tryb6 {
    const char* nazwa;
    double W;
    double H;
    bool samaFala;
    TrybUkladu tryb;
};

// standard and samaFala share 520 x 180, so the setting alone makes the difference between them.
const Tryb6 tryby[] = {
    {"mini", 420, 120, false, TrybUkladu::mini},
    {"standard", 520, 180, false, TrybUkladu::standard},
    {"duzy", 680, 300, false, TrybUkladu::duzy},
    {"pelny", 1000, 520, false, TrybUkladu::pelny},
    {"pionowy", 440, 680, false, TrybUkladu::pionowy},
    {"samaFala", 520, 180, true, TrybUkladu::samaFala},
};

class WidokWKazdymTrybie : public WidokTest, public ::testing::WithParamInterface<Tryb6> {};

auto r(const QRectF& x) {
    return opis::r(x);
}

// A failed ASSERT leaves just this helper, so the caller goes on with its other checks. A
// poszerzenie of 3 moves the expected left edge 3 to the left and adds 6 to the width.
void oczekujNapisu(const Etykieta* e, const std::optional<Napis>& n, double poszerzenie) {
    ASSERT_EQ(!e->isHidden(), n.has_value());
    if (n) {
        EXPECT_EQ(r(e->ramka()), r(n->r.adjusted(-poszerzenie, 0, poszerzenie, 0)));
    }
}

TEST_P(WidokWKazdymTrybie, PlacesEveryElementWhereTheLayoutSaysAndDrawsIt) {
    const Tryb6& t = GetParam();
    if (t.samaFala) {
        ustawienia.setTryb(Tryb::samaFala);
    }
    zOdczytem();
    auto& w = zbuduj(t.W, t.H);
    const Uklad& u = w.uklad();
    ASSERT_EQ(u.tryb, t.tryb);
    EXPECT_EQ(u.W, t.W);
    EXPECT_EQ(u.H, t.H);

    const bool sama = t.tryb == TrybUkladu::samaFala;
    EXPECT_EQ(w.okladka()->isHidden(), sama);
    EXPECT_EQ(r(w.okladka()->ramka()), r(u.okl));
    if (!sama) {
        oczekujNapisu(w.tytul(), u.tytul, 0);
        oczekujNapisu(w.wykonawca(), u.wyk, 0);
    } else {
        // u.tytul is a plain Napis, which would convert to a filled optional and make the helper
        // demand a visible label, so the hidden state is checked directly.
        EXPECT_TRUE(w.tytul()->isHidden());
        EXPECT_TRUE(w.wykonawca()->isHidden());
    }
    oczekujNapisu(w.album(), u.album, 0);
    oczekujNapisu(w.czas(), u.czas, 3);
    oczekujNapisu(w.czasL(), u.czasL, 3);
    oczekujNapisu(w.czasP(), u.czasP, 3);
    EXPECT_EQ(w.pasek()->isHidden(), sama);
    // The control reaches 7 beyond the bar above and below, so its frame is 14 higher while
    // grubosc stays the bar's own height.
    EXPECT_EQ(r(w.pasek()->ramka()), r(u.pasek.adjusted(0, -7, 0, 7)));
    EXPECT_EQ(w.pasek()->grubosc(), u.pasek.height());
    EXPECT_EQ(w.glos()->isHidden(), !u.glos);
    if (u.glos) {
        EXPECT_EQ(r(w.glos()->ramka()), r(u.glos->adjusted(0, -7, 0, 7)));
        EXPECT_EQ(w.ikonaGlosu()->geometry().x(), static_cast<int>(u.glosIkonaX));
    }
    ASSERT_TRUE(u.fala);
    EXPECT_FALSE(w.fala()->isHidden());
    EXPECT_EQ(QRectF(w.fala()->geometry()), *u.fala);

    // Exactly the layout's buttons are shown, each at its frame with its look; the toolbar
    // of wave-only mode shows only while the pointer is over the widget.
    std::set<IdPrzycisku> pokazane;
    for (const PrzyciskUkladu& p : u.przyciski) {
        pokazane.insert(p.id);
        const PrzyciskWidzetu* b = w.przycisk(p.id);
        EXPECT_EQ(r(b->ramka()), r(p.r)) << nazwa(p.id);
        EXPECT_EQ(b->rodzaj(), p.rodzaj) << nazwa(p.id);
        EXPECT_EQ(b->isHidden(), sama) << nazwa(p.id);
    }
    for (IdPrzycisku id : wszystkiePrzyciski) {
        if (!pokazane.contains(id)) {
            EXPECT_TRUE(w.przycisk(id)->isHidden()) << nazwa(id);
        }
    }

    const QImage o = obraz(t.nazwa);
    // Rounded, transparent corners; the opaque dark background inside.
    EXPECT_EQ(o.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(o.pixelColor(o.width() - 1, o.height() - 1).alpha(), 0);
    EXPECT_EQ(o.pixelColor(o.width() / 2, 4).alpha(), 255);
    if (sama) {
        return; // nothing is read in wave-only mode
    }

    // The reading's texts and times; the title's markup characters are shown as they are.
    EXPECT_EQ(w.tytul()->tekst(), QStringLiteral("Harvest Moon <b>Live</b> & more"));
    EXPECT_EQ(w.wykonawca()->tekst(), QStringLiteral("Neil Young"));
    EXPECT_EQ(w.album()->tekst(), QStringLiteral("Unplugged (1993)"));
    EXPECT_EQ(w.czasL()->tekst(), QStringLiteral("1:01"));
    EXPECT_EQ(w.czasP()->tekst(), QStringLiteral("3:25"));
    EXPECT_EQ(w.czas()->tekst(),
              u.czasKrotki ? QStringLiteral("1:01") : QStringLiteral("1:01 / 3:25"));
    // 205 seconds is 3:25 and 61.9 is shown as 1:01, so the texts drop the fraction while the
    // slider keeps it: 61.9 / 205 is about 0.302.
    EXPECT_NEAR(w.pasek()->wartosc(), 61.9 / 205, 1e-9);
    EXPECT_NEAR(w.glos()->wartosc(), 0.7, 1e-9);
    EXPECT_FALSE(w.okladka()->obraz().isNull());
    EXPECT_EQ(w.tloOkladki()->isHidden(), !u.tlo);
}

INSTANTIATE_TEST_SUITE_P(Tryby, WidokWKazdymTrybie, ::testing::ValuesIn(tryby),
                         [](const auto& p) { return std::string(p.param.nazwa); });

} // namespace
