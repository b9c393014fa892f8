/*
 * Checks what Ustawienia makes of the stored values at start-up. A case puts a value under its
 * key, writes it to the file, starts a new settings object over that file and compares the loaded
 * property in its stored form. The suites below group such cases by property. Gains and preset id
 * have a test class of their own, because bad gains also reset the id. Loading must leave the file
 * as it was: an invalid value is replaced in memory and stays stored until the property is
 * assigned.
 */
#include "MagazynTymczasowy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

namespace K = KluczeUstawien;

// Takes QVariants, so that a row can mix numbers with a text or a Boolean.
QVariantList liczby(std::initializer_list<QVariant> l) {
    return QVariantList(l);
}

// The flat gains, expected wherever the stored gains are missing or refused.
QVariantList zera() {
    return QVariantList(11, 0.0);
}

const QVariant kBrak; // the key is absent

// The value in zapisane goes into the store before the start; wczytane is what formaZapisu() must
// then give for the object.
struct Przypadek {
    const char* opis;
    QString klucz;
    QVariant zapisane;
    QVariant wczytane;
};

// Labels such as "absent" occur under several keys, so the key is printed first to tell the cases
// apart.
void PrintTo(const Przypadek& p, std::ostream* os) {
    *os << p.klucz.toStdString() << ": " << p.opis;
}

class Wczytywanie : public ::testing::TestWithParam<Przypadek> {};

TEST_P(Wczytywanie, ReplacesWhatIsMissingOrInvalidByTheDefault) {
    MagazynTymczasowy m;
    m.zapisz(GetParam().klucz, GetParam().zapisane);
    // Reading the file also forces the write, so the value is on disk before the restart, and the
    // bytes serve as the reference for the last check.
    const QByteArray przed = m.plik();
    Ustawienia& u = m.uruchom();
    // Asks the object and not the store, since the store still holds the invalid value.
    EXPECT_EQ(formaZapisu(u, GetParam().klucz), GetParam().wczytane);
    // Nothing is written back: a replaced value stays replaced only in memory.
    EXPECT_EQ(m.plik(), przed);
}

// Hue in degrees, then saturation and lightness in percent. The whole list replaces the stored
// one; a bad triple is not mended on its own.
const QVariantList kDomyslneBarwy{QVariantList{227, 100, 58}, QVariantList{275, 100, 65},
                                  QVariantList{332, 100, 65}};
// NaN compares false with any number, so a range check written as "below the minimum or above the
// maximum" would let it pass. The rows that use it demand that it is refused.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A style name has to match exactly: neither case nor a leading blank is forgiven, and the number
// 3 is not taken as a position in the enum. The name "none" is a valid style here and must not be
// treated as a missing value.
INSTANTIATE_TEST_SUITE_P(Styl, Wczytywanie,
                         ::testing::Values(Przypadek{"absent", K::styl, kBrak, "wave"},
                                           Przypadek{"valid", K::styl, "bars", "bars"},
                                           Przypadek{"none is a style", K::styl, "none", "none"},
                                           Przypadek{"capital", K::styl, "Wave", "wave"},
                                           Przypadek{"leading blank", K::styl, " led", "wave"},
                                           Przypadek{"number", K::styl, 3, "wave"},
                                           Przypadek{"array", K::styl, QVariantList{"bars"},
                                                     "wave"}));

// Loading does not check the id against the palette table. An unknown or empty text stays as it
// is, and paletaWybrana() falls back to "mint" when the palette is needed. A number is turned into
// text, 7 into "7", so of the stored values here only the dictionary, which has no text form,
// gives the default.
INSTANTIATE_TEST_SUITE_P(
    Paleta, Wczytywanie,
    ::testing::Values(Przypadek{"absent", K::paleta, kBrak, "mint"},
                      Przypadek{"valid", K::paleta, "graphite", "graphite"},
                      Przypadek{"custom", K::paleta, "custom", "custom"},
                      Przypadek{"unknown id kept", K::paleta, "nieznana", "nieznana"},
                      Przypadek{"empty text kept", K::paleta, "", ""},
                      Przypadek{"number read as text", K::paleta, 7, "7"},
                      Przypadek{"dictionary", K::paleta, QVariantMap{{"a", 1}}, "mint"}));

