#include "Tandorn/widget/Suwak.h"
#include "Tandorn/widget/GeometriaKontrolek.h"
#include "tests/widget/PomocKontrolek.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace widzet;

namespace {

TEST(GeometriaSuwaka, WartoscZPolozenia) {
    struct Przypadek {
        double x;
        double szerokosc;
        double wartosc;
    };
    const Przypadek przypadki[] = {
        {0, 200, 0},     {50, 200, 0.25}, {200, 200, 1},   {-30, 200, 0},
        {260, 200, 1},   {0.5, 1, 0.5},   {1, 1, 1}, // a slider one point wide still divides
        {0.3, 0.5, 0.3}, {0.7, 0.5, 0.7},            // narrower than a point: the raw x, clamped
        {3, 0.5, 1},     {-1, 0, 0},      {0.25, 0, 0.25},
    };
    for (const auto& p : przypadki) {
        EXPECT_DOUBLE_EQ(wartoscSuwaka(p.x, p.szerokosc), p.wartosc)
            << "x " << p.x << " szerokosc " << p.szerokosc;
    }
}

TEST(GeometriaSuwaka, TorIWypelnienie) {
    const RysunekSuwaka r = rysunekSuwaka(200, 10, 4, 0.25);
    EXPECT_EQ(r.tor, QRectF(0, 3, 200, 4));
    EXPECT_EQ(r.promien, 2);
    ASSERT_TRUE(r.wypelnienie);
    EXPECT_EQ(*r.wypelnienie, QRectF(0, 3, 50, 4));
    // f = 0.08: no fill; f = 0.6: a dot as long as the track is thick.
    EXPECT_FALSE(rysunekSuwaka(200, 4, 4, 0.0004).wypelnienie);
    EXPECT_FALSE(rysunekSuwaka(200, 4, 4, 0.0025).wypelnienie); // exactly 0.5
    ASSERT_TRUE(rysunekSuwaka(200, 4, 4, 0.003).wypelnienie);
    EXPECT_EQ(*rysunekSuwaka(200, 4, 4, 0.003).wypelnienie, QRectF(0, 0, 4, 4));
    // Values outside 0…1 draw as their clamp.
    EXPECT_EQ(*rysunekSuwaka(200, 4, 4, 7).wypelnienie, QRectF(0, 0, 200, 4));
    EXPECT_FALSE(rysunekSuwaka(200, 4, 4, -1).wypelnienie);
}

TEST(GeometriaSuwaka, WartoscDostepnaZaokraglaPolowkiOdZera) {
    EXPECT_EQ(wartoscDostepna(0.425), 43);
    EXPECT_EQ(wartoscDostepna(0.994), 99);
    EXPECT_EQ(wartoscDostepna(0.996), 100);
    EXPECT_EQ(wartoscDostepna(0), 0);
    EXPECT_EQ(wartoscDostepna(1), 100);
}

// A 200 × 10 slider at (100, 50) in a shown window, recording what it reports.
struct Scena {
    pomoc::Tlo tlo;
    Suwak* s = new Suwak(&tlo);
    std::vector<std::pair<double, bool>> zmiany;

    Scena() {
        s->ustawRamke(QRectF(100, 50, 200, 10));
        s->setNaZmiane([this](double v, bool koniec) { zmiany.emplace_back(v, koniec); });
        tlo.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&tlo));
    }
    QWindow* okno() { return tlo.windowHandle(); }
};

TEST(Suwak, NacisniecieCiagniecieIPuszczenie) {
    Scena sc;
    QTest::mousePress(sc.okno(), Qt::LeftButton, {}, QPoint(100, 55));
    EXPECT_TRUE(sc.s->przeciagany());
    QTest::mouseMove(sc.okno(), QPoint(150, 55));
    QTest::mouseMove(sc.okno(), QPoint(400, 90)); // beyond the right end
    QTest::mouseMove(sc.okno(), QPoint(20, 55));  // beyond the left end
    QTest::mouseMove(sc.okno(), QPoint(250, 5));  // height does not matter
    QTest::mouseRelease(sc.okno(), Qt::LeftButton, {}, QPoint(250, 5));
    EXPECT_FALSE(sc.s->przeciagany());
    const std::vector<std::pair<double, bool>> oczekiwane{{0, false}, {0.25, false}, {1, false},
                                                          {0, false}, {0.75, false}, {0.75, true}};
    EXPECT_EQ(sc.zmiany, oczekiwane);
    EXPECT_DOUBLE_EQ(sc.s->wartosc(), 0.75);
    // The press never reached the view behind.
    EXPECT_EQ(sc.tlo.klikniecia, 0);
}

