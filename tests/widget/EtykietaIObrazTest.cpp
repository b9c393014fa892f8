#include "Tandorn/widget/Etykieta.h"
#include "Tandorn/widget/WidokObrazu.h"
#include "tests/widget/PomocKontrolek.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace widzet;

namespace {

const QString kDlugi = QStringLiteral(
    "A very long title of a track that goes on and on, far past the width of any label");

Etykieta* etykieta(QWidget* rodzic, const QString& tekst, QRectF ramka) {
    auto* e = new Etykieta(rodzic);
    e->setFont(czcionkaSystemu(13));
    e->setTekst(tekst);
    e->ustawRamke(ramka);
    return e;
}

TEST(Etykieta, ZbytDlugiTekstToJednaLiniaZWielokropkiem) {
    QWidget rodzic;
    Etykieta* e = etykieta(&rodzic, kDlugi, QRectF(0, 0, 160, 20));
    const QStringList linie = e->widoczneLinie();
    ASSERT_EQ(linie.size(), 1);
    EXPECT_TRUE(linie[0].endsWith(QChar(0x2026))) << linie[0].toStdString();
    EXPECT_TRUE(kDlugi.startsWith(linie[0].chopped(1)));
    // A text that fits is left whole; a line break does not make a second line.
    e->setTekst(QStringLiteral("Short\nline"));
    EXPECT_EQ(e->widoczneLinie(), QStringList{QStringLiteral("Short line")});
}

TEST(Etykieta, TekstZwyklyNigdyZnaczniki) {
    QWidget rodzic;
    Etykieta* e = etykieta(&rodzic, QStringLiteral("<b>x</b>"), QRectF(0, 0, 200, 20));
    EXPECT_EQ(e->widoczneLinie(), QStringList{QStringLiteral("<b>x</b>")});
    e->setBarwa(Qt::white);
    // The characters are drawn: the markup is wider than a bold "x" alone.
    const QImage obraz = pomoc::obraz(
        QSizeF(200, 20), 1, [&](QPainter& p) { e->malujDo(p); }, Qt::black);
    int prawaKrawedz = 0;
    for (int x = 0; x < obraz.width(); ++x) {
        for (int y = 0; y < obraz.height(); ++y) {
            if (qRed(obraz.pixel(x, y)) > 128) {
                prawaKrawedz = x;
            }
        }
    }
    EXPECT_GT(prawaKrawedz, 30);
}

TEST(Etykieta, TrzyLinieZawijaneOstatniaZWielokropkiem) {
    QWidget rodzic;
    Etykieta* e = etykieta(&rodzic, kDlugi + QLatin1Char(' ') + kDlugi, QRectF(0, 0, 160, 60));
    e->setMaksLinii(3);
    e->setZawijanie(true);
    const QStringList linie = e->widoczneLinie();
    ASSERT_EQ(linie.size(), 3);
    EXPECT_FALSE(linie[0].endsWith(QChar(0x2026)));
    EXPECT_FALSE(linie[1].endsWith(QChar(0x2026)));
    EXPECT_TRUE(linie[2].endsWith(QChar(0x2026)));
    // Wrapped at words: the first line is a run of whole words of the text.
    EXPECT_TRUE(kDlugi.startsWith(linie[0] + QLatin1Char(' ')));
    const QFontMetricsF miary(e->font());
    EXPECT_DOUBLE_EQ(e->wysokoscDopasowana(160), std::ceil(3 * miary.lineSpacing()));
    // A short text is one line, and needs one line's height.
    e->setTekst(QStringLiteral("No sound"));
    EXPECT_EQ(e->widoczneLinie().size(), 1);
    EXPECT_DOUBLE_EQ(e->wysokoscDopasowana(160), std::ceil(miary.lineSpacing()));
}

TEST(Etykieta, RownaZmianaNieRysujePonownie) {
    pomoc::Tlo tlo;
    Etykieta* e = etykieta(&tlo, QStringLiteral("Title"), QRectF(10, 10, 100, 20));
    tlo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tlo));
    pomoc::LicznikMalowan licznik(e);
    EXPECT_EQ(licznik.po([&] {
        e->setTekst(QStringLiteral("Title"));
        e->setBarwa(Qt::white);
    }),
              0);
    EXPECT_EQ(licznik.po([&] { e->setTekst(QStringLiteral("Other")); }), 1);
}