// Two keys share this suite. Both take exact names: "samafala" and "Nigdy" fail on a single
// letter, and neither the Boolean nor the number 0 is read as an enum value.
INSTANTIATE_TEST_SUITE_P(TrybIPrzygaszanie, Wczytywanie,
                         ::testing::Values(Przypadek{"absent", K::tryb, kBrak, "odtwarzacz"},
                                           Przypadek{"samaFala", K::tryb, "samaFala", "samaFala"},
                                           Przypadek{"lower-case f", K::tryb, "samafala",
                                                     "odtwarzacz"},
                                           Przypadek{"Boolean", K::tryb, true, "odtwarzacz"},
                                           Przypadek{"absent", K::przygaszanie, kBrak, "auto"},
                                           Przypadek{"nigdy", K::przygaszanie, "nigdy", "nigdy"},
                                           Przypadek{"auto", K::przygaszanie, "auto", "auto"},
                                           Przypadek{"capital", K::przygaszanie, "Nigdy", "auto"},
                                           Przypadek{"number", K::przygaszanie, 0, "auto"}));

// The value is converted to a number first and has to be above 0 afterwards. The text "0.7" gives
// 0.7 and true gives 1.0, both accepted; 0 and -1 convert but fail the bound. There is no upper
// limit, so 3.0 loads unchanged.
INSTANTIATE_TEST_SUITE_P(
    SilaPrzygaszenia, Wczytywanie,
    ::testing::Values(Przypadek{"absent", K::silaPrzygaszenia, kBrak, 0.55},
                      Przypadek{"valid", K::silaPrzygaszenia, 0.3, 0.3},
                      Przypadek{"no upper bound", K::silaPrzygaszenia, 3.0, 3.0},
                      Przypadek{"zero", K::silaPrzygaszenia, 0, 0.55},
                      Przypadek{"negative", K::silaPrzygaszenia, -1, 0.55},
                      Przypadek{"numeric text converts", K::silaPrzygaszenia, "0.7", 0.7},
                      Przypadek{"other text", K::silaPrzygaszenia, "pół", 0.55},
                      Przypadek{"Boolean true reads as 1", K::silaPrzygaszenia, true, 1.0},
                      Przypadek{"not a number", K::silaPrzygaszenia, kNaN, 0.55},
                      Przypadek{"array", K::silaPrzygaszenia, QVariantList{0.3}, 0.55}));

// The keys do not share one rule. For napisUtworu and widoczny a stored Boolean counts and other
// types give the default true, so even the text "false" and the number 0 load as true. For
// korektor the value is converted: 1 and "YES" switch it on, while "tak" and an array leave it
// off. Reading all three in the same way would break rows on one side or the other.
INSTANTIATE_TEST_SUITE_P(Logiczne, Wczytywanie,
                         ::testing::Values(Przypadek{"absent", K::napisUtworu, kBrak, true},
                                           Przypadek{"false", K::napisUtworu, false, false},
                                           Przypadek{"true", K::napisUtworu, true, true},
                                           Przypadek{"any text", K::napisUtworu, "false", true},
                                           Przypadek{"number 0", K::napisUtworu, 0, true},
                                           Przypadek{"absent", K::widoczny, kBrak, true},
                                           Przypadek{"false", K::widoczny, false, false},
                                           Przypadek{"text", K::widoczny, "nie", true},
                                           Przypadek{"absent", K::korektor, kBrak, false},
                                           Przypadek{"true", K::korektor, true, true},
                                           Przypadek{"number 1 converts", K::korektor, 1, true},
                                           Przypadek{"text YES converts", K::korektor, "YES", true},
                                           Przypadek{"other text", K::korektor, "tak", false},
                                           Przypadek{"array", K::korektor, QVariantList{true},
                                                     false}));