TEST(Suwak, CiagniecieIPuszczenieBezNacisnieciaSaPomijane) {
    Scena sc;
    // A press on the view behind, dragged over the slider and released there.
    QTest::mousePress(sc.okno(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(sc.okno(), QPoint(150, 55));
    QTest::mouseRelease(sc.okno(), Qt::LeftButton, {}, QPoint(150, 55));
    // And events sent to the slider itself while idle.
    QTest::mouseMove(sc.s, QPoint(50, 5));
    QTest::mouseRelease(sc.s, Qt::LeftButton, {}, QPoint(50, 5));
    EXPECT_TRUE(sc.zmiany.empty());
    EXPECT_EQ(sc.s->wartosc(), 0);
}

TEST(Suwak, KazdyKrokJestZglaszanyTakzeBezZmiany) {
    Scena sc;
    QTest::mousePress(sc.okno(), Qt::LeftButton, {}, QPoint(150, 55));
    QTest::mouseMove(sc.okno(), QPoint(150, 57));
    QTest::mouseRelease(sc.okno(), Qt::LeftButton, {}, QPoint(150, 57));
    const std::vector<std::pair<double, bool>> oczekiwane{
        {0.25, false}, {0.25, false}, {0.25, true}};
    EXPECT_EQ(sc.zmiany, oczekiwane);
}

TEST(Suwak, PrzerysowanieDopieroPowyzejProgu) {
    Scena sc;
    pomoc::LicznikMalowan licznik(sc.s);
    const auto malowaniaPo = [&](double v) { return licznik.po([&] { sc.s->setWartosc(v); }); };
    EXPECT_EQ(malowaniaPo(0.5), 1);
    EXPECT_EQ(malowaniaPo(0.5004), 0);
    EXPECT_DOUBLE_EQ(sc.s->wartosc(), 0.5004); // stored all the same
    EXPECT_EQ(malowaniaPo(0.5010), 1);         // 0.0006 from the stored value
    EXPECT_EQ(malowaniaPo(0.5010), 0);
    EXPECT_EQ(licznik.po([&] {
        sc.s->setGrubosc(4);
        sc.s->setBarwa(Qt::white);
    }),
              0);
    EXPECT_EQ(licznik.po([&] { sc.s->setBarwa(Qt::red); }), 1);
}

TEST(Suwak, Obraz) {
    const QColor barwa(255, 120, 0);
    const auto obraz = [&](double wartosc, double grubosc, double dpr) {
        Suwak s;
        s.ustawRamke(QRectF(0, 0, 200, 10));
        s.setBarwa(barwa);
        s.setGrubosc(grubosc);
        s.setWartosc(wartosc);
        return pomoc::obraz(
            QSizeF(200, 10), dpr, [&](QPainter& p) { s.malujDo(p, dpr); }, Qt::transparent);
    };
    const QImage polowa = obraz(0.5, 4, 1);
    // The filled part in the slider's colour, the track white at 0.2, nothing above or below.
    EXPECT_EQ(pomoc::piksel(polowa, 50, 4.5), barwa);
    const QColor tor = pomoc::piksel(polowa, 150, 4.5);
    EXPECT_NEAR(tor.alpha(), 51, 1);
    EXPECT_EQ(tor.red(), 255);
    EXPECT_EQ(pomoc::piksel(polowa, 50, 1).alpha(), 0);
    EXPECT_EQ(pomoc::piksel(polowa, 50, 8).alpha(), 0);
    // A tiny value: a dot of the track's thickness at the start; a tinier one: no fill.
    EXPECT_EQ(pomoc::piksel(obraz(0.003, 4, 2), 2, 5), barwa);
    EXPECT_NEAR(pomoc::piksel(obraz(0.0004, 4, 2), 2, 5).alpha(), 51, 1);

    pomoc::Arkusz arkusz;
    for (const double v : {0.0, 0.0004, 0.003, 0.25, 0.5, 1.0}) {
        arkusz.dodaj(QStringLiteral("wartosc %1").arg(v), obraz(v, 5, 2));
    }
    arkusz.dodaj(QStringLiteral("grubosc 4, 0.4"), obraz(0.4, 4, 2));
    arkusz.zapisz(QStringLiteral("suwak"), 2);
}

TEST(Suwak, DostepnoscToSuwakZProcentem) {
    Suwak s;
    s.setAccessibleName(QStringLiteral("Volume"));
    QAccessibleInterface* d = QAccessible::queryAccessibleInterface(&s);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->role(), QAccessible::Slider);
    EXPECT_EQ(d->text(QAccessible::Name), QStringLiteral("Volume"));
    QAccessibleValueInterface* wartosc = d->valueInterface();
    ASSERT_NE(wartosc, nullptr);
    for (const auto& [v, procent] : {std::pair{0.425, 43}, {0.994, 99}, {0.996, 100}, {0.0, 0}}) {
        s.setWartosc(v);
        EXPECT_EQ(wartosc->currentValue().toInt(), procent) << v;
        EXPECT_EQ(d->text(QAccessible::Value), QString::number(procent));
    }
    // No increment or decrement, and accessibility cannot set it.
    QAccessibleActionInterface* akcje = d->actionInterface();
    EXPECT_TRUE(akcje == nullptr || akcje->actionNames().isEmpty());
    wartosc->setCurrentValue(10);
    EXPECT_DOUBLE_EQ(s.wartosc(), 0.0);
}

} // namespace
