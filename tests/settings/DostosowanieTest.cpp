/*
 * Tests the per-style option overrides kept by Ustawienia, from setting and resetting them to
 * loading them from the store and showing them as text. Values set through ustaw are checked
 * against the option's range and style, kept in a map of style to option to number, written to the
 * store and announced. czysteZmiany applies the same kind of filter to stored data, which may hold
 * anything. The fixture counts announcements and compares the map in memory with what was stored.
 */
#include "MagazynTymczasowy.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

namespace {

namespace K = KluczeUstawien;

// The lookup result is dereferenced unchecked, so the id must name an existing option.
const OpcjaDostosowania& opcja(const char* id) {
    return *Konfig::opcja(QLatin1String(id));
}

// Fixture with a fresh store and a running Ustawienia for each test. The counter is connected in
// SetUp, after uruchom has returned, so announcements made while loading are not counted.
class DostosowanieTest : public ::testing::Test {
protected:
    // Counts announcements and checks each ustaw/przywroc stored the map it left in memory.
    void SetUp() override {
        QObject::connect(&u, &Ustawienia::objectWillChange, [this] { ++ogloszenia; });
    }
    void oczekujZapisu() {
        EXPECT_EQ(u.d().objectForKey(K::dostosowanie), QVariant(doZapisu(u.dostosowanie())));
    }