// Filtering comes before counting. Entries that are not arrays of numbers are dropped, then
// exactly three triples within 0 to 360, 0 to 100 and 0 to 100 must remain, or the defaults
// replace them all. Of five entries with "tekst" and 7 among them, three are left and accepted;
// when the triple holding "2" is dropped, two are left and the list is refused. Accepted values
// are rounded to whole numbers: 12.5 becomes 13, 50.4 and 49.6 become 50.
INSTANTIATE_TEST_SUITE_P(
    BarwyWlasne, Wczytywanie,
    ::testing::Values(
        Przypadek{"absent", K::barwyWlasne, kBrak, kDomyslneBarwy},
        Przypadek{"bounds kept, halves rounded away from zero", K::barwyWlasne,
                  QVariantList{QVariantList{0, 0, 0}, QVariantList{360, 100, 100},
                               QVariantList{12.5, 50.4, 49.6}},
                  QVariantList{QVariantList{0, 0, 0}, QVariantList{360, 100, 100},
                               QVariantList{13, 50, 50}}},
        Przypadek{"four triples", K::barwyWlasne,
                  QVariantList{QVariantList{1, 2, 3}, QVariantList{1, 2, 3}, QVariantList{1, 2, 3},
                               QVariantList{1, 2, 3}},
                  kDomyslneBarwy},
        Przypadek{
            "hue 361", K::barwyWlasne,
            QVariantList{QVariantList{361, 2, 3}, QVariantList{1, 2, 3}, QVariantList{1, 2, 3}},
            kDomyslneBarwy},
        Przypadek{
            "negative saturation", K::barwyWlasne,
            QVariantList{QVariantList{1, -1, 3}, QVariantList{1, 2, 3}, QVariantList{1, 2, 3}},
            kDomyslneBarwy},
        Przypadek{
            "lightness 100.5", K::barwyWlasne,
            QVariantList{QVariantList{1, 2, 100.5}, QVariantList{1, 2, 3}, QVariantList{1, 2, 3}},
            kDomyslneBarwy},
        Przypadek{"a triple of two", K::barwyWlasne,
                  QVariantList{QVariantList{1, 2}, QVariantList{1, 2, 3}, QVariantList{1, 2, 3}},
                  kDomyslneBarwy},
        Przypadek{
            "not a number", K::barwyWlasne,
            QVariantList{QVariantList{kNaN, 2, 3}, QVariantList{1, 2, 3}, QVariantList{1, 2, 3}},
            kDomyslneBarwy},
        Przypadek{
            "non-arrays skipped", K::barwyWlasne,
            QVariantList{QVariantList{1, 2, 3}, "tekst", QVariantList{4, 5, 6}, 7,
                         QVariantList{7, 8, 9}},
            QVariantList{QVariantList{1, 2, 3}, QVariantList{4, 5, 6}, QVariantList{7, 8, 9}}},
        Przypadek{
            "an array holding a text is skipped", K::barwyWlasne,
            QVariantList{QVariantList{1, "2", 3}, QVariantList{1, 2, 3}, QVariantList{1, 2, 3}},
            kDomyslneBarwy},
        Przypadek{"a dictionary", K::barwyWlasne, QVariantMap{{"a", 1}}, kDomyslneBarwy}));

