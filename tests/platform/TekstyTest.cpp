/*
 * Checks the translated texts from two sides: what the running program answers for an id, and what
 * the .ts files and the sources contain. The lookup tests first set the default locale, because
 * the texts follow it, and then read by id. Two tests load a small trial set through `Tlumaczenia`
 * to show the fallback from Polish to English and its removal. The remaining tests parse the .ts
 * files or scan the sources, so they need the source folder at run time.
 */
#include "Tandorn/platform/Teksty.h"
#include "Tandorn/platform/Symbole.h"
#include "Tandorn/platform/Tlumaczenia.h"

#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace platforma;

namespace {

// Sets the locale the texts follow for one test and restores it afterwards.
class Teksty : public ::testing::Test {
protected:
    // The default locale belongs to the whole process, so it must not leak into the next test. It
    // goes back to the system locale, and since this is the fixture's destructor it also runs
    // after a failed ASSERT.
    ~Teksty() override { QLocale::setDefault(QLocale::system()); }
    static void jezyk(QLocale::Language j, QLocale::Territory t) {
        QLocale::setDefault(QLocale(j, t));
    }
};

// The macro must expand to a string literal, since QStringLiteral takes nothing else.
const QString katalogZrodel = QStringLiteral(TANDORN_KATALOG_ZRODEL);

// The id → translation pairs of one of the program's .ts files, as a translator edits them.
QMap<QString, QString> plikTs(const QString& jezyk) {
    QFile plik(katalogZrodel + QStringLiteral("/platform/teksty/tandorn_%1.ts").arg(jezyk));
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns a map.
    EXPECT_TRUE(plik.open(QIODevice::ReadOnly)) << plik.fileName().toStdString();
    QMap<QString, QString> wpisy;
    QXmlStreamReader xml(&plik);
    // Kept outside the loop: the id stands on the message element, while its text arrives later
    // with the translation element inside it.
    QString id;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == u"message") {
            id = xml.attributes().value(QStringLiteral("id")).toString();
        } else if (xml.name() == u"translation") {
            // Reads up to the closing tag. A child element inside the translation would raise a
            // reader error, which the check after the loop reports.
            wpisy.insert(id, xml.readElementText());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return wpisy;
}

TEST_F(Teksty, FollowTheUserLocale) {
    jezyk(QLocale::Polish, QLocale::Poland);
    EXPECT_EQ(jezykTekstow(), QStringLiteral("pl"));
    EXPECT_EQ(tekst(QStringLiteral("styl.wave")), QStringLiteral("Fala"));
    EXPECT_EQ(tekst(QStringLiteral("korektor.ustawienie.na-zywo")), QStringLiteral("Na żywo"));

    jezyk(QLocale::English, QLocale::UnitedKingdom);
    EXPECT_EQ(jezykTekstow(), QStringLiteral("en"));
    EXPECT_EQ(tekst(QStringLiteral("styl.wave")), QStringLiteral("Wave"));
    EXPECT_EQ(tekst(QStringLiteral("korektor.ustawienie.bas-soprany")),
              QStringLiteral("Bass & Treble"));
}

TEST_F(Teksty, OtherLanguagesReadEnglish) {
    jezyk(QLocale::German, QLocale::Germany);
    EXPECT_EQ(jezykTekstow(), QStringLiteral("en"));
    EXPECT_EQ(tekst(QStringLiteral("styl.bars")), QStringLiteral("Bars"));
}

TEST_F(Teksty, AKeyNoTableHasReadsAsItself) {
    jezyk(QLocale::Polish, QLocale::Poland);
    EXPECT_EQ(tekst(QStringLiteral("nie.ma.takiego")), QStringLiteral("nie.ma.takiego"));
}

TEST_F(Teksty, PlaceholdersSurviveForArguments) {
    jezyk(QLocale::Polish, QLocale::Poland);
    // The lookup hands back %1 untouched and the caller fills it in afterwards.
    EXPECT_EQ(tekst(QStringLiteral("menu.aktualizacja")).arg(QStringLiteral("2.0.1")),
              QStringLiteral("Pobierz Tandorn 2.0.1…"));
    jezyk(QLocale::English, QLocale::UnitedStates);
    // Both values go in with one call, so a percent sign inside the first could not be taken for
    // the place of the second.
    EXPECT_EQ(tekst(QStringLiteral("korektor.pasmo")).arg(QStringLiteral("125"), u"+3 dB"),
              QStringLiteral("125 Hz: +3 dB"));
}

// The Polish file sits above the English one: what Polish lacks, or has left unfinished,
// English answers; with English chosen the Polish file is out of the stack.
TEST_F(Teksty, AnIdMissingInPolishReadsInEnglish) {
    // `qtTrId` asks the translators installed in the application, so these ids can be found only
    // while this object has its files installed.
    Tlumaczenia probne(QStringLiteral(":/teksty-probne"));
    probne.wybierz(QStringLiteral("pl"));
    EXPECT_EQ(qtTrId("probka.obie"), QStringLiteral("W obu, z „cudzysłowem” & znakami <>"));
    EXPECT_EQ(qtTrId("probka.tylkoAngielski"), QStringLiteral("Only in English"));
    EXPECT_EQ(qtTrId("probka.nieprzetlumaczone"), QStringLiteral("Not translated yet"));
    // Asked for one language alone, the lookup does not fall back to English and gives an empty
    // text.
    EXPECT_TRUE(
        probne.tekstW(QStringLiteral("pl"), QStringLiteral("probka.tylkoAngielski")).isEmpty());

    probne.wybierz(QStringLiteral("en"));
    EXPECT_EQ(qtTrId("probka.obie"), QStringLiteral("In both"));
    // Going back to Polish must put its file above the English one again, not below it.
    probne.wybierz(QStringLiteral("pl"));
    EXPECT_EQ(qtTrId("probka.obie"), QStringLiteral("W obu, z „cudzysłowem” & znakami <>"));
}

TEST_F(Teksty, GoneFromTheStackWithTheirOwner) {
    {
        Tlumaczenia probne(QStringLiteral(":/teksty-probne"));
        probne.wybierz(QStringLiteral("pl"));
        // Shows that the texts were really installed. Without it the check after the block would
        // also pass if they had never loaded.
        ASSERT_EQ(qtTrId("probka.tylkoAngielski"), QStringLiteral("Only in English"));
    }
    // `qtTrId` returns the id itself when no installed translator knows it.
    EXPECT_EQ(qtTrId("probka.tylkoAngielski"), QStringLiteral("probka.tylkoAngielski"));
}

// The .ts files as a translator leaves them, and the program built from them.
TEST_F(Teksty, BothFilesHaveTheSameIdsAndNoEmptyText) {
    const QMap<QString, QString> en = plikTs(QStringLiteral("en"));
    const QMap<QString, QString> pl = plikTs(QStringLiteral("pl"));
    // Guards against two empty maps, which would pass every check below.
    EXPECT_GT(en.size(), 100);
    // QMap keeps its keys sorted, so the order of entries in the two files does not matter.
    EXPECT_EQ(en.keys(), pl.keys());
    for (const auto& [jezyk, plik] : {std::pair{"en", &en}, std::pair{"pl", &pl}}) {
        for (auto it = plik->begin(); it != plik->end(); ++it) {
            EXPECT_FALSE(it.value().trimmed().isEmpty()) << jezyk << " " << it.key().toStdString();
            // An entry in the .ts file is not enough: the built program must know the id in that
            // same language.
            EXPECT_TRUE(maTekst(it.key(), QString::fromLatin1(jezyk)))
                << "not built in: " << jezyk << " " << it.key().toStdString();
        }
    }
}

// Every literal id in the sources that read texts: written as "subsystem.name" in a file that
// includes Teksty.h. The symbol names those files draw ("chevron.down") are not texts.
TEST_F(Teksty, EveryIdTheCodeNamesHasAnEnglishAndAPolishText) {
    // Matches a whole quoted literal that starts with a lower-case letter and has at least one
    // dot, such as "styl.wave". A slash, space or underscore inside the quotes prevents a match.
    static const QRegularExpression literal(
        QStringLiteral(R"re("([a-z][A-Za-z0-9-]*(?:\.[A-Za-z0-9-]+)+)")re"));
    QSet<QString> ids;
    QDirIterator pliki(katalogZrodel, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (pliki.hasNext()) {
        QFile plik(pliki.next());
        ASSERT_TRUE(plik.open(QIODevice::ReadOnly)) << plik.fileName().toStdString();
        const QString tresc = QString::fromUtf8(plik.readAll());
        // The include line decides whether a file is scanned. This test has that line too, so the
        // scanned folder must not contain it: its made-up id "nie.ma.takiego" would be collected
        // and reported.
        if (!tresc.contains(u"#include \"Tandorn/platform/Teksty.h\"")) {
            continue;
        }
        for (const QRegularExpressionMatch& m : literal.globalMatch(tresc)) {
            // Symbol names have the same shape as ids, so a text id must not be spelled like a
            // symbol, or it would be left out here.
            if (!maSymbol(m.captured(1))) {
                ids.insert(m.captured(1));
            }
        }
    }
    // A wrong folder would give an empty set, and the loop below would then pass without checking
    // anything.
    EXPECT_GT(ids.size(), 30) << "the sources were not found under " << katalogZrodel.toStdString();
    for (const QString& id : ids) {
        EXPECT_TRUE(maTekst(id, QStringLiteral("en"))) << "en " << id.toStdString();
        EXPECT_TRUE(maTekst(id, QStringLiteral("pl"))) << "pl " << id.toStdString();
    }
}

TEST_F(Teksty, NumbersUseTheLocaleDecimalSignWithoutGrouping) {
    jezyk(QLocale::Polish, QLocale::Poland);
    EXPECT_EQ(liczbaLokalna(2.5, 1), QStringLiteral("2,5"));
    // Rounded to one decimal, 1234.56 becomes 1234.6, with no separator after the thousands digit.
    EXPECT_EQ(liczbaLokalna(1234.56, 1), QStringLiteral("1234,6"));
    jezyk(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(liczbaLokalna(2.5, 1), QStringLiteral("2.5"));
    EXPECT_EQ(liczbaLokalna(1234.56, 1), QStringLiteral("1234.6"));
}

// One thing, one name: where the panels and the menus both name it, in every language.
TEST_F(Teksty, ThePanelAndTheMenuNameTheTrayItemAlike) {
    for (const QString& jezyk : {QStringLiteral("en"), QStringLiteral("pl")}) {
        const QMap<QString, QString> wpisy = plikTs(jezyk);
        // An id missing from the file reads as an empty string, so it fails against the text of
        // the other.
        EXPECT_EQ(wpisy.value(QStringLiteral("panel.pasek")),
                  wpisy.value(QStringLiteral("menu.pasek")))
            << jezyk.toStdString();
    }
}

} // namespace
