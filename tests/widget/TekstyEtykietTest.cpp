// Texts from players in the labels: whatever characters a title holds it stays one line, a
// hint of hard lines shows at most three with an ellipsis, and every label is read out by
// assistive tools as static text with its text.
#include "Tandorn/widget/Etykieta.h"
#include "Tandorn/widget/PrzyciskPodpowiedzi.h"
#include "tests/widget/PomocKontrolek.h"

#include <QAccessible>
#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace widzet;

namespace {

constexpr QChar kWielokropek(0x2026);

// The parent owns the label and deletes it, so callers keep a plain pointer. The white text
// matters to the picture checks, which look for bright pixels on black.
Etykieta* etykieta(QWidget* rodzic, const QString& tekst, QRectF ramka) {
    auto* e = new Etykieta(rodzic);
    e->setFont(czcionkaSystemu(13, QFont::Bold));
    e->setBarwa(Qt::white);
    e->setTekst(tekst);
    e->ustawRamke(ramka);
    return e;
}

// The lowest row of the picture with any ink of the text (white on black), or -1.
int dolTuszu(const QImage& obraz) {
    // Rows are device pixels and are scanned from the bottom, so the first hit is the lowest ink.
    for (int y = obraz.height() - 1; y >= 0; --y) {
        for (int x = 0; x < obraz.width(); ++x) {
            // With white on black one channel is enough to tell brightness; the threshold of 40
            // skips the faintest antialiased pixels.
            if (qRed(obraz.pixel(x, y)) > 40) {
                return y;
            }
        }
    }
    return -1;
}

TEST(TekstyEtykiet, LamaniaIZnakiSterujaceNieLamiaJednejLinii) {
    struct Przypadek {
        const char* nazwa;
        QString tekst;
        QString linia;
    };
    // In the NUL row the length 7 is passed explicitly because the NUL would otherwise end the
    // string after "A". Its literal is split after \x1b and \x7f because a hex escape takes in
    // every hex digit that follows, and C and D are hex digits.
    const Przypadek przypadki[] = {
        {"line separator U+2028", QStringLiteral("Intro\u2028Live"), QStringLiteral("Intro Live")},
        {"paragraph separator U+2029", QStringLiteral("Intro\u2029Live"),
         QStringLiteral("Intro Live")},
        {"LF", QStringLiteral("Intro\nLive"), QStringLiteral("Intro Live")},
        {"CR", QStringLiteral("Intro\rLive"), QStringLiteral("Intro Live")},
        {"CR LF is one break", QStringLiteral("Intro\r\nLive"), QStringLiteral("Intro Live")},
        {"TAB", QStringLiteral("Intro\tLive"), QStringLiteral("Intro Live")},
        {"VT and FF", QStringLiteral("A\vB\fC"), QStringLiteral("A B C")},
        {"NEL U+0085", QStringLiteral("Intro\u0085Live"), QStringLiteral("Intro Live")},
        {"NUL, ESC and DEL",
         QString::fromUtf16(u"A\0B\x1b"
                            "C\x7f"
                            "D",
                            7),
         QStringLiteral("A B C D")},
        {"plain text untouched", QStringLiteral("Harvest Moon"), QStringLiteral("Harvest Moon")},
    };
    const QSizeF ramka(300, 60); // room for three lines: only one may be drawn
    QWidget rodzic;
    pomoc::Arkusz arkusz;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Etykieta* e = etykieta(&rodzic, p.tekst, QRectF(QPointF(0, 0), ramka));
        EXPECT_EQ(e->widoczneLinie(), QStringList{p.linia});
        // malujDo paints straight into the picture, so the parent is never shown and labels left
        // from earlier rows do not get in the way.
        const QImage obraz = pomoc::obraz(
            ramka, 2, [&](QPainter& malarz) { e->malujDo(malarz); }, Qt::black);
        // No ink below the first line: no second line, not even the tops of one.
        const double linia = QFontMetricsF(e->font()).lineSpacing();
        // The row is in device pixels and the line spacing in points, hence the factor 2, the
        // picture's ratio. This also requires the line to sit at the top of the 60-point frame:
        // centred in it, its ink would fall below the limit.
        EXPECT_LT(dolTuszu(obraz), linia * 2) << p.tekst.toStdString();
        arkusz.dodaj(QString::fromLatin1(p.nazwa), obraz);
    }
    arkusz.zapisz(QStringLiteral("etykiety-znaki"), 2);
}