// stylPaska takes a style name or "widzet", so "retro" and "none" are kept, while "jednobarwna" is
// refused although it is valid for barwyPaska. The text "NONE" shows that the fallback is "widzet"
// and not "none". The other two keys take their own exact names and fall back to "widzet" and
// "zwykla".
INSTANTIATE_TEST_SUITE_P(
    Pasek, Wczytywanie,
    ::testing::Values(Przypadek{"absent", K::stylPaska, kBrak, "widzet"},
                      Przypadek{"widzet", K::stylPaska, "widzet", "widzet"},
                      Przypadek{"none kept", K::stylPaska, "none", "none"},
                      Przypadek{"capitals", K::stylPaska, "NONE", "widzet"},
                      Przypadek{"a style", K::stylPaska, "retro", "retro"},
                      Przypadek{"another word", K::stylPaska, "jednobarwna", "widzet"},
                      Przypadek{"absent", K::barwyPaska, kBrak, "widzet"},
                      Przypadek{"jednobarwna", K::barwyPaska, "jednobarwna", "jednobarwna"},
                      Przypadek{"widzet", K::barwyPaska, "widzet", "widzet"},
                      Przypadek{"other", K::barwyPaska, "Jednobarwna", "widzet"},
                      Przypadek{"absent", K::szerokoscPaska, kBrak, "zwykla"},
                      Przypadek{"waska", K::szerokoscPaska, "waska", "waska"},
                      Przypadek{"szeroka", K::szerokoscPaska, "szeroka", "szeroka"},
                      Przypadek{"zwykla", K::szerokoscPaska, "zwykla", "zwykla"},
                      Przypadek{"capital", K::szerokoscPaska, "Waska", "zwykla"},
                      Przypadek{"number", K::szerokoscPaska, 2, "zwykla"}));

// The stored form is a dictionary of styles, each with a dictionary of option values. Anything
// else loads as an empty one.
INSTANTIATE_TEST_SUITE_P(
    Dostosowanie, Wczytywanie,
    ::testing::Values(
        Przypadek{"absent", K::dostosowanie, kBrak, QVariantMap()},
        Przypadek{"not a dictionary", K::dostosowanie, QVariantList{1}, QVariantMap()},
        Przypadek{"valid", K::dostosowanie, QVariantMap{{"line", QVariantMap{{"grubosc", 3.5}}}},
                  QVariantMap{{"line", QVariantMap{{"grubosc", 3.5}}}}}));

// "korektor.db" and "korektor.ustawienie" load together: invalid gains also reset the preset id.
struct PrzypadekKorektora {
    const char* opis;
    QVariant db;
    QVariant ustawienie;
    QVariantList dbWczytane;
    QString ustawienieWczytane;
};

// All rows use the same two keys, so the label alone identifies a case.
void PrintTo(const PrzypadekKorektora& p, std::ostream* os) {
    *os << p.opis;
}

class WczytywanieKorektora : public ::testing::TestWithParam<PrzypadekKorektora> {};

TEST_P(WczytywanieKorektora, GainsAndPresetLoadTogether) {
    MagazynTymczasowy m;
    // Both keys are stored before the one start, since the outcome for the gains decides whether
    // the stored id is looked at.
    m.zapisz(K::korektorDb, GetParam().db);
    m.zapisz(K::korektorUstawienie, GetParam().ustawienie);
    Ustawienia& u = m.uruchom();
    EXPECT_EQ(formaZapisu(u, K::korektorDb), GetParam().dbWczytane);
    EXPECT_EQ(u.korektorUstawienie(), GetParam().ustawienieWczytane);
}

