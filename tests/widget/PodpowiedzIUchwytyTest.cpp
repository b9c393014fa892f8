/*
 * Checks the clickable hint bubble, the four corner handles and the window that refuses focus,
 * through their public state, rendered pixels and mouse events sent to a real window. Control
 * tests that need clicks or paint counts put the control on a pomoc::Tlo, show it and wait until
 * it is exposed; pictures are painted without showing anything. Tlo counts the presses that reach
 * it, which tells a press the control took from one it let through. Two tests also save contact
 * sheets for a person to compare.
 */
#include "Tandorn/widget/Etykieta.h"
#include "Tandorn/widget/GeometriaKontrolek.h"
#include "Tandorn/widget/OknoWidzetu.h"
#include "Tandorn/widget/PrzyciskPodpowiedzi.h"
#include "Tandorn/widget/UchwytyRogow.h"
#include "tests/widget/PomocKontrolek.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace widzet;

namespace {

// Must stay long enough to need more than three lines at a width of 280, or the checks of the
// ellipsis and of the limited height no longer exercise the limit.
const QString kDlugaPodpowiedz = QStringLiteral(
    "Tandorn cannot read the player. Allow it in the system settings, under privacy and "
    "automation, and then try again; the widget will pick the player up by itself.");

TEST(PrzyciskPodpowiedzi, NapisWysrodkowanyZMarginesami) {
    PrzyciskPodpowiedzi h;
    h.napis()->setTekst(QStringLiteral("No sound"));
    h.ustawRamke(QRectF(0, 0, 300, 80));
    // 280 is the bubble's width of 300 less a margin of 10 on each side. The label gets just the
    // height its text needs at that width and is centred: a fitted height of 16 would put it at y
    // = (80 − 16) / 2 = 32.
    const double linia = h.napis()->wysokoscDopasowana(280);
    EXPECT_EQ(h.napis()->widoczneLinie().size(), 1);
    EXPECT_EQ(h.napis()->ramka(), QRectF(10, (80 - linia) / 2, 280, linia));
    EXPECT_EQ(h.napis()->wyrownanie(), Qt::AlignHCenter);
    EXPECT_EQ(h.napis()->maksLinii(), 3);
    EXPECT_TRUE(h.napis()->zawijanie());

    // Three lines at most, the last ending in "…".
    h.napis()->setTekst(kDlugaPodpowiedz);
    const QStringList linie = h.napis()->widoczneLinie();
    ASSERT_EQ(linie.size(), 3);
    EXPECT_TRUE(linie[2].endsWith(QChar(0x2026)));
    EXPECT_DOUBLE_EQ(h.napis()->ramka().height(), h.napis()->wysokoscDopasowana(280));

    // A bubble lower than the text: the label is H − 4 high.
    h.ustawRamke(QRectF(0, 0, 300, 30));
    // 30 − 4 leaves 26 for the label, and centring gives y = (30 − 26) / 2 = 2, so 2 points of
    // bubble remain above and below the text.
    EXPECT_EQ(h.napis()->ramka(), QRectF(10, 2, 280, 26));
}

// A bubble on a shown background, with an action that counts its runs. The background is declared
// first because the bubble takes it as its parent, and as a Qt parent it deletes the bubble. The
// action captures this, so a scene must stay where it was built.
struct ScenaPodpowiedzi {
    pomoc::Tlo tlo;
    PrzyciskPodpowiedzi* h = new PrzyciskPodpowiedzi(&tlo);
    int akcje = 0;
    ScenaPodpowiedzi() {
        h->napis()->setTekst(QStringLiteral("No sound is heard"));
        h->ustawRamke(QRectF(50, 50, 300, 60));
        h->setAkcja([this] { ++akcje; });
        tlo.show();
        // EXPECT and not ASSERT: a fatal gtest assertion returns from the function, which does not
        // compile in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&tlo));
    }
    QWindow* okno() { return tlo.windowHandle(); }
};

TEST(PrzyciskPodpowiedzi, PuszczenieNaNapisieUruchamiaAkcje) {
    ScenaPodpowiedzi s;
    // On the label's text: the label takes no clicks, the bubble does.
    const QPoint naNapisie = s.h->napis()->mapTo(&s.tlo, s.h->napis()->rect().center());
    // The events go to the window, so Qt itself picks the widget under the point; sent straight to
    // the bubble they would bypass the label and prove nothing about it.
    QTest::mousePress(s.okno(), Qt::LeftButton, {}, naNapisie);
    EXPECT_EQ(s.akcje, 0); // the press alone does nothing
    QTest::mouseRelease(s.okno(), Qt::LeftButton, {}, naNapisie);
    EXPECT_EQ(s.akcje, 1);
    // Released anywhere: the bubble tests no position.
    QTest::mousePress(s.okno(), Qt::LeftButton, {}, QPoint(60, 55));
    QTest::mouseRelease(s.okno(), Qt::LeftButton, {}, QPoint(5, 5));
    // Qt keeps delivering to the widget that took the press until the button is up, so the release
    // at (5, 5), outside the frame that starts at (50, 50), still reaches the bubble.
    EXPECT_EQ(s.akcje, 2);
    EXPECT_EQ(s.tlo.klikniecia, 0);
}

// The interface is queried once and read again after the text changes, so the name has to follow
// the label and not be a copy made at the first query.
TEST(PrzyciskPodpowiedzi, DostepnoscToPrzyciskNazwanyTekstem) {
    PrzyciskPodpowiedzi h;
    h.napis()->setTekst(QStringLiteral("First"));
    QAccessibleInterface* d = QAccessible::queryAccessibleInterface(&h);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->role(), QAccessible::Button);
    EXPECT_EQ(d->text(QAccessible::Name), QStringLiteral("First"));
    h.napis()->setTekst(QStringLiteral("Second"));
    EXPECT_EQ(d->text(QAccessible::Name), QStringLiteral("Second"));
    QAccessibleActionInterface* akcje = d->actionInterface();
    ASSERT_NE(akcje, nullptr);
    akcje->doAction(QAccessibleActionInterface::pressAction()); // without an action: nothing
    int ile = 0;
    h.setAkcja([&] { ++ile; });
    akcje->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(ile, 1);
}

