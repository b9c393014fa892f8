/*
 * Checks the fixed tables that Konfig hands out: palettes, sizes, equalizer bands and presets, and
 * drawing options. The tests pin table sizes, order and some sample entries, then walk the tables
 * for duplicate ids, defaults that their own option refuses and gains out of range. The language
 * test builds text keys from the ids in those tables, so an entry added without its English and
 * Polish names fails here. Nothing is stored or changed, so the tests do not depend on each other.
 */
#include "Tandorn/settings/Konfig.h"
#include "Tandorn/platform/Teksty.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Keeps the order of the option table, so comparing the result with a list checks the order as
// well as the membership.
QStringList idsDla(Styl styl) {
    QStringList ids;
    for (const OpcjaDostosowania& o : Konfig::dostosowanie()) {
        if (o.domyslnaDla(styl)) {
            ids.append(o.id);
        }
    }
    return ids;
}

// The id must be in the table: the lookup gives nullptr for an unknown one, and the result is
// dereferenced at once.
const OpcjaDostosowania& opcja(const char* id) {
    return *Konfig::opcja(QLatin1String(id));
}

} // namespace

TEST(Konfig, PalettesWithOneDynamicLastAndTheUserPaletteApart) {
    const auto& palety = Konfig::palety();
    // An assertion rather than an expectation, because front(), back() and index 6 below need the
    // entries to exist.
    ASSERT_EQ(palety.size(), 14);
    EXPECT_EQ(palety.front().id, QStringLiteral("mint"));
    QSet<QString> ids;
    for (qsizetype i = 0; i < palety.size(); ++i) {
        // Both sides are Booleans: the flag has to be true at index 13 and false at 0 to 12.
        EXPECT_EQ(palety[i].dynamiczna, i == palety.size() - 1) << i;
        EXPECT_FALSE(palety[i].wlasna);
        EXPECT_FALSE(palety[i].barwy.isEmpty());
        ids.insert(palety[i].id);
    }
    // A set drops duplicates, so 14 ids left from 14 palettes means that no id occurs twice.
    EXPECT_EQ(ids.size(), 14);
    EXPECT_FALSE(ids.contains(QStringLiteral("custom")));
    EXPECT_EQ(palety.back().barwy, palety.front().barwy);
    EXPECT_EQ(palety[6].barwy.size(), 6);

    const Paleta& wlasna = Konfig::paletaWlasna();
    EXPECT_EQ(wlasna.id, QStringLiteral("custom"));
    EXPECT_TRUE(wlasna.wlasna);
    EXPECT_FALSE(wlasna.dynamiczna);
    EXPECT_EQ(wlasna.barwy, (QList<QColor>{QColor(0x2B, 0x59, 0xFF), QColor(0xB4, 0x4D, 0xFF),
                                           QColor(0xFF, 0x4F, 0xA0)}));
}

TEST(Konfig, ColoursAreSrgbBytesOver255) {
    const QColor& c = Konfig::palety().front().barwy.front(); // #3DE0A8
    EXPECT_EQ(c.spec(), QColor::Rgb);
    // QColor holds 16 bits per channel: 0x3D is 61, kept as 61 * 257 = 15677, and 15677 / 65535
    // equals 61 / 255. The tolerance is there for floating-point rounding.
    EXPECT_NEAR(c.redF(), 0x3D / 255.0, 1e-6);
    EXPECT_NEAR(c.greenF(), 0xE0 / 255.0, 1e-6);
    EXPECT_NEAR(c.blueF(), 0xA8 / 255.0, 1e-6);
    EXPECT_EQ(c.alphaF(), 1.0);
}

TEST(Konfig, SizesAndBands) {
    const auto& r = Konfig::rozmiary();
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r[1], (Rozmiar{QStringLiteral("standard"), 520, 180}));
    EXPECT_EQ(r[4], (Rozmiar{QStringLiteral("vertical"), 440, 680}));
    // Ten bands stand against eleven gains in a preset, so from index 1 on gain i belongs to band
    // i - 1: gain 4 is 600 Hz, which is band 3 here.
    EXPECT_EQ(Konfig::korektorPasma(),
              (QList<double>{60, 170, 310, 600, 1000, 3000, 6000, 12000, 14000, 16000}));
}

TEST(Konfig, DrawingOptionsPerStyleInTableOrder) {
    ASSERT_EQ(Konfig::dostosowanie().size(), 12);
    EXPECT_EQ(idsDla(Styl::line), (QStringList{"gestosc", "czulosc", "grubosc", "opadanie", "os",
                                               "kierunek", "wypelnienie", "poswiata"}));
    EXPECT_EQ(idsDla(Styl::bars), (QStringList{"gestosc", "czulosc", "przerwa", "opadanie", "os",
                                               "kierunek", "zaokraglenie", "szczyty", "poswiata"}));
    EXPECT_TRUE(idsDla(Styl::none).isEmpty());
    EXPECT_EQ(opcja("opadanie").wartosci.last(), (WartoscOpcji{QStringLiteral("wolne"), 2.5}));
    EXPECT_EQ(opcja("przerwa").zakres, (Zakres{0, 2.0}));
    EXPECT_EQ(opcja("grubosc").jednostka, QStringLiteral("px"));
    EXPECT_EQ(opcja("os").domyslnaDla(Styl::retro), 1.0);
}

