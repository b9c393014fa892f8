/*
 * Checks how Ustawienia changes its properties and how the changes reach the file. The
 * parameterized tests assign one property at a time and compare the announcement, the value in the
 * object and the value in the store. The fixture tests cover equalizer steps, window geometry and
 * colours, and the last two cover the delayed write. Each test works on its own temporary store.
 * Calling uruchom() ends the previous run, which writes what is pending and destroys the old
 * settings object, so references taken before that call must not be used after it.
 */
#include "MagazynTymczasowy.h"

#include "Tandorn/platform/TekstGeometrii.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

namespace K = KluczeUstawien;

// Counts the announcements and what the property held when each was made.
class Nasluch {
public:
    // The settings object is the context of the connection, so the connection ends with that
    // object and not with the listener. The lambda uses the listener, which therefore has to be
    // alive for any announcement made after it is created.
    Nasluch(Ustawienia& u, QString klucz) : u_(u), klucz_(std::move(klucz)) {
        QObject::connect(&u, &Ustawienia::objectWillChange, &u,
                         [this] { przed_.append(formaZapisu(u_, klucz_)); });
    }
    const QVariantList& przed() const { return przed_; }

private:
    Ustawienia& u_;
    QString klucz_;
    QVariantList przed_;
};

// One assignment through a setter. The value in zapisane is the stored form that both the object
// and the store must show afterwards.
struct Przypisanie {
    const char* opis;
    QString klucz;
    std::function<void(Ustawienia&)> przypisz;
    QVariant zapisane;
};

// Found by GoogleTest through the argument's type; it names the failing case by its label, since a
// std::function has no readable form.
void PrintTo(const Przypisanie& p, std::ostream* os) {
    *os << p.opis;
}

class Zapis : public ::testing::TestWithParam<Przypisanie> {};

TEST_P(Zapis, AnnouncesBeforeTheValueIsInPlaceThenStores) {
    MagazynTymczasowy m;
    Ustawienia& u = m.uruchom();
    // Stored gains, so that the preset id is not reset with absent gains at the next start.
    u.setKorektorDb(u.korektorDb());
    // Read before the assignment, as this is what the listener must see during the announcement.
    const QVariant dawna = formaZapisu(u, GetParam().klucz);
    Nasluch nasluch(u, GetParam().klucz);

    GetParam().przypisz(u);
    // One comparison proves two things: there was a single announcement, and the property still
    // held its old value when it came. A setter that stored first would put the new value in the
    // list.
    EXPECT_EQ(nasluch.przed(), QVariantList{dawna});
    EXPECT_EQ(formaZapisu(u, GetParam().klucz), GetParam().zapisane);
    EXPECT_EQ(u.d().objectForKey(GetParam().klucz), GetParam().zapisane);
    // The value is on disk: the next start reads it back.
    EXPECT_EQ(formaZapisu(m.uruchom(), GetParam().klucz), GetParam().zapisane);
}

TEST_P(Zapis, AnEqualValueStillAnnouncesAndStores) {
    MagazynTymczasowy m;
    Ustawienia& u = m.uruchom();
    // Assigned before the listener exists, so that only the second assignment is counted.
    GetParam().przypisz(u);
    // Something else overwrote the key; assigning the same value writes it again.
    u.d().setString(QStringLiteral("obce"), GetParam().klucz);
    Nasluch nasluch(u, GetParam().klucz);
    GetParam().przypisz(u);
    // Setters do not skip a value equal to the current one. With such a shortcut the count would
    // be 0 and the foreign text would stay in the store.
    EXPECT_EQ(nasluch.przed().size(), 1);
    EXPECT_EQ(u.d().objectForKey(GetParam().klucz), GetParam().zapisane);
}

