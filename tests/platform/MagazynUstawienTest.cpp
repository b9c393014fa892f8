/*
 * Runs the settings store on real files in a temporary folder: values go in through one store
 * object, and a second object on the same path, or a raw read of the file, shows what reached the
 * disk. A store writes what is pending when it is destroyed or when zapiszTeraz is called, so a
 * test ends a scope or makes that call before it looks. Damaged files are planted before a store
 * opens them, because they are dealt with in the constructor. For the same reason the log capture
 * is created ahead of the store whose lines it counts.
 */
#include "Tandorn/platform/MagazynUstawien.h"
#include "tests/support/PrzechwytDziennika.h"
#include "tests/support/ZegarTestowy.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using platforma::MagazynUstawien;

namespace {

// GoogleTest builds a new fixture for each test, so each one begins with its own empty temporary
// folder. The Tandorn subfolder does not exist at first, which means that a store writing to
// sciezka() has to create it.
class Magazyn : public ::testing::Test {
protected:
    QString sciezka() const { return katalog_.filePath(QStringLiteral("Tandorn/ustawienia.json")); }

    // QFile creates no folders, so Tandorn is made first, even when nazwa lies outside it. An
    // existing file is truncated. A failed assertion here leaves just this helper, and the calling
    // test goes on.
    void zapiszPlik(const QString& nazwa, const QByteArray& tresc) {
        QDir().mkpath(katalog_.filePath(QStringLiteral("Tandorn")));
        QFile plik(nazwa);
        ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
        plik.write(tresc);
    }

    // A file that is missing or cannot be opened gives the same empty array as a file of zero
    // bytes, so comparing with an empty result would not prove that the file exists.
    static QByteArray odczytajPlik(const QString& nazwa) {
        QFile plik(nazwa);
        return plik.open(QIODevice::ReadOnly) ? plik.readAll() : QByteArray();
    }

    // Files beside the store other than the store itself.
    QStringList obok() const {
        QDir dir(katalog_.filePath(QStringLiteral("Tandorn")));
        // A folder that does not exist gives an empty list. Without QDir::Hidden, names that begin
        // with a dot are left out.
        QStringList nazwy = dir.entryList(QDir::Files);
        nazwy.removeAll(QStringLiteral("ustawienia.json"));
        return nazwy;
    }