// A click on a label or an image view lands on the view behind it.
TEST(Etykieta, KlikniecieTrafiaDoWidokuZaEtykietaIObrazem) {
    pomoc::Tlo tlo;
    etykieta(&tlo, QStringLiteral("Title"), QRectF(10, 10, 100, 20));
    auto* okladka = new WidokObrazu(&tlo);
    okladka->ustawRamke(QRectF(150, 10, 78, 78));
    tlo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tlo));
    QTest::mouseClick(tlo.windowHandle(), Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(tlo.klikniecia, 1);
    QTest::mouseClick(tlo.windowHandle(), Qt::LeftButton, {}, QPoint(190, 50));
    EXPECT_EQ(tlo.klikniecia, 2);
}

TEST(WidokObrazu, WycinekWypelniaIPrzycinaDluzszeBoki) {
    EXPECT_EQ(WidokObrazu::wycinek({200, 100}, {50, 50}), QRectF(50, 0, 100, 100));
    EXPECT_EQ(WidokObrazu::wycinek({100, 300}, {60, 60}), QRectF(0, 100, 100, 100));
    EXPECT_EQ(WidokObrazu::wycinek({100, 100}, {200, 100}), QRectF(0, 25, 100, 50));
    EXPECT_EQ(WidokObrazu::wycinek({64, 64}, {78, 78}), QRectF(0, 0, 64, 64));
}

// A picture whose left third is red, middle third green and right third blue.
QImage trojbarwny(int w, int h) {
    QImage obraz(w, h, QImage::Format_RGB32);
    QPainter p(&obraz);
    p.fillRect(0, 0, w / 3, h, Qt::red);
    p.fillRect(w / 3, 0, w - 2 * (w / 3), h, Qt::green);
    p.fillRect(w - w / 3, 0, w / 3, h, Qt::blue);
    return obraz;
}