TEST(Konfig, EveryDefaultIsValidForItsOption) {
    QSet<QString> ids;
    for (const OpcjaDostosowania& o : Konfig::dostosowanie()) {
        ids.insert(o.id);
        // Needs its own check, because "none" is a valid style name and would pass the parsing
        // below.
        EXPECT_FALSE(o.domyslne.contains(QStringLiteral("none"))) << o.id.toStdString();
        for (auto it = o.domyslne.cbegin(); it != o.domyslne.cend(); ++it) {
            EXPECT_TRUE(zTekstu<Styl>(it.key())) << it.key().toStdString();
            EXPECT_TRUE(o.dopuszcza(it.value()))
                << o.id.toStdString() << " " << it.key().toStdString();
        }
    }
    EXPECT_EQ(ids.size(), 12);
}

TEST(Konfig, PresetsHaveElevenGainsWithinTwelveDecibels) {
    const auto& ustawienia = Konfig::korektorUstawienia();
    ASSERT_EQ(ustawienia.size(), 12);
    EXPECT_EQ(ustawienia.front().id, QStringLiteral("plasko"));
    EXPECT_EQ(ustawienia.front().db, QList<double>(11, 0.0));
    QSet<QString> ids;
    for (const UstawienieKorektora& u : ustawienia) {
        ids.insert(u.id);
        ASSERT_EQ(u.db.size(), 11) << u.id.toStdString();
        for (double g : u.db) {
            EXPECT_LE(std::abs(g), 12.0) << u.id.toStdString();
        }
    }
    EXPECT_EQ(ids.size(), 12);
    // Gains set by hand are marked with this id, so a preset of the same name could not be told
    // from them.
    EXPECT_FALSE(ids.contains(QLatin1String(Konfig::kUstawienieWlasne)));
    EXPECT_EQ(ustawienia[2].db[4], -4.5); // "bas-soprany" at 600 Hz
}

// Every name the tables lead to has a text in both languages.
TEST(Konfig, EveryLocalizedKeyOfTheTablesHasATextInBothTables) {
    // These keys come from no table walked below; the user palette and the hand-set preset are
    // kept apart from their lists, so they are named here.
    QStringList klucze{QStringLiteral("zrodlo.music"), QStringLiteral("paleta.custom"),
                       QStringLiteral("korektor.ustawienie.wlasne")};
    for (Styl s : wszystkie<Styl>()) {
        klucze.append(QStringLiteral("styl.") + tekstWartosci(s));
    }
    for (SzerokoscPaska s : wszystkie<SzerokoscPaska>()) {
        klucze.append(QStringLiteral("pasek.szerokosc.") + tekstWartosci(s));
    }
    for (const Paleta& p : Konfig::palety()) {
        klucze.append(QStringLiteral("paleta.") + p.id);
    }
    for (const Rozmiar& r : Konfig::rozmiary()) {
        klucze.append(QStringLiteral("rozmiar.") + r.id);
    }
    for (const OpcjaDostosowania& o : Konfig::dostosowanie()) {
        klucze.append(QStringLiteral("opcja.") + o.id);
        for (const WartoscOpcji& w : o.wartosci) {
            // Gives keys such as "opcja.opadanie.wolne": a named value has a text of its own
            // beside that of its option.
            klucze.append(QStringLiteral("opcja.%1.%2").arg(o.id, w.id));
        }
    }
    for (const UstawienieKorektora& u : Konfig::korektorUstawienia()) {
        klucze.append(QStringLiteral("korektor.ustawienie.") + u.id);
    }
    for (const char* jezyk : {"en", "pl"}) {
        for (const QString& k : klucze) {
            EXPECT_TRUE(platforma::maTekst(k, QString::fromLatin1(jezyk)))
                << jezyk << " " << k.toStdString();
        }
    }
}

TEST(Konfig, OptionsAreFoundById) {
    ASSERT_NE(Konfig::opcja(QStringLiteral("poswiata")), nullptr);
    // Compares addresses: the lookup returns the table entry itself, not a copy.
    EXPECT_EQ(Konfig::opcja(QStringLiteral("poswiata")), &Konfig::dostosowanie().back());
    EXPECT_EQ(Konfig::opcja(QStringLiteral("Poswiata")), nullptr);
}