TEST(TekstyEtykiet, PodpowiedzTwardychLiniiNajwyzejTrzyZWielokropkiem) {
    struct Przypadek {
        const char* nazwa;
        QString tekst;
        QStringList linie;
    };
    // Here the ellipsis marks dropped lines, not a lack of width: "three" fits easily into 300
    // points and still gets one when a fourth line follows, while exactly three lines get none.
    const Przypadek przypadki[] = {
        {"four lines: the third ends in an ellipsis",
         QStringLiteral("one\ntwo\nthree\nfour"),
         {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") + kWielokropek}},
        {"three lines: all of them",
         QStringLiteral("one\ntwo\nthree"),
         {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}},
        {"paragraph and line separators, CR LF",
         QStringLiteral("one\u2029two\u2028three\r\nfour"),
         {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") + kWielokropek}},
        {"a TAB inside a line", QStringLiteral("one\ttwo"), {QStringLiteral("one two")}},
    };
    PrzyciskPodpowiedzi podpowiedz;
    podpowiedz.ustawRamke(QRectF(0, 0, 300, 80));
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        podpowiedz.napis()->setTekst(p.tekst);
        // The text went directly to the inner label, so the bubble is told to lay it out again
        // before the visible lines are read.
        podpowiedz.ulozNapis();
        EXPECT_EQ(podpowiedz.napis()->widoczneLinie(), p.linie);
    }
}

TEST(TekstyEtykiet, BardzoDlugiTytulToPoczatekZWielokropkiem) {
    QWidget rodzic;
    QString tytul;
    // Ten thousand times "Harvest" and a separator make 80,000 characters with a possible hard
    // break after each word, so both the length and the breaks are put to the test.
    for (int i = 0; i < 10000; ++i) {
        tytul += QStringLiteral("Harvest\u2028");
    }
    Etykieta* e = etykieta(&rodzic, tytul, QRectF(0, 0, 200, 20));
    // The same label shrinks and then grows. At 600 points the line has to be cut anew from the
    // whole title; reusing the one cut for 80 would be too short.
    for (double szerokosc : {200.0, 80.0, 600.0}) {
        e->ustawRamke(QRectF(0, 0, szerokosc, 20));
        const QStringList linie = e->widoczneLinie();
        ASSERT_EQ(linie.size(), 1);
        // As much of the beginning as fits: at least all but one word's width.
        const double dlugosc = linie[0].size() * QFontMetricsF(e->font()).averageCharWidth();
        // The length is estimated from the average character width, so 70 points of slack are
        // allowed: at 200 the line must come to more than 130, at 80 to more than 10.
        EXPECT_GT(dlugosc, szerokosc - 70) << szerokosc;
        // chopped(1) takes off the ellipsis and the replacement turns the spaces back into
        // separators, so the rest must be an exact prefix of the title: "Harvest Har…" is compared
        // as "Harvest", U+2028, "Har".
        EXPECT_TRUE(tytul.startsWith(linie[0].chopped(1).replace(u' ', QChar(0x2028))))
            << szerokosc;
        EXPECT_TRUE(linie[0].endsWith(kWielokropek)) << szerokosc;
        EXPECT_LE(QFontMetricsF(e->font()).horizontalAdvance(linie[0]), szerokosc);
    }
    // A surrogate pair is never cut in two.
    QString emoji;
    for (int i = 0; i < 5000; ++i) {
        // This character takes two UTF-16 units, so half of the positions inside the 10,000 units
        // would split a pair.
        emoji += QString::fromUcs4(U"\U0001F3B5");
    }
    e->setTekst(emoji);
    e->ustawRamke(QRectF(0, 0, 150, 20));
    const QString linia = e->widoczneLinie().front();
    EXPECT_TRUE(linia.endsWith(kWielokropek));
    EXPECT_TRUE(emoji.startsWith(linia.chopped(1)));
    // startsWith compares single units and would accept a line ending in half a pair, so the last
    // unit is checked on its own.
    EXPECT_FALSE(linia.chopped(1).back().isHighSurrogate());
}

TEST(TekstyEtykiet, EtykietaToTekstStatycznyZeSwoimTekstem) {
    QWidget rodzic;
    struct Przypadek {
        QString tekst;
        QString czytane;
    };
    const Przypadek przypadki[] = {
        {QStringLiteral("Harvest Moon"), QStringLiteral("Harvest Moon")},
        {QStringLiteral("1:01 / 3:25"), QStringLiteral("1:01 / 3:25")},
        {QStringLiteral("Intro\u2028Live"), QStringLiteral("Intro Live")},
        {QString(), QString()},
    };
    Etykieta* e = etykieta(&rodzic, QString(), QRectF(0, 0, 200, 20));
    // The interface is fetched once, before the texts are set, so each name read below must follow
    // the label's current text. Qt keeps and frees the interface; it is not deleted here.
    QAccessibleInterface* dostep = QAccessible::queryAccessibleInterface(e);
    ASSERT_NE(dostep, nullptr);
    EXPECT_EQ(dostep->role(), QAccessible::StaticText);
    for (const Przypadek& p : przypadki) {
        e->setTekst(p.tekst);
        EXPECT_EQ(dostep->text(QAccessible::Name), p.czytane);
    }
    // The hint bubble's text is a label of its own inside the button.
    PrzyciskPodpowiedzi podpowiedz;
    // ulozNapis is not called here: the name must come from the text itself, without waiting for a
    // layout.
    podpowiedz.napis()->setTekst(QStringLiteral("No sound"));
    QAccessibleInterface* napis = QAccessible::queryAccessibleInterface(podpowiedz.napis());
    EXPECT_EQ(napis->role(), QAccessible::StaticText);
    EXPECT_EQ(napis->text(QAccessible::Name), QStringLiteral("No sound"));
}

} // namespace