// The last gain, 3.3, lies off the half-decibel steps of ustawPasmo() and has to load unchanged:
// loading does not snap.
const QVariantList kWazne{-5, 7, 6, 4, 2, 0, -1, -2, -2, -2, 3.3};
// Exactly -12 and 12 are still in range; the row with -12.01 covers the other side of the bound.
const QVariantList kGranice{-12, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Korektor, WczytywanieKorektora,
    ::testing::Values(
        PrzypadekKorektora{"absent", kBrak, kBrak, zera(), "plasko"},
        PrzypadekKorektora{"valid gains and preset load as stored, not as the preset", kWazne,
                           "rock", kWazne, "rock"},
        PrzypadekKorektora{"bounds are valid", kGranice, "wlasne", kGranice, "wlasne"},
        PrzypadekKorektora{"one gain 12.5 resets gains and preset",
                           liczby({0, 0, 0, 0, 0, 12.5, 0, 0, 0, 0, 0}), "rock", zera(), "plasko"},
        PrzypadekKorektora{"a gain -12.01", liczby({0, 0, 0, 0, 0, -12.01, 0, 0, 0, 0, 0}), "pop",
                           zera(), "plasko"},
        PrzypadekKorektora{"a text between numbers is skipped",
                           liczby({1, 2, 3, "x", 4, 5, 6, 7, 8, 9, 10, 11}), "bas",
                           liczby({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), "bas"},
        PrzypadekKorektora{"a Boolean is no number",
                           liczby({true, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), "bas",
                           liczby({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), "bas"},
        PrzypadekKorektora{"twelve numbers", QVariantList(12, 1.0), "bas", zera(), "plasko"},
        PrzypadekKorektora{"ten numbers", QVariantList(10, 1.0), "bas", zera(), "plasko"},
        PrzypadekKorektora{"not a number", liczby({kNaN, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "bas",
                           zera(), "plasko"},
        PrzypadekKorektora{"not an array", "0,0,0", "bas", zera(), "plasko"},
        PrzypadekKorektora{"unknown preset", kWazne, "Rock", kWazne, "plasko"},
        PrzypadekKorektora{"preset absent", kWazne, kBrak, kWazne, "plasko"},
        PrzypadekKorektora{"the implementer's preset", kWazne, "elektronika", kWazne,
                           "elektronika"},
        PrzypadekKorektora{"preset as a number", kWazne, 5, kWazne, "plasko"}));

TEST(WczytywanieUstawien, AnInvalidStoredStyleStaysStoredUntilTheStyleIsAssigned) {
    MagazynTymczasowy m;
    // With a capital the name matches no style, so the object starts with the default.
    m.zapisz(K::styl, "Wave");
    Ustawienia& u = m.uruchom();
    EXPECT_EQ(u.styl(), Styl::wave);
    EXPECT_EQ(u.d().stringForKey(K::styl), QStringLiteral("Wave"));
    // The object already holds this style. The assignment reaches the store all the same, because
    // setters do not skip equal values, and so it replaces the invalid text.
    u.setStyl(Styl::wave);
    EXPECT_EQ(u.d().stringForKey(K::styl), QStringLiteral("wave"));
}

// Pins all the defaults at once in the properties' own types, where the cases above compare stored
// forms.
TEST(WczytywanieUstawien, AnEmptyStoreGivesEveryDefault) {
    MagazynTymczasowy m;
    Ustawienia& u = m.uruchom();
    EXPECT_EQ(u.styl(), Styl::wave);
    EXPECT_EQ(u.paleta(), QStringLiteral("mint"));
    EXPECT_EQ(u.tryb(), Tryb::odtwarzacz);
    EXPECT_EQ(u.przygaszanie(), Przygaszanie::auto_);
    EXPECT_EQ(u.silaPrzygaszenia(), 0.55);
    EXPECT_TRUE(u.napisUtworu());
    EXPECT_TRUE(u.widoczny());
    // Empty rather than filled in: the defaults of the drawing options stay in the Konfig table
    // and are not copied into the settings.
    EXPECT_TRUE(u.dostosowanie().isEmpty());
    EXPECT_EQ(u.barwyWlasne(),
              (QList<QList<double>>{{227, 100, 58}, {275, 100, 65}, {332, 100, 65}}));
    EXPECT_EQ(u.stylPaska(), QStringLiteral("widzet"));
    EXPECT_EQ(u.barwyPaska(), BarwyPaska::widzet);
    EXPECT_EQ(u.szerokoscPaska(), SzerokoscPaska::zwykla);
    EXPECT_FALSE(u.korektor());
    EXPECT_EQ(u.korektorDb(), QList<double>(11, 0.0));
    EXPECT_EQ(u.korektorUstawienie(), QStringLiteral("plasko"));
    // Reading the file forces pending writes first, so an empty result means that nothing was
    // waiting either, not just that the delay had not run out.
    EXPECT_TRUE(m.plik().isEmpty()) << "loading writes nothing";
}

} // namespace