TEST(PrzyciskPodpowiedzi, Arkusz) {
    pomoc::Arkusz arkusz;
    for (const QString& tekst :
         {QStringLiteral("No sound is heard from the player."), kDlugaPodpowiedz}) {
        pomoc::Tlo tlo;
        auto* h = new PrzyciskPodpowiedzi(&tlo);
        h->napis()->setTekst(tekst);
        h->ustawRamke(QRectF(0, 0, 300, 64));
        tlo.resize(300, 64);
        QImage obraz(QSize(300, 64) * 2, QImage::Format_ARGB32_Premultiplied);
        obraz.setDevicePixelRatio(2);
        obraz.fill(pomoc::kTloWidzetu);
        tlo.setAttribute(Qt::WA_NoSystemBackground);
        // DrawChildren without DrawWindowBackground keeps the widget's own background off the
        // picture, so the colour filled in above stays as the known base for the comparison below.
        h->render(&obraz, QPoint(), QRegion(), QWidget::DrawChildren);
        // The bubble's dark glass in the middle of its left margin, the text inside.
        const QColor brzeg = pomoc::piksel(obraz, 4, 32);
        EXPECT_LT(brzeg.red(), pomoc::kTloWidzetu.red());
        arkusz.dodaj(tekst.left(20), obraz);
    }
    arkusz.zapisz(QStringLiteral("podpowiedz"), 1);
}

TEST(GeometriaUchwytow, KazdyRogToLukDoPunktu) {
    const auto sciezki = uchwytyRogow(300, 200);
    // These tables and the paths run clockwise from the top left corner. A path starts on the
    // vertical leg and ends on the horizontal one. 22 is the inset 5 plus the radius 13 plus a
    // straight leg of 4, and 278 is 300 − 22.
    const QPointF poczatki[] = {{5, 22}, {295, 22}, {295, 178}, {5, 178}};
    const QPointF konce[] = {{22, 5}, {278, 5}, {278, 195}, {22, 195}};
    const QPointF rogi[] = {{5, 5}, {295, 5}, {295, 195}, {5, 195}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QPainterPath& s = sciezki[static_cast<size_t>(i)];
        EXPECT_EQ(s.pointAtPercent(0), poczatki[i]);
        EXPECT_LT(QLineF(s.currentPosition(), konce[i]).length(), 1e-9);
        // The arc of radius 13 passes 13 − 13/√2 from the corner along the bisector.
        const QPointF srodek = s.pointAtPercent(0.5);
        const double odRogu = QLineF(srodek, rogi[i]).length();
        // The arc's centre lies 13√2 ≈ 18.38 from the corner, so the nearest point of the arc is
        // 18.38 − 13 ≈ 5.38 away in a straight line, which is about 3.81 along each axis.
        EXPECT_NEAR(odRogu, 13 * std::sqrt(2.0) - 13, 0.05);
        // 4 points straight, a quarter of a circle of 13, 4 points straight.
        EXPECT_NEAR(s.length(), 8 + M_PI * 13 / 2, 0.05);
    }
}

// Paints at 2× on black, where the red channel of white paint is its opacity times 255: 0.9 gives
// 230 and 0.38 gives 97.
QImage obrazUchwytow(UchwytyRogow& u) {
    return pomoc::obraz(
        QSizeF(120, 80), 2, [&](QPainter& p) { u.malujDo(p, 2); }, Qt::black);
}