    QTemporaryDir katalog_;
};

// Covers values that JSON has no type of its own for: dates, bytes, infinity, and integers beyond
// the exact range of a double. Some of them sit inside containers, so the conversion has to work
// at depth too.
TEST_F(Magazyn, EveryTypeSurvivesARestart) {
    const QDateTime data(QDate(2026, 3, 4), QTime(5, 6, 7, 890), Qt::UTC);
    // The length is given because the first byte is zero and would otherwise end the text at once:
    // three escaped bytes and seven letters make 10. The byte 0xFF is not valid UTF-8, so the data
    // cannot pass through as plain text.
    const QByteArray bajty("\x00\x01\xFFtandorn", 10);
    const QVariantMap slownik{{QStringLiteral("liczba"), 2.5},
                              {QStringLiteral("lista"), QVariantList{1, QStringLiteral("a"), true}},
                              {QStringLiteral("kiedy"), data}};
    // A dictionary whose only key looks like one of the file's own tags stays a dictionary.
    const QVariantMap podobnyDoZnacznika{{QStringLiteral("$date"), QStringLiteral("nie data")}};
    {
        MagazynUstawien m(sciezka());
        m.setString(QStringLiteral("zażółć"), QStringLiteral("tekst"));
        m.setDouble(0.55, QStringLiteral("double"));
        m.setInteger(-42, QStringLiteral("int"));
        // This is 2^53 + 1, the first positive integer that a double cannot hold. If it went
        // through a floating-point number it would come back as 9007199254740992.
        m.setInteger(9007199254740993LL, QStringLiteral("duzy"));
        m.setBool(false, QStringLiteral("bool"));
        m.setObject(data, QStringLiteral("data"));
        m.setObject(bajty, QStringLiteral("bajty"));
        // The dictionary at index 2 carries a date of its own, which is read back below as a date
        // and not as text or a map.
        m.setObject(QVariantList{1.5, QVariantList{2, 3}, slownik}, QStringLiteral("tablica"));
        m.setObject(slownik, QStringLiteral("slownik"));
        m.setObject(podobnyDoZnacznika, QStringLiteral("podobny"));
        m.setDouble(std::numeric_limits<double>::infinity(), QStringLiteral("nieskonczonosc"));
    }
    // The first store is gone by now, so whatever this one returns was read from the file.
    MagazynUstawien m(sciezka());
    EXPECT_EQ(m.stringForKey(QStringLiteral("tekst")), QStringLiteral("zażółć"));
    EXPECT_DOUBLE_EQ(m.doubleForKey(QStringLiteral("double")), 0.55);
    EXPECT_EQ(m.integerForKey(QStringLiteral("int")), -42);
    EXPECT_EQ(m.integerForKey(QStringLiteral("duzy")), 9007199254740993LL);
    // Compared as a QVariant because boolForKey gives false for a missing key as well, and could
    // not tell a stored false from a lost one.
    EXPECT_EQ(m.objectForKey(QStringLiteral("bool")), QVariant(false));
    EXPECT_EQ(m.dateForKey(QStringLiteral("data")), data);
    EXPECT_EQ(m.dataForKey(QStringLiteral("bajty")), bajty);
    const auto tablica = m.arrayForKey(QStringLiteral("tablica"));
    // The optional is dereferenced on the next lines, which is undefined when it is empty, so the
    // test has to stop here in that case.
    ASSERT_TRUE(tablica);
    ASSERT_EQ(tablica->size(), 3);
    EXPECT_DOUBLE_EQ(tablica->at(0).toDouble(), 1.5);
    EXPECT_EQ(tablica->at(1).toList().size(), 2);
    EXPECT_EQ(tablica->at(2).toMap().value(QStringLiteral("kiedy")).toDateTime(), data);
    const auto odczytany = m.dictionaryForKey(QStringLiteral("slownik"));
    ASSERT_TRUE(odczytany);
    EXPECT_DOUBLE_EQ(odczytany->value(QStringLiteral("liczba")).toDouble(), 2.5);
    EXPECT_EQ(odczytany->value(QStringLiteral("lista")).toList().at(2), QVariant(true));
    EXPECT_EQ(m.dictionaryForKey(QStringLiteral("podobny")), podobnyDoZnacznika);
    EXPECT_TRUE(std::isinf(m.doubleForKey(QStringLiteral("nieskonczonosc"))));
}

// Numbers and booleans have no way to report absence and fall back to 0 and false, while the other
// typed reads return an empty optional.
TEST_F(Magazyn, MissingKeysGiveNothingZeroOrFalse) {
    MagazynUstawien m(sciezka());
    const QString k = QStringLiteral("brak");
    EXPECT_FALSE(m.objectForKey(k).isValid());
    EXPECT_FALSE(m.stringForKey(k));
    EXPECT_EQ(m.doubleForKey(k), 0.0);
    EXPECT_EQ(m.integerForKey(k), 0);
    EXPECT_FALSE(m.boolForKey(k));
    EXPECT_FALSE(m.arrayForKey(k));
    EXPECT_FALSE(m.dictionaryForKey(k));
    EXPECT_FALSE(m.dataForKey(k));
    EXPECT_FALSE(m.dateForKey(k));
    EXPECT_FALSE(QFile::exists(sciezka())) << "reading alone creates no file";
}

// One stored value and what each typed read must make of it. The reads of bytes and dates have no
// field here, because their outcome follows from the type of zapisane.
struct PrzypadekOdczytu {
    const char* opis;
    QVariant zapisane;
    // nullopt means that the read as text gives no value at all, which is different from giving an
    // empty string.
    std::optional<QString> tekst;
    double liczba;
    qint64 calkowita;
    bool logiczna;
    bool tablica;
    bool slownik;
};

// Reading as an integer cuts towards zero: 2.7 gives 2 and -2.7 gives -2, not -3. Text counts as a
// number only as a whole, apart from spaces around it: " 12.5 " gives 12.5 and 12, but "3abc"
// gives 0. "YES" is true although its number is 0, and the bytes "12" are not taken for text or a
// number.
TEST_F(Magazyn, TypedReadsConvertLikeThePlatformStore) {
    const QDateTime data(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    const PrzypadekOdczytu przypadki[] = {
        {"integer", 3, QStringLiteral("3"), 3.0, 3, true, false, false},
        {"double", 2.7, QStringLiteral("2.7"), 2.7, 2, true, false, false},
        {"negative double", -2.7, QStringLiteral("-2.7"), -2.7, -2, true, false, false},
        {"zero", 0.0, QStringLiteral("0"), 0.0, 0, false, false, false},
        {"true", true, QStringLiteral("1"), 1.0, 1, true, false, false},
        {"false", false, QStringLiteral("0"), 0.0, 0, false, false, false},
        {"numeric text", QStringLiteral(" 12.5 "), QStringLiteral(" 12.5 "), 12.5, 12, true, false,
         false},
        {"integer text", QStringLiteral("7"), QStringLiteral("7"), 7.0, 7, true, false, false},
        {"text YES", QStringLiteral("YES"), QStringLiteral("YES"), 0.0, 0, true, false, false},
        {"text true", QStringLiteral("true"), QStringLiteral("true"), 0.0, 0, true, false, false},
        {"plain text", QStringLiteral("abc"), QStringLiteral("abc"), 0.0, 0, false, false, false},
        {"half-numeric text", QStringLiteral("3abc"), QStringLiteral("3abc"), 0.0, 0, false, false,
         false},
        {"array", QVariantList{1, 2}, std::nullopt, 0.0, 0, false, true, false},
        {"dictionary", QVariantMap{{QStringLiteral("a"), 1}}, std::nullopt, 0.0, 0, false, false,
         true},
        {"data", QByteArray("12"), std::nullopt, 0.0, 0, false, false, false},
        {"date", data, std::nullopt, 0.0, 0, false, false, false},
    };
    MagazynUstawien m(sciezka());
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // The same key is reused, so each row also replaces a value that is often of another type,
        // and nothing of the earlier one may show through.
        m.setObject(p.zapisane, QStringLiteral("k"));
        EXPECT_EQ(m.stringForKey(QStringLiteral("k")), p.tekst);
        EXPECT_DOUBLE_EQ(m.doubleForKey(QStringLiteral("k")), p.liczba);
        EXPECT_EQ(m.integerForKey(QStringLiteral("k")), p.calkowita);
        EXPECT_EQ(m.boolForKey(QStringLiteral("k")), p.logiczna);
        EXPECT_EQ(m.arrayForKey(QStringLiteral("k")).has_value(), p.tablica);
        EXPECT_EQ(m.dictionaryForKey(QStringLiteral("k")).has_value(), p.slownik);
        EXPECT_EQ(m.dataForKey(QStringLiteral("k")).has_value(),
                  p.zapisane.typeId() == QMetaType::QByteArray);
        EXPECT_EQ(m.dateForKey(QStringLiteral("k")).has_value(),
                  p.zapisane.typeId() == QMetaType::QDateTime);
    }
}

TEST_F(Magazyn, WholeDoublesReadTheSameBeforeAndAfterARestart) {
    MagazynUstawien przed(sciezka());
    przed.setDouble(3.0, QStringLiteral("d"));
    // The first store is still alive when the second one opens the file, so its destructor cannot
    // be relied on to have written the value.
    przed.zapiszTeraz();
    MagazynUstawien po(sciezka());
    // One side is the value kept in memory since setDouble, the other was parsed from JSON, where
    // 3.0 and 3 are the same number.
    EXPECT_EQ(przed.objectForKey(QStringLiteral("d")), po.objectForKey(QStringLiteral("d")));
}

TEST_F(Magazyn, RemovingAKeyIsPersisted) {
    {
        MagazynUstawien m(sciezka());
        m.setBool(true, QStringLiteral("a"));
        m.setBool(true, QStringLiteral("b"));
        m.removeObjectForKey(QStringLiteral("a"));
        // Setting an invalid QVariant removes the key, just as removeObjectForKey does.
        m.setObject(QVariant(), QStringLiteral("b"));
    }
    MagazynUstawien m(sciezka());
    EXPECT_FALSE(m.objectForKey(QStringLiteral("a")).isValid());
    EXPECT_FALSE(m.objectForKey(QStringLiteral("b")).isValid());
}

// The type is refused when it is set, not when the file is written: the same store already has no
// value for the key, and the one log line is there without a call to zapiszTeraz.
TEST_F(Magazyn, AnUnsupportedTypeIsLoggedAndNotStored) {
    PrzechwytDziennika dziennik;
    MagazynUstawien m(sciezka());
    m.setObject(QVariant::fromValue(QPointF(1, 2)), QStringLiteral("punkt"));
    EXPECT_FALSE(m.objectForKey(QStringLiteral("punkt")).isValid());
    ASSERT_EQ(dziennik.linie().size(), 1);
    EXPECT_TRUE(dziennik.linie().front().startsWith(QStringLiteral("Tandorn: ")));
}

TEST_F(Magazyn, ALeftoverTemporaryFileFromACrashIsIgnored) {
    {
        MagazynUstawien m(sciezka());
        m.setString(QStringLiteral("rock"), QStringLiteral("korektor.ustawienie"));
    }
    // What an interrupted atomic write leaves: a half-written temporary file beside the store.
    zapiszPlik(sciezka() + QStringLiteral(".aB3dEf"), QByteArray("{\"korektor.ustawie"));
    // Created before the second store, so it would catch a complaint from loading as well as one
    // from the later write.
    PrzechwytDziennika dziennik;
    MagazynUstawien m(sciezka());
    EXPECT_EQ(m.stringForKey(QStringLiteral("korektor.ustawienie")), QStringLiteral("rock"));
    m.setBool(true, QStringLiteral("korektor"));
    m.zapiszTeraz();
    EXPECT_TRUE(MagazynUstawien(sciezka()).boolForKey(QStringLiteral("korektor")));
    EXPECT_TRUE(dziennik.linie().isEmpty());
}

struct PlikNieczytelny {
    const char* opis;
    QByteArray tresc;
};

// Takes only the parameter interface, because Magazyn already derives from ::testing::Test and
// TestWithParam would bring in a second copy of that base.
class MagazynNieczytelny : public Magazyn, public ::testing::WithParamInterface<PlikNieczytelny> {};

TEST_P(MagazynNieczytelny, IsKeptAsideAndTheStoreStartsEmpty) {
    // The time becomes part of the kept file's name, so a fixed clock makes it predictable: 16
    // December 2026, 11:30:05 gives 20261216-113005.
    ZegarTestowy zegar(QDateTime(QDate(2026, 12, 16), QTime(11, 30, 5), Qt::UTC));
    zapiszPlik(sciezka(), GetParam().tresc);
    PrzechwytDziennika dziennik;
    MagazynUstawien m(sciezka(), zegar);

    EXPECT_FALSE(m.objectForKey(QStringLiteral("styl")).isValid());
    ASSERT_EQ(dziennik.linie().size(), 1);
    EXPECT_TRUE(dziennik.linie().front().startsWith(QStringLiteral("Tandorn: ")));
    ASSERT_EQ(obok(), QStringList{QStringLiteral("ustawienia.json.nieczytelny-20261216-113005")});
    // The kept file must match byte for byte, since it is the one copy left of what the user had.
    EXPECT_EQ(odczytajPlik(katalog_.filePath(QStringLiteral("Tandorn/") + obok().front())),
              GetParam().tresc);

    // The next write starts a fresh document and leaves the kept file alone.
    m.setString(QStringLiteral("bars"), QStringLiteral("styl"));
    m.zapiszTeraz();
    EXPECT_EQ(MagazynUstawien(sciezka()).stringForKey(QStringLiteral("styl")),
              QStringLiteral("bars"));
    EXPECT_EQ(obok().size(), 1);
}

// An existing file of zero bytes counts as unreadable, unlike a missing file, which is a normal
// first start. The array is valid JSON, but the store needs an object at the top.
INSTANTIATE_TEST_SUITE_P(
    Pliki, MagazynNieczytelny,
    ::testing::Values(PlikNieczytelny{"truncated",
                                      QByteArray("{\n    \"styl\": \"wave\",\n    \"pal")},
                      PlikNieczytelny{"garbage", QByteArray("\x89PNG\r\n\x1a\n", 8)},
                      PlikNieczytelny{"empty", QByteArray()},
                      PlikNieczytelny{"array at the top", QByteArray("[1, 2]")}),
    [](const ::testing::TestParamInfo<PlikNieczytelny>& p) {
        QString nazwa = QString::fromLatin1(p.param.opis);
        // GoogleTest accepts only letters, digits and underscores in the names of parameterised
        // tests, so "array at the top" becomes "array_at_the_top".
        nazwa.replace(u' ', u'_');
        return nazwa.toStdString();
    });

TEST_F(Magazyn, FilesKeptAsideNeverReplaceEachOther) {
    ZegarTestowy zegar(QDateTime(QDate(2026, 12, 16), QTime(11, 30, 5), Qt::UTC));
    for (int i = 0; i < 3; ++i) {
        zapiszPlik(sciezka(), QByteArray("zepsuty ") + QByteArray::number(i));
        // Constructing the store is enough to move the file aside. The clock stands still, so all
        // three rounds want the same name: the first gets it bare, the next two get -2 and -3.
        MagazynUstawien m(sciezka(), zegar);
    }
    QStringList nazwy = obok();
    nazwy.sort();
    EXPECT_EQ(nazwy,
              (QStringList{QStringLiteral("ustawienia.json.nieczytelny-20261216-113005"),
                           QStringLiteral("ustawienia.json.nieczytelny-20261216-113005-2"),
                           QStringLiteral("ustawienia.json.nieczytelny-20261216-113005-3")}));
}

TEST_F(Magazyn, AnUnreadableFileThatCannotBeMovedAsideIsNeverOverwritten) {
    // A name so long that the kept-aside name would exceed the file-name limit, so renaming fails.
    const QString sciezka = katalog_.filePath(QString(240, u'u'));
    const QByteArray zepsuty("{\"styl\": ");
    zapiszPlik(sciezka, zepsuty);
    PrzechwytDziennika dziennik;
    MagazynUstawien m(sciezka);
    EXPECT_EQ(dziennik.linie().size(), 1);

    m.setString(QStringLiteral("bars"), QStringLiteral("styl"));
    // The write is refused because the unreadable file still stands at the path. This adds the
    // second log line, after the one from loading, while the new value remains readable from
    // memory.
    m.zapiszTeraz();
    EXPECT_EQ(m.stringForKey(QStringLiteral("styl")), QStringLiteral("bars"));
    EXPECT_EQ(odczytajPlik(sciezka), zepsuty);
    ASSERT_EQ(dziennik.linie().size(), 2);
    EXPECT_TRUE(dziennik.linie().back().startsWith(QStringLiteral("Tandorn: ")));
}

TEST_F(Magazyn, AFailedWriteIsLoggedAndTheValueStaysInMemory) {
    // The store's folder cannot be created: a file stands where it should be.
    zapiszPlik(katalog_.filePath(QStringLiteral("zajete")), QByteArray("x"));
    PrzechwytDziennika dziennik;
    // Opening the store logs nothing here, as a file that cannot exist is treated as no settings
    // yet. The single line counted below therefore comes from the write.
    MagazynUstawien m(katalog_.filePath(QStringLiteral("zajete/ustawienia.json")));
    m.setDouble(0.8, QStringLiteral("przygaszanie.alfa"));
    m.zapiszTeraz();
    EXPECT_DOUBLE_EQ(m.doubleForKey(QStringLiteral("przygaszanie.alfa")), 0.8);
    ASSERT_EQ(dziennik.linie().size(), 1);
    EXPECT_TRUE(dziennik.linie().front().startsWith(QStringLiteral("Tandorn: ")));
}

TEST_F(Magazyn, TheFileIsReadableJson) {
    MagazynUstawien m(sciezka());
    m.setString(QStringLiteral("wave"), QStringLiteral("styl"));
    m.zapiszTeraz();
    // Parsed with Qt directly and not through the store, so a string has to be stored as a plain
    // JSON string under its own key.
    const QJsonDocument json = QJsonDocument::fromJson(odczytajPlik(sciezka()));
    EXPECT_EQ(json.object().value(QStringLiteral("styl")).toString(), QStringLiteral("wave"));
}

// A process ended by exit() never destroys main's objects (Qt's X11 platform
// ends it so when the X server goes away): what was changed is written anyway.
TEST_F(Magazyn, ChangesAreWrittenWhenTheProcessEndsThroughExit) {
    const struct {
        const char* nazwa;
        bool zapiszWczesniej;
    } przypadki[] = {
        {"a change still waiting for its write", false},
        {"a change after an earlier write", true},
    };
    for (const auto& p : przypadki) {
        // Both cases use the same path, so a file left by the first could make the second pass
        // without any write.
        QFile::remove(sciezka());
        // The statement runs in a child process, and the file is read here in the parent after the
        // child has ended. std::exit does not destroy the fixture, so the temporary folder
        // outlives the child.
        EXPECT_EXIT(
            {
                // Never destroyed: the process ends inside its scope.
                auto* m = new MagazynUstawien(sciezka());
                m->setBool(true, QStringLiteral("pierwszy"));
                if (p.zapiszWczesniej) {
                    // With nothing pending after this write, the change that follows has to be
                    // noticed anew for the write at exit to include it.
                    m->zapiszTeraz();
                }
                m->setBool(false, QStringLiteral("widoczny"));
                std::exit(1);
            },
            ::testing::ExitedWithCode(1), "")
            << p.nazwa;
        const QJsonObject zapisane = QJsonDocument::fromJson(odczytajPlik(sciezka())).object();
        // A missing key reads as an undefined QJsonValue, which is not equal to false, so this
        // check fails if the last change was lost.
        EXPECT_EQ(zapisane.value(QStringLiteral("widoczny")), QJsonValue(false)) << p.nazwa;
        EXPECT_EQ(zapisane.value(QStringLiteral("pierwszy")), QJsonValue(true)) << p.nazwa;
    }
}

TEST(MagazynStandardowy, LivesUnderXdgConfigHomeOrHomeConfig) {
    const QByteArray dawne = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/konfig");
    EXPECT_EQ(MagazynUstawien::sciezkaStandardowa(),
              QStringLiteral("/tmp/konfig/Tandorn/ustawienia.json"));
    // A relative XDG_CONFIG_HOME is invalid and falls back like an absent one.
    qputenv("XDG_CONFIG_HOME", "wzgledna");
    // EXPECT rather than ASSERT lets the test reach its last line after a mismatch, so the made-up
    // folder does not stay in the environment for later tests.
    EXPECT_EQ(MagazynUstawien::sciezkaStandardowa(),
              QDir::homePath() + QStringLiteral("/.config/Tandorn/ustawienia.json"));
    qputenv("XDG_CONFIG_HOME", dawne);
}

} // namespace