TEST(WidokObrazu, Obrazy) {
    pomoc::Arkusz arkusz;
    const auto maluj = [](WidokObrazu& w, double dpr) {
        return pomoc::obraz(
            w.size(), dpr, [&](QPainter& p) { w.malujDo(p, dpr); }, Qt::transparent);
    };
    WidokObrazu w;
    w.ustawRamke(QRectF(0, 0, 78, 78));
    w.setPromien(8);
    // Without a picture: grey 0.14, rounded (the corner pixel stays clear).
    QImage obraz = maluj(w, 2);
    EXPECT_EQ(pomoc::piksel(obraz, 39, 39), QColor(36, 36, 36));
    EXPECT_EQ(pomoc::piksel(obraz, 0, 0).alpha(), 0);
    arkusz.dodaj(QStringLiteral("bez obrazu"), obraz);

    // A wide picture (three thirds of 120 each, 360 × 120) fills the square: the middle
    // third fills it all but for slivers of its neighbours, undistorted.
    w.setObraz(trojbarwny(360, 120));
    obraz = maluj(w, 2);
    EXPECT_EQ(pomoc::piksel(obraz, 39, 39), QColor(Qt::green));
    EXPECT_EQ(pomoc::piksel(obraz, 2, 39), QColor(Qt::green));
    EXPECT_EQ(pomoc::piksel(obraz, 76, 39), QColor(Qt::green));
    EXPECT_EQ(pomoc::piksel(obraz, 0, 0).alpha(), 0);
    arkusz.dodaj(QStringLiteral("szeroki, srodek"), obraz);

    // A circle in the middle of a wide picture stays a circle: as wide as it is high.
    QImage kolo(300, 150, QImage::Format_RGB32);
    kolo.fill(Qt::darkBlue);
    {
        QPainter p(&kolo);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::yellow);
        p.drawEllipse(QRectF(75, 0, 150, 150));
    }
    w.setObraz(kolo);
    obraz = maluj(w, 1);
    const auto zolty = [&](int x, int y) { return qRed(obraz.pixel(x, y)) > 128; };
    int lewa = 0;
    while (lewa < 78 && !zolty(lewa, 39)) {
        ++lewa;
    }
    int gora = 0;
    while (gora < 78 && !zolty(39, gora)) {
        ++gora;
    }
    EXPECT_NEAR(lewa, gora, 1);
    EXPECT_LT(lewa, 20); // the circle's 150 of the 300 fill most of the 78-point square
    arkusz.dodaj(QStringLiteral("kolo w szerokim"), obraz);

    // A frame wider than the picture crops the top and bottom: a tall picture, red above,
    // blue below, shows only the middle band.
    QImage wysoki(100, 300, QImage::Format_RGB32);
    {
        QPainter p(&wysoki);
        p.fillRect(0, 0, 100, 100, Qt::red);
        p.fillRect(0, 100, 100, 100, Qt::green);
        p.fillRect(0, 200, 100, 100, Qt::blue);
    }
    w.setObraz(wysoki);
    w.ustawRamke(QRectF(0, 0, 120, 60));
    w.setPromien(0);
    obraz = maluj(w, 1);
    EXPECT_EQ(pomoc::piksel(obraz, 0, 0), QColor(Qt::green));
    EXPECT_EQ(pomoc::piksel(obraz, 119, 59), QColor(Qt::green));
    arkusz.dodaj(QStringLiteral("wysoki w szerokim"), obraz);

    // Clearing the picture brings the grey back.
    w.setObraz(QImage());
    obraz = maluj(w, 1);
    EXPECT_EQ(pomoc::piksel(obraz, 60, 30), QColor(36, 36, 36));
    arkusz.zapisz(QStringLiteral("obraz"), 2);
}

TEST(Etykieta, Arkusz) {
    pomoc::Arkusz arkusz;
    QWidget rodzic;
    struct Wiersz {
        const char* nazwa;
        QString tekst;
        double rozmiar;
        Qt::Alignment wyrownanie;
        int linie;
    };
    const Wiersz wiersze[] = {
        {"tytul 17", QStringLiteral("Bohemian Rhapsody"), 17, Qt::AlignLeft, 1},
        {"dlugi 17", kDlugi, 17, Qt::AlignLeft, 1},
        {"znaczniki", QStringLiteral("<b>x</b> & <i>y</i>"), 13.5, Qt::AlignLeft, 1},
        {"srodek", QStringLiteral("Queen"), 13.5, Qt::AlignHCenter, 1},
        {"prawo", QStringLiteral("1:02 / 5:55"), 12, Qt::AlignRight, 1},
        {"trzy linie", kDlugi + QLatin1Char(' ') + kDlugi, 12, Qt::AlignHCenter, 3},
    };
    for (const auto& w : wiersze) {
        Etykieta* e = etykieta(&rodzic, w.tekst, QRectF(0, 0, 220, 60));
        e->setFont(czcionkaSystemu(w.rozmiar, QFont::Medium));
        e->setWyrownanie(w.wyrownanie);
        e->setMaksLinii(w.linie);
        e->setZawijanie(w.linie > 1);
        e->setBarwa(QColor::fromRgbF(1, 1, 1, 0.92f));
        arkusz.dodaj(QString::fromLatin1(w.nazwa),
                     pomoc::obraz(QSizeF(220, 60), 2, [&](QPainter& p) { e->malujDo(p); }));
    }
    arkusz.zapisz(QStringLiteral("etykiety"), 2);
}

} // namespace