TEST(UchwytyRogow, AktywnyRogJasnyPozostaleBlade) {
    UchwytyRogow u;
    u.ustawRamke(QRectF(0, 0, 120, 80));
    u.setAktywny(2);
    EXPECT_EQ(obrazUchwytow(u).pixelColor(0, 0), QColor(Qt::black)); // hidden: nothing drawn
    u.setWidoczne(true);
    const QImage obraz = obrazUchwytow(u);
    // The middle of each corner's vertical leg, on black: 0.9 bright, 0.38 dim.
    const QPointF nogi[] = {{5, 19}, {115, 19}, {115, 61}, {5, 61}};
    // Index 2 is the bottom right corner, as in the table above. Heights 19 and 61 fall on the
    // straight legs, which span 18 to 22 and 58 to 62 in a frame 80 high.
    for (int rog = 0; rog < 4; ++rog) {
        const QColor c = pomoc::piksel(obraz, nogi[rog].x(), nogi[rog].y());
        EXPECT_NEAR(c.red(), rog == 2 ? 230 : 97, 3) << rog;
    }
    // No active corner means four dim handles, not hidden ones.
    u.setAktywny(std::nullopt);
    const QImage blade = obrazUchwytow(u);
    for (const QPointF& n : nogi) {
        EXPECT_NEAR(pomoc::piksel(blade, n.x(), n.y()).red(), 97, 3);
    }
    // Nothing between the handles.
    EXPECT_EQ(pomoc::piksel(blade, 60, 5), QColor(Qt::black));
    EXPECT_EQ(pomoc::piksel(blade, 5, 40), QColor(Qt::black));

    pomoc::Arkusz arkusz;
    for (const std::optional<int> aktywny :
         {std::optional<int>(), std::optional<int>(0), std::optional<int>(2)}) {
        u.setAktywny(aktywny);
        arkusz.dodaj(aktywny ? QStringLiteral("aktywny %1").arg(*aktywny)
                             : QStringLiteral("bez aktywnego"),
                     pomoc::obraz(QSizeF(120, 80), 2, [&](QPainter& p) { u.malujDo(p, 2); }));
    }
    arkusz.zapisz(QStringLiteral("uchwyty"), 3);
}

TEST(UchwytyRogow, RysujeTylkoPoZmianieIPrzepuszczaKlikniecia) {
    pomoc::Tlo tlo;
    auto* u = new UchwytyRogow(&tlo);
    u->ustawRamke(QRectF(0, 0, 400, 200));
    tlo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tlo));
    // Attached after the exposure, so the window's first paint is not counted, and declared after
    // tlo, so the counter is destroyed while the widget it filters still exists.
    pomoc::LicznikMalowan licznik(u);
    // The overlay starts hidden and without an active corner, so these two calls change nothing
    // and must not cause a paint.
    EXPECT_EQ(licznik.po([&] { u->setWidoczne(false); }), 0);
    EXPECT_EQ(licznik.po([&] { u->setAktywny(std::nullopt); }), 0);
    EXPECT_EQ(licznik.po([&] { u->setWidoczne(true); }), 1);
    EXPECT_EQ(licznik.po([&] { u->setAktywny(1); }), 1);
    EXPECT_EQ(licznik.po([&] { u->setAktywny(1); }), 0);
    // A click on a handle reaches the view below.
    QTest::mouseClick(tlo.windowHandle(), Qt::LeftButton, {}, QPoint(6, 10));
    EXPECT_EQ(tlo.klikniecia, 1);
}

TEST(OknoWidzetu, NigdyNieStajeSieAktywne) {
    OknoWidzetu okno(Qt::FramelessWindowHint);
    EXPECT_TRUE(okno.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(okno.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Qt::Tool consists of several bits that other window types share, so the type is masked out
    // and compared whole; testFlag would also accept a type that merely contains those bits.
    EXPECT_EQ(okno.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(okno.testAttribute(Qt::WA_ShowWithoutActivating));
    // The shell's later flags keep the window's own.
    okno.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(okno.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    // The flags passed above name no window type and no refusal of focus, so both can only come
    // from the window itself.
    EXPECT_EQ(okno.windowFlags() & Qt::WindowType_Mask, Qt::Tool);

    auto* etykieta = new Etykieta(&okno);
    etykieta->setTekst(QStringLiteral("Title"));
    etykieta->setGeometry(10, 10, 100, 20);
    okno.resize(300, 120);
    okno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    EXPECT_TRUE(okno.windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    // The offscreen platform activates every window it shows (a window manager honours the
    // window's refusal of input focus); from then on another window holds the focus, and
    // clicks in the widget or a request to activate it leave it there.
    QWidget inne;
    inne.resize(100, 100);
    inne.show();
    inne.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&inne));
    // The first click lands on the label, whose frame runs from (10, 10) to (110, 30), the second
    // on the bare window.
    QTest::mouseClick(okno.windowHandle(), Qt::LeftButton, {}, QPoint(20, 15));
    QTest::mouseClick(okno.windowHandle(), Qt::LeftButton, {}, QPoint(200, 80));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("requestActivate")));
    okno.activateWindow();
    // Lets a queued activation take effect first; otherwise the checks could pass merely because
    // it had not arrived yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &inne);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

} // namespace