// Each row assigns something other than the start-up default, for example "led" against "wave" or
// 0.8 against 0.55, so a setter that did nothing would fail. A new published property needs a row
// here and a branch in formaZapisu(), which gives an invalid QVariant for a key it does not know.
INSTANTIATE_TEST_SUITE_P(
    Wlasciwosci, Zapis,
    ::testing::Values(
        Przypisanie{"styl", K::styl, [](Ustawienia& u) { u.setStyl(Styl::led); }, "led"},
        Przypisanie{"paleta", K::paleta, [](Ustawienia& u) { u.setPaleta("ocean"); }, "ocean"},
        Przypisanie{"tryb", K::tryb, [](Ustawienia& u) { u.setTryb(Tryb::samaFala); }, "samaFala"},
        Przypisanie{"przygaszanie", K::przygaszanie,
                    [](Ustawienia& u) { u.setPrzygaszanie(Przygaszanie::nigdy); }, "nigdy"},
        Przypisanie{"silaPrzygaszenia", K::silaPrzygaszenia,
                    [](Ustawienia& u) { u.setSilaPrzygaszenia(0.8); }, 0.8},
        Przypisanie{"napisUtworu", K::napisUtworu, [](Ustawienia& u) { u.setNapisUtworu(false); },
                    false},
        Przypisanie{"widoczny", K::widoczny, [](Ustawienia& u) { u.setWidoczny(false); }, false},
        Przypisanie{"dostosowanie", K::dostosowanie,
                    [](Ustawienia& u) {
                        // The outer key is the style and the inner one the option id; the stored
                        // form keeps the same nesting.
                        u.setDostosowanie({{"bars", {{"przerwa", 1.5}}}});
                    },
                    QVariantMap{{"bars", QVariantMap{{"przerwa", 1.5}}}}},
        Przypisanie{
            "barwyWlasne", K::barwyWlasne,
            [](Ustawienia& u) {
                // QVariant compares numbers by value across int and double, so the expected lists
                // can be written with plain whole numbers.
                u.setBarwyWlasne({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
            },
            QVariantList{QVariantList{1, 2, 3}, QVariantList{4, 5, 6}, QVariantList{7, 8, 9}}},
        Przypisanie{"stylPaska", K::stylPaska, [](Ustawienia& u) { u.setStylPaska("none"); },
                    "none"},
        Przypisanie{"barwyPaska", K::barwyPaska,
                    [](Ustawienia& u) { u.setBarwyPaska(BarwyPaska::jednobarwna); }, "jednobarwna"},
        Przypisanie{"szerokoscPaska", K::szerokoscPaska,
                    [](Ustawienia& u) { u.setSzerokoscPaska(SzerokoscPaska::waska); }, "waska"},
        Przypisanie{"korektor", K::korektor, [](Ustawienia& u) { u.setKorektor(true); }, true},
        Przypisanie{"korektorDb", K::korektorDb,
                    [](Ustawienia& u) {
                        // Eleven gains, among them a negative one and one with a fraction, so a
                        // lost sign or a cut to whole numbers would show.
                        u.setKorektorDb({-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10.5});
                    },
                    QVariantList{-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10.5}},
        Przypisanie{"korektorUstawienie", K::korektorUstawienie,
                    [](Ustawienia& u) { u.setKorektorUstawienie("rock"); }, "rock"}));

class UstawieniaTest : public ::testing::Test {
protected:
    MagazynTymczasowy m;
    // Must stay below m: members are initialized in the order of declaration, and this one calls
    // into m.
    Ustawienia& u = m.uruchom();
};

TEST_F(UstawieniaTest, UstawPasmoSnapsToHalfDecibelsAndMarksTheGainsAsOwn) {
    u.setKorektorUstawienie(QStringLiteral("rock"));
    int ogloszenia = 0;
    QObject::connect(&u, &Ustawienia::objectWillChange, [&] { ++ogloszenia; });

    // Snapping works on doubled values: 2.26 * 2 = 4.52 rounds to 5, and 5 / 2 gives 2.5.
    u.ustawPasmo(3, 2.26);
    EXPECT_EQ(u.korektorDb()[3], 2.5);
    EXPECT_EQ(u.korektorUstawienie(), QStringLiteral("wlasne"));
    EXPECT_EQ(ogloszenia, 2) << "the gains, then the preset id";
    EXPECT_EQ(u.d().stringForKey(K::korektorUstawienie), QStringLiteral("wlasne"));
    EXPECT_EQ(u.d().arrayForKey(K::korektorDb)->at(3).toDouble(), 2.5);

    // 2.6 snaps to the gain already there: nothing happens.
    u.setKorektorUstawienie(QStringLiteral("rock"));
    // Assigning the preset id is itself announced, so the count starts again here. It leaves the
    // gains alone, and band 3 still holds 2.5 for the next call.
    ogloszenia = 0;
    u.ustawPasmo(3, 2.6);
    EXPECT_EQ(ogloszenia, 0);
    EXPECT_EQ(u.korektorUstawienie(), QStringLiteral("rock"));
}

TEST_F(UstawieniaTest, UstawPasmoClampsAndIgnoresBadInput) {
    // The rows share one settings object and run in order. A row that expects a value has to
    // differ from what the band then holds, or nothing would be announced: band 5 goes from 0 to
    // 1.5 and then to -1.5. For the halves, 1.25 * 2 = 2.5 rounds to 3, which gives 1.5. Infinity
    // is clamped to 12 like any large value, while NaN is refused.
    const struct {
        int indeks;
        double wartosc;
        std::optional<double> oczekiwana; // nothing: no change at all
    } przypadki[] = {
        {0, 30, 12},
        {10, -30, -12},
        {5, 1.25, 1.5}, // halves away from zero
        {5, -1.25, -1.5},
        {1, std::numeric_limits<double>::infinity(), 12},
        {11, 1, std::nullopt},
        {-1, 1, std::nullopt},
        {2, std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {4, 0.2, std::nullopt}, // snaps to the 0 already there
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.indeks << " " << p.wartosc);
        const QList<double> przed = u.korektorDb();
        int ogloszenia = 0;
        auto polaczenie =
            QObject::connect(&u, &Ustawienia::objectWillChange, [&] { ++ogloszenia; });
        u.ustawPasmo(p.indeks, p.wartosc);
        // The lambda refers to this round's counter, so the connection has to end before the
        // counter does; otherwise the next round would write to a dead variable.
        QObject::disconnect(polaczenie);
        if (p.oczekiwana) {
            EXPECT_EQ(u.korektorDb()[p.indeks], *p.oczekiwana);
            // Two in each changing row, even when the preset id is already "wlasne", because
            // assigning an equal value is announced too.
            EXPECT_EQ(ogloszenia, 2);
        } else {
            EXPECT_EQ(u.korektorDb(), przed);
            EXPECT_EQ(ogloszenia, 0);
        }
    }
}

TEST_F(UstawieniaTest, SavedFrameAndPreviousSize) {
    const struct {
        const char* opis;
        QVariant ramka;
        std::optional<QRectF> oczekiwana;
    } ramki[] = {
        {"absent", QVariant(), std::nullopt},
        {"valid", QStringLiteral("{{100, 50}, {520, 180}}"), QRectF(100, 50, 520, 180)},
        {"width 0", QStringLiteral("{{100, 50}, {0, 180}}"), std::nullopt},
        {"negative width", QStringLiteral("{{100, 50}, {-5, 180}}"), std::nullopt},
        {"unreadable", QStringLiteral("duże okno"), std::nullopt},
        {"a number", 520, std::nullopt},
    };
    for (const auto& p : ramki) {
        SCOPED_TRACE(p.opis);
        // Goes straight to the store, past the settings object. The getter sees it without a
        // restart, so the frame is read from the store on each call and not kept from loading.
        u.d().setObject(p.ramka, K::ramka);
        EXPECT_EQ(u.ramka(), p.oczekiwana);
    }
    const struct {
        const char* opis;
        QVariant rozmiar;
        std::optional<QSizeF> oczekiwany;
    } rozmiary[] = {
        {"absent", QVariant(), std::nullopt},
        {"valid", QStringLiteral("{520, 180}"), QSizeF(520, 180)},
        {"zero height still counts", QStringLiteral("{520, 0}"), QSizeF(520, 0)},
        {"width 0", QStringLiteral("{0, 180}"), std::nullopt},
        {"unreadable", QStringLiteral("520x180"), std::nullopt},
    };
    // The width alone decides whether a readable size counts: {520, 0} is accepted and {0, 180} is
    // not.
    for (const auto& p : rozmiary) {
        SCOPED_TRACE(p.opis);
        u.d().setObject(p.rozmiar, K::poprzedniRozmiar);
        EXPECT_EQ(u.poprzedniRozmiar(), p.oczekiwany);
    }
    // What the shell writes reads back.
    u.d().setString(platforma::tekstProstokata(QRectF(-200, 30.5, 680, 300)), K::ramka);
    // A negative origin, as on a screen left of the main one, and a half point must both survive
    // the trip through text.
    EXPECT_EQ(u.ramka(), QRectF(-200, 30.5, 680, 300));
}

TEST_F(UstawieniaTest, HeightWithTheWaveIsStoredAsANumberOrZero) {
    int ogloszenia = 0;
    QObject::connect(&u, &Ustawienia::objectWillChange, [&] { ++ogloszenia; });
    u.setWysokoscZFala(180.5);
    EXPECT_EQ(u.d().doubleForKey(K::wysokoscZFala), 180.5);
    u.setWysokoscZFala(std::nullopt);
    // No height is stored as the integer 0; the key is not removed.
    EXPECT_EQ(u.d().objectForKey(K::wysokoscZFala), QVariant::fromValue(0LL));
    EXPECT_EQ(ogloszenia, 0) << "geometry is no published property";
}

TEST_F(UstawieniaTest, CustomColoursAndTheSelectedPalette) {
    const QList<QColor> kolory = u.barwyWlasneKolory();
    ASSERT_EQ(kolory.size(), 3);
    // The default triples are the user palette's colours, rounded to whole numbers.
    for (qsizetype i = 0; i < 3; ++i) {
        // Rounding the triples costs a little: #2B59FF has a lightness of about 58.4, stored as
        // 58, which moves red from 0.169 to 0.16. That is within the 0.01 allowed.
        EXPECT_NEAR(kolory[i].redF(), Konfig::paletaWlasna().barwy[i].redF(), 0.01);
        EXPECT_NEAR(kolory[i].blueF(), Konfig::paletaWlasna().barwy[i].blueF(), 0.01);
    }
    // Hue in degrees, saturation and lightness in percent; at 100 and 50 the hues 0, 120 and 240
    // give the exact primaries.
    u.setBarwyWlasne({{0, 100, 50}, {120, 100, 50}, {240, 100, 50}});
    EXPECT_EQ(u.barwyWlasneKolory(), (QList<QColor>{Qt::red, Qt::green, Qt::blue}));

    // Ids are matched exactly, so an unknown id, an empty one and "Custom" with a capital all fall
    // back to "mint".
    const struct {
        const char* paleta;
        const char* oczekiwana;
        bool wlasna;
    } przypadki[] = {
        {"custom", "custom", true}, {"graphite", "graphite", false},
        {"cover", "cover", false},  {"nieznana", "mint", false},
        {"", "mint", false},        {"Custom", "mint", false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.paleta);
        u.setPaleta(QString::fromLatin1(p.paleta));
        EXPECT_EQ(u.paletaWybrana().id, QString::fromLatin1(p.oczekiwana));
        EXPECT_EQ(u.paletaWybrana().wlasna, p.wlasna);
        EXPECT_EQ(u.paleta(), QString::fromLatin1(p.paleta)) << "the stored id is not changed";
    }
    u.setPaleta(QStringLiteral("graphite"));
    // The same address as the table entry: a built-in palette is returned by reference, not
    // rebuilt.
    EXPECT_EQ(&u.paletaWybrana(), &Konfig::palety()[2]);
}

} // namespace

namespace {

// Dragging an equalizer slider: 40 steps of the same band, as the panel sends them.
void czterdziesciKrokow(Ustawienia& u) {
    // Runs from -11.5 at i = 1 to 8.0 at i = 40. Starting from a flat equalizer, each step differs
    // from the one before, so none of them is skipped as unchanged.
    for (int i = 1; i <= 40; ++i) {
        u.ustawPasmo(4, -12.0 + 0.5 * i);
    }
}

TEST(UstawieniaZapisWTle, FortyEqualizerStepsAreOneWrite) {
    MagazynTymczasowy m;
    Ustawienia& u = m.uruchom();
    czterdziesciKrokow(u);
    // Nothing is written on the main thread while the slider moves...
    EXPECT_EQ(m.magazyn().liczbaZapisow(), 0);
    EXPECT_TRUE(m.magazyn().czekaNaZapis());
    // ...and one write takes all of it once the steps stop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.magazyn().liczbaZapisow() == 1; }, 5000));
    // Waits longer than the delay of one write, so that a second write still on its way would be
    // counted below.
    QTest::qWait(platforma::MagazynUstawien::opoznienieZapisu + 100);
    EXPECT_EQ(m.magazyn().liczbaZapisow(), 1);
    EXPECT_FALSE(m.magazyn().czekaNaZapis());
    // A second store over the same file shows what is on disk, not what the first one holds in
    // memory.
    platforma::MagazynUstawien naDysku(m.sciezka());
    EXPECT_EQ(naDysku.arrayForKey(K::korektorDb)->at(4).toDouble(), 8.0);
    EXPECT_EQ(naDysku.stringForKey(K::korektorUstawienie), QStringLiteral("wlasne"));
}

TEST(UstawieniaZapisWTle, AnOrderlyQuitRightAfterTheStepsLosesNothing) {
    MagazynTymczasowy m;
    Ustawienia& u = m.uruchom();
    czterdziesciKrokow(u);
    // A change of another property joins the pending gains, so the write at the end has to carry
    // both.
    u.setStyl(Styl::led);
    // The next launch: the store of this one is destroyed first, with no time
    // for its timer, as at quit.
    Ustawienia& potem = m.uruchom();
    EXPECT_EQ(potem.korektorDb()[4], 8.0);
    EXPECT_EQ(potem.styl(), Styl::led);
}

} // namespace