    // Must stay declared before u, which is bound to the result of m.uruchom() during member
    // initialization.
    MagazynTymczasowy m;
    Ustawienia& u = m.uruchom();
    int ogloszenia = 0;
};

// The option przerwa has a default of 1 for bars but none for wave, so wave falls through to 0.
// Overriding it for bars leaves retro at its own default.
TEST_F(DostosowanieTest, ValueInEffectIsOverrideThenDefaultThenZero) {
    EXPECT_EQ(u.wartosc(opcja("przerwa"), Styl::wave), 0.0);
    EXPECT_EQ(u.wartosc(opcja("przerwa"), Styl::bars), 1.0);
    EXPECT_EQ(u.wartosc(opcja("os"), Styl::led), 1.0);
    EXPECT_EQ(u.wartosc(opcja("gestosc"), Styl::none), 0.0);
    u.ustaw(opcja("przerwa"), Styl::bars, 1.5);
    EXPECT_EQ(u.wartosc(opcja("przerwa"), Styl::bars), 1.5);
    EXPECT_EQ(u.wartosc(opcja("przerwa"), Styl::retro), 1.0);
}

TEST_F(DostosowanieTest, UstawStoresOnlyAcceptableValues) {
    // A NaN compares false with both bounds, so a check that only looks for values below the
    // minimum or above the maximum would let it through.
    const double nieskonczonosc = std::numeric_limits<double>::infinity();
    const struct {
        const char* opcja;
        Styl styl;
        double v;
        bool przyjeta;
    } przypadki[] = {
        {"gestosc", Styl::wave, 2.0000000005, true}, // inside the tolerance, not clamped
        {"gestosc", Styl::wave, 2.05, false},
        {"gestosc", Styl::wave, 0.4, false},
        {"gestosc", Styl::wave, 0.4999999995, true},
        {"przerwa", Styl::bars, 0.0, true},  // this slider starts at 0
        {"przerwa", Styl::wave, 1.5, false}, // no default for wave
        {"opadanie", Styl::bars, 2.0, false},
        {"opadanie", Styl::bars, 2.5, true},
        {"os", Styl::line, 2, true},
        {"os", Styl::line, 1.5, false},
        {"szczyty", Styl::bars, 0.5, false},
        {"szczyty", Styl::bars, 1, true},
        {"obrys", Styl::bars, 0, false}, // applies only to wave
        {"obrys", Styl::wave, 0, true},
        {"gestosc", Styl::none, 1.5, false},
        {"poswiata", Styl::none, 1, false},
        {"czulosc", Styl::led, nieskonczonosc, false},
        {"czulosc", Styl::led, std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(testing::Message()
                     << p.opcja << " " << tekstWartosci(p.styl).toStdString() << " " << p.v);
        // Each case starts without overrides for its style. przywroc announces too, so the counter
        // is cleared after it, not before.
        u.przywroc(p.styl);
        ogloszenia = 0;
        u.ustaw(opcja(p.opcja), p.styl, p.v);
        if (p.przyjeta) {
            EXPECT_EQ(ogloszenia, 1);
            // The exact comparison shows that an accepted value is kept as given: 2.0000000005 is
            // not rounded to 2.
            EXPECT_EQ(u.dostosowanie().value(tekstWartosci(p.styl)).value(QLatin1String(p.opcja)),
                      p.v);
            oczekujZapisu();
        } else {
            // A rejected value is dropped silently, leaving neither an announcement nor an
            // override.
            EXPECT_EQ(ogloszenia, 0);
            EXPECT_FALSE(u.zmienione(p.styl));
        }
    }
}

TEST_F(DostosowanieTest, AValueBackAtItsDefaultRemovesTheOverrideAndTheEmptyStyle) {
    u.ustaw(opcja("gestosc"), Styl::wave, 1.5);
    EXPECT_TRUE(u.zmienione(Styl::wave));
    ogloszenia = 0;
    u.ustaw(opcja("gestosc"), Styl::wave, 1.0);
    EXPECT_FALSE(u.zmienione(Styl::wave));
    // With its last override gone the style's key must go as well, so the map never keeps an empty
    // entry for wave.
    EXPECT_FALSE(u.dostosowanie().contains(QStringLiteral("wave")));
    EXPECT_EQ(ogloszenia, 1);
    oczekujZapisu();

    // Setting a default that is not stored changes nothing but is still announced and stored.
    ogloszenia = 0;
    u.ustaw(opcja("gestosc"), Styl::wave, 1.0);
    EXPECT_EQ(ogloszenia, 1);
    EXPECT_TRUE(u.dostosowanie().isEmpty());
}

TEST_F(DostosowanieTest, OtherOverridesOfTheStyleStay) {
    u.ustaw(opcja("gestosc"), Styl::bars, 1.5);
    u.ustaw(opcja("szczyty"), Styl::bars, 1);
    u.ustaw(opcja("gestosc"), Styl::led, 0.5);
    // Returning gestosc to its default removes that one entry. The szczyty override of bars and
    // the gestosc override of led must survive.
    u.ustaw(opcja("gestosc"), Styl::bars, 1.0);
    EXPECT_EQ(u.dostosowanie(),
              (Dostosowanie{{"bars", {{"szczyty", 1}}}, {"led", {{"gestosc", 0.5}}}}));
}

TEST_F(DostosowanieTest, PrzywrocDropsOneStyleAndAlwaysAnnounces) {
    u.ustaw(opcja("gestosc"), Styl::bars, 1.5);
    u.ustaw(opcja("gestosc"), Styl::retro, 1.5);
    ogloszenia = 0;
    u.przywroc(Styl::bars);
    EXPECT_FALSE(u.zmienione(Styl::bars));
    EXPECT_TRUE(u.zmienione(Styl::retro));
    EXPECT_EQ(ogloszenia, 1);
    oczekujZapisu();

    // With the stored key deleted, oczekujZapisu can pass only if przywroc writes again, even
    // though led has nothing to drop. The override of retro is still in memory, so the expected
    // map is not empty.
    u.d().removeObjectForKey(K::dostosowanie);
    u.przywroc(Styl::led); // nothing to drop
    EXPECT_EQ(ogloszenia, 2);
    oczekujZapisu();
}

// Only przerwa at 1.5 survives. In bars, gestosc equals its default, obrys belongs to wave and
// nieznana is no option. The other entries fall out whole: none has no options, nie-styl is no
// style, and wave holds a number where a map is needed.
TEST(CzysteZmiany, KeepsOnlyValidNonDefaultOverridesOfStylesWithOptions) {
    const QVariantMap zapisane{
        {"bars", QVariantMap{{"gestosc", 1.0}, {"przerwa", 1.5}, {"obrys", 0}, {"nieznana", 3}}},
        {"none", QVariantMap{{"gestosc", 2}}},
        {"nie-styl", QVariantMap{{"gestosc", 1.5}}},
        {"wave", 5},
    };
    EXPECT_EQ(czysteZmiany(zapisane), (Dostosowanie{{"bars", {{"przerwa", 1.5}}}}));
}

TEST(CzysteZmiany, RejectsValuesThatAreNoValidNumbers) {
    // Types are checked strictly: the text "1.5" is not parsed and false does not count as 0,
    // while an integer 3 is as good as 3.0. A style left with no valid override disappears, so
    // most rejected cases expect an empty map.
    const struct {
        const char* opis;
        QVariantMap zapisane;
        Dostosowanie oczekiwane;
    } przypadki[] = {
        {"text", {{"wave", QVariantMap{{"gestosc", "1.5"}}}}, {}},
        {"Boolean toggle", {{"wave", QVariantMap{{"obrys", false}}}}, {}},
        {"out of range", {{"line", QVariantMap{{"grubosc", 6.5}}}}, {}},
        {"not a choice", {{"retro", QVariantMap{{"opadanie", 2}}}}, {}},
        {"toggle 0.5", {{"led", QVariantMap{{"szczyty", 0.5}}}}, {}},
        {"not a number", {{"led", QVariantMap{{"czulosc", std::nan("")}}}}, {}},
        {"an array", {{"led", QVariantMap{{"czulosc", QVariantList{1.5}}}}}, {}},
        {"all at default", {{"led", QVariantMap{{"czulosc", 1}, {"szczyty", 1}}}}, {}},
        {"valid",
         {{"led", QVariantMap{{"czulosc", 0.7}, {"szczyty", 0}}}},
         {{"led", {{"czulosc", 0.7}, {"szczyty", 0}}}}},
        {"whole number as integer",
         {{"line", QVariantMap{{"grubosc", 3}}}},
         {{"line", {{"grubosc", 3}}}}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        EXPECT_EQ(czysteZmiany(p.zapisane), p.oczekiwane);
    }
    EXPECT_TRUE(czysteZmiany(std::nullopt).isEmpty());
}

TEST(CzysteZmiany, AppliesAtLoadingWithoutWritingBack) {
    MagazynTymczasowy m;
    const QVariantMap zapisane{{"bars", QVariantMap{{"gestosc", 1.0}, {"przerwa", 1.5}}}};
    // Must be written before uruchom, which reads the settings.
    m.zapisz(K::dostosowanie, zapisane);
    Ustawienia& u = m.uruchom();
    EXPECT_EQ(u.dostosowanie(), (Dostosowanie{{"bars", {{"przerwa", 1.5}}}}));
    // The store still holds the redundant gestosc of 1.0, so the filtering on load touched only
    // the map in memory.
    EXPECT_EQ(u.d().dictionaryForKey(K::dostosowanie), zapisane);
}

// Percentages are rounded to whole numbers, with halves going up: 0.125 is 12.5 percent and shows
// as 13%. Pixel values keep one decimal even when whole, and their decimal separator follows the
// default locale, a point in English and a comma in Polish.
TEST(OpcjaTekst, PercentOrOneDecimalWithUnit) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(opcja("gestosc").tekst(1.2), QStringLiteral("120%"));
    EXPECT_EQ(opcja("gestosc").tekst(1.234), QStringLiteral("123%"));
    EXPECT_EQ(opcja("przerwa").tekst(0.125), QStringLiteral("13%"));
    EXPECT_EQ(opcja("przerwa").tekst(0), QStringLiteral("0%"));
    EXPECT_EQ(opcja("grubosc").tekst(2.5), QStringLiteral("2.5 px"));
    EXPECT_EQ(opcja("grubosc").tekst(3), QStringLiteral("3.0 px"));
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    EXPECT_EQ(opcja("grubosc").tekst(2.5), QStringLiteral("2,5 px"));
    EXPECT_EQ(opcja("gestosc").tekst(1.5), QStringLiteral("150%"));
    // The default locale is shared by the whole process, so it is put back for tests that run
    // later.
    QLocale::setDefault(QLocale::system());
}

} // namespace
